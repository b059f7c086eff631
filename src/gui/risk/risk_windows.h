// Registers the risk view with the window model; the planner and the retirement income window
// open it by its id.
#pragma once

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

void RegisterRiskWindows(AppState& s, WindowModel& w);

}  // namespace qv
