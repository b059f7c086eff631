// Deposits made monthly, quarterly or half-yearly, turned into the amount at the end of a year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/csv.h"
#include "core/base/messages.h"
#include "core/base/numbers.h"

namespace qv {

struct YearAmountOutcome {
    Currency yearAmount;                       // 0 when nothing was computed
    std::optional<std::string> resultCaption;  // the result label's new text; nullopt keeps it
    std::optional<Message> message;            // only when the amount leaves the Currency range
};

// Deposit D at the start of each of `depositsPerYear` periods (12, 4 or 2), simple interest at
// the period rate of R % a year until the year's end, rounded to cents. A rate of 0 computes
// nothing and keeps the label.
YearAmountOutcome CalcYearAmount(Currency deposit, Currency ratePercent, int depositsPerYear,
                                 const std::string& currencySymbol);
// The result as CSV: its heading and the amount in cents as shown, or with its four decimals
// (empty when nothing was computed); no text when the calculation failed.
std::string YearAmountCsv(const YearAmountOutcome& r, ExportValues values = ExportValues::Shown);

}  // namespace qv
