/*
 * Registers the Income and PlanK windows with the window model, each under its id and name. Each
 * comes with a factory that builds the window over the same app state and model whenever the model
 * asks for it.
 */
#include "gui/retirement/retirement_windows.h"

#include "gui/retirement/income_window.h"
#include "gui/retirement/plank_window.h"

namespace qv {

void RegisterRetirementWindows(AppState& s, WindowModel& w) {
    w.Register(WindowId::Income, "Income", [&s, &w] { return new Income(s, w); });
    w.Register(WindowId::Plan401k, "PlanK", [&s, &w] { return new PlanK(s, w); });
}

}  // namespace qv
