// The planner's printed report: in planning mode the inputs, the year table and its totals;
// in comparisons mode (AppMode 2) the comparison records, which are emptied once printed.
#pragma once

#include "core/base/app_state.h"
#include "core/base/messages.h"
#include "core/base/printing.h"

namespace qv {

ReportStatus PrintGrowthReport(AppState& state, PrintDevice& printer, const Asker& ask);

}  // namespace qv
