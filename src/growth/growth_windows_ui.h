// Registers the investment planner window with the window model (the periodic-deposit dialog
// is opened by the planner itself).
#pragma once

#include "platform/window_model.h"
#include "shell/app_state.h"

namespace qv {

void RegisterGrowthWindows(AppState& s, WindowModel& w);

}  // namespace qv
