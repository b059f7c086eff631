// The trend database's windows in the window model, and the ways the trend windows reach the
// averages window.
#pragma once

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

// Registers the trend menu, the entry, averages and trend graph windows.
void RegisterTrenddbWindows(AppState& s, WindowModel& w);

// "&Ratios" of the entry window and "&View Averages and Ratios" of the trend menu: shows the
// averages window and computes its figures afresh (after the computation of its load, when
// this loads it).
void OpenAveratios(AppState& s, WindowModel& w);
// Empties the figures of the averages window, when it is loaded ("&Delete All", a failed read).
void ClearAveratiosDisplay(WindowModel& w);

}  // namespace qv
