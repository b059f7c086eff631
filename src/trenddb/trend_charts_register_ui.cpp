#include "trenddb/trend_charts_register_ui.h"

#include "trenddb/averatios_window.h"
#include "trenddb/trend_graph_window.h"

namespace qv {

void RegisterTrendChartWindows(AppState& s, WindowModel& w) {
    w.Register("Averatios", [&s, &w] { return new Averatios(s, w); });
    w.Register("TrendGraph", [&s, &w] { return new TrendGraph(s, w); });
}

void OpenAveratios(AppState& /*s*/, WindowModel& w) {
    // A window loaded here has computed its figures as it loaded; they are computed once more
    // in any case, so a data error is reported twice on the first opening.
    if (auto* shown = qobject_cast<Averatios*>(w.Show("Averatios"))) {
        shown->ComputeAveragesAndRatios();
        shown->ShowPeriodCaptions();
    }
}

void ClearAveratiosDisplay(WindowModel& w) {
    if (auto* window = qobject_cast<Averatios*>(w.Loaded("Averatios"))) window->ClearRatiosDisplay();
}

}  // namespace qv
