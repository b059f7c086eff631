// The trend database's windows in the window model.
#pragma once

#include "platform/window_model.h"
#include "shell/app_state.h"

namespace qv {

// Registers "Trendmenu" and "Dbase".
void RegisterTrenddbWindows(AppState& s, WindowModel& w);

}  // namespace qv
