// Registers the capital requirement window with the window model.
#pragma once

#include "platform/window_model.h"
#include "shell/app_state.h"

namespace qv {

void RegisterCapitalWindows(AppState& s, WindowModel& w);

}  // namespace qv
