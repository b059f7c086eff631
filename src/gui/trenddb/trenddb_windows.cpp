#include "gui/trenddb/trenddb_windows.h"

#include "gui/trenddb/averatios_window.h"
#include "gui/trenddb/dbase_window.h"
#include "gui/trenddb/trend_graph_window.h"
#include "gui/trenddb/trend_menu_window.h"

namespace qv {

void RegisterTrenddbWindows(AppState& s, WindowModel& w) {
    w.Register(WindowId::TrendMenu, "Trendmenu", [&s, &w] { return new Trendmenu(s, w); });
    w.Register(WindowId::TrendEntry, "Dbase", [&s, &w] { return new Dbase(s, w); });
    w.Register(WindowId::Averages, "Averatios", [&s, &w] { return new Averatios(s, w); });
    w.Register(WindowId::TrendGraph, "TrendGraph", [&s, &w] { return new TrendGraph(s, w); });
}

void OpenAveratios(AppState& /*s*/, WindowModel& w) {
    // A window loaded here has computed its figures as it loaded; they are computed once more
    // in any case, so a data error is reported twice on the first opening.
    if (auto* shown = qobject_cast<Averatios*>(w.Show(WindowId::Averages))) {
        shown->ComputeAveragesAndRatios();
        shown->ShowPeriodCaptions();
    }
}

void ClearAveratiosDisplay(WindowModel& w) {
    if (auto* window = qobject_cast<Averatios*>(w.Loaded(WindowId::Averages))) window->ClearRatiosDisplay();
}

}  // namespace qv
