// The capital requirement calculator's printed report.
#pragma once

#include "core/base/app_state.h"
#include "core/base/messages.h"
#include "core/base/printing.h"

namespace qv {

ReportStatus PrintCapitalReport(AppState& state, PrintDevice& printer, const Asker& ask);

}  // namespace qv
