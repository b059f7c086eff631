// Registers the investment planner and the compound growth finder with the window model (the
// periodic-deposit dialog is opened by the planner itself).
#pragma once

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

void RegisterGrowthWindows(AppState& s, WindowModel& w);

}  // namespace qv
