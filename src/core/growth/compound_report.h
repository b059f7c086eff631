// The compound growth finder's printed report: the comparison records of ReportTitles, entries
// 13 onward on a second page. The records stay, so every printout lists all entries so far.
#pragma once

#include "core/base/app_state.h"
#include "core/base/messages.h"
#include "core/base/printing.h"

namespace qv {

ReportStatus PrintCompoundReport(AppState& state, PrintDevice& printer, const Asker& ask);

}  // namespace qv
