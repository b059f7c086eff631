// The trend database's record list: every record with its number, date and data value, and the
// yearly earnings beside the first five lines.
#pragma once

#include <functional>

#include "core/base/app_state.h"
#include "core/base/messages.h"
#include "core/base/printing.h"

namespace qv {

// busy(true) once printing starts (after the Yes), busy(false) when it has ended or failed:
// the window shows the hourglass meanwhile.
ReportStatus PrintRecordList(AppState& state, PrintDevice& printer, const Asker& ask,
                             const std::function<void(bool)>& busy = {});

}  // namespace qv
