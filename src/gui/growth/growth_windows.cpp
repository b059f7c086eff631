/*
 * Registers factories for the planner and compound finder windows by id and name; each captures s
 * and w by reference.
 */
#include "gui/growth/growth_windows.h"

#include "gui/growth/calc_inpt_window.h"
#include "gui/growth/findcomp_window.h"

namespace qv {

void RegisterGrowthWindows(AppState& s, WindowModel& w) {
    w.Register(WindowId::Growth, "CalcInpt", [&s, &w] { return new CalcInpt(s, w); });
    w.Register(WindowId::Compound, "FindComp", [&s, &w] { return new FindComp(s, w); });
}

}  // namespace qv
