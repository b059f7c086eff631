/*
 * Registers the CalCaptl window by name, built on demand with the shared state and window model.
 */
#include "capital/capital_windows_ui.h"

#include "capital/calcaptl_window.h"

namespace qv {

void RegisterCapitalWindows(AppState& s, WindowModel& w) {
    w.Register("CalCaptl", [&s, &w] { return new CalCaptl(s, w); });
}

}  // namespace qv
