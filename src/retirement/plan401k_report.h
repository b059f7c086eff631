// The 401(k) plan calculator's printed report.
#pragma once

#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/printing.h"

namespace qv {

ReportStatus Print401kReport(AppState& state, PrintDevice& printer, const Asker& ask);

}  // namespace qv
