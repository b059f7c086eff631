// "Sort &Database": the records by date, latest first.
#pragma once

#include <optional>

#include "core/base/app_state.h"
#include "core/base/messages.h"

namespace qv {

// Shell sort of rows 1..RecordCount by date, latest date first; record numbers travel with
// their records. A date that cannot be read stops the sort where it is and gives the message.
// Records of equal dates keep no particular order.
std::optional<Message> SortRecordsByDate(AppState& s);

}  // namespace qv
