// The retirement income calculator's printed report, for the Percentage choice and (AppMode 2)
// the Fixed Amount choice.
#pragma once

#include "core/base/app_state.h"
#include "core/base/messages.h"
#include "core/base/printing.h"

namespace qv {

ReportStatus PrintIncomeReport(AppState& state, PrintDevice& printer, const Asker& ask);

}  // namespace qv
