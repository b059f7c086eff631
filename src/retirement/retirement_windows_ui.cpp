/*
 * Registers the three windows under their names, each built on demand by a factory sharing the
 * program's state and window model.
 */
#include "retirement/retirement_windows_ui.h"

#include "growth/findcomp_window.h"
#include "retirement/income_window.h"
#include "retirement/plank_window.h"

namespace qv {

void RegisterRetirementWindows(AppState& s, WindowModel& w) {
    w.Register("Income", [&s, &w] { return new Income(s, w); });
    w.Register("PlanK", [&s, &w] { return new PlanK(s, w); });
    w.Register("FindComp", [&s, &w] { return new FindComp(s, w); });
}

}  // namespace qv
