/*
 * Registers factories that build the trend menu and database windows from the shared record and
 * the window model.
 */
#include "trenddb/trenddb_windows_ui.h"

#include "trenddb/dbase_window.h"
#include "trenddb/trend_menu_window.h"

namespace qv {

void RegisterTrenddbWindows(AppState& s, WindowModel& w) {
    w.Register("Trendmenu", [&s, &w] { return new Trendmenu(s, w); });
    w.Register("Dbase", [&s, &w] { return new Dbase(s, w); });
}

}  // namespace qv
