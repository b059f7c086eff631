// The averages window and the trend chart in the window model, and the ways the other trend
// windows reach them.
#pragma once

#include "platform/window_model.h"
#include "shell/app_state.h"

namespace qv {

// Registers "Averatios" and "TrendGraph".
void RegisterTrendChartWindows(AppState& s, WindowModel& w);

// "&Ratios" of the entry window and "&View Averages and Ratios" of the trend menu: shows the
// averages window and computes its figures afresh (after the computation of its load, when
// this loads it).
void OpenAveratios(AppState& s, WindowModel& w);
// Empties the figures of the averages window, when it is loaded ("&Delete All", a failed read).
void ClearAveratiosDisplay(WindowModel& w);

}  // namespace qv
