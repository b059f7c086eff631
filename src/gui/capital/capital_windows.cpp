/*
 * Lets the window model build a CalCaptl whenever WindowId::Capital is shown.
 */
#include "gui/capital/capital_windows.h"

#include "gui/capital/calcaptl_window.h"

namespace qv {

void RegisterCapitalWindows(AppState& s, WindowModel& w) {
    w.Register(WindowId::Capital, "CalCaptl", [&s, &w] { return new CalCaptl(s, w); });
}

}  // namespace qv
