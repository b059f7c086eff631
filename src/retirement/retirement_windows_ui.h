// Registration of the retirement income, 401(k) and compound growth windows.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/qt_printer.h"
#include "platform/window_model.h"
#include "shell/app_state.h"

namespace qv {

// Registers "Income", "PlanK" and "FindComp".
void RegisterRetirementWindows(AppState& s, WindowModel& w);

}  // namespace qv
