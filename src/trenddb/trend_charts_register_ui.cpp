#include "trenddb/trend_charts_register_ui.h"

#include "trenddb/averatios_window.h"
#include "trenddb/trend_graph_window.h"

namespace qv {

void RegisterTrendChartWindows(AppState& s, WindowModel& w) {
    w.Register("Averatios", [&s, &w] { return new Averatios(s, w); });
    w.Register("TrendGraph", [&s, &w] { return new TrendGraph(s, w); });
}

void OpenAveratios(AppState& /*s*/, WindowModel& w) {
    auto* loaded = qobject_cast<Averatios*>(w.Loaded("Averatios"));
    auto* shown = qobject_cast<Averatios*>(w.Show("Averatios"));
    // Its load has just computed the figures; a window kept hidden needs them again.
    if (loaded && shown == loaded) {
        loaded->ComputeAveragesAndRatios();
        loaded->ShowPeriodCaptions();
    }
}

void ClearAveratiosDisplay(WindowModel& w) {
    if (auto* window = qobject_cast<Averatios*>(w.Loaded("Averatios"))) window->ClearRatiosDisplay();
}

}  // namespace qv
