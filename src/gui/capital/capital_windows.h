// Registers the capital requirement window with the window model.
#pragma once

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

void RegisterCapitalWindows(AppState& s, WindowModel& w);

}  // namespace qv
