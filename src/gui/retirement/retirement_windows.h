// Registration of the retirement income and 401(k) windows.
#pragma once

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

// Registers the retirement income and 401(k) plan windows.
void RegisterRetirementWindows(AppState& s, WindowModel& w);

}  // namespace qv
