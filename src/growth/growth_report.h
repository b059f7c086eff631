// The planner's printed report: in planning mode the inputs, the year table and its totals;
// in comparisons mode (AppMode 2) the comparison records, which are emptied once printed.
#pragma once

#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/printing.h"

namespace qv {

ReportStatus PrintGrowthReport(AppState& state, PrintDevice& printer, const Asker& ask);

}  // namespace qv
