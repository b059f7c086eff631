/*
 * Makes the planner window known to the window model as "CalcInpt"; the stored factory builds a
 * new one over the shared state and the model each time it is called.
 */
#include "growth/growth_windows_ui.h"

#include "growth/calc_inpt_window.h"

namespace qv {

void RegisterGrowthWindows(AppState& s, WindowModel& w) {
    w.Register("CalcInpt", [&s, &w] { return new CalcInpt(s, w); });
}

}  // namespace qv
