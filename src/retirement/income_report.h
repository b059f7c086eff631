// The retirement income calculator's printed report, for the Percentage choice and (AppMode 2)
// the Fixed Amount choice.
#pragma once

#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/printing.h"

namespace qv {

ReportStatus PrintIncomeReport(AppState& state, PrintDevice& printer, const Asker& ask);

}  // namespace qv
