// The yearly investment needed to reach a wanted capital, and the calculator's "&Calculate".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/numbers.h"

namespace qv {

// A year (number, investment, interest shown, value at the end) or the totals (years + 1, sum
// of investments, sum of the unrounded interest, final value).
struct CapitalRow {
    int16_t year = 0;
    double investment = 0.0;
    double interest = 0.0;
    double value = 0.0;
};

struct CapitalPlan {
    double annual = 0.0;  // invested at the start of every year
    std::vector<CapitalRow> years;
    CapitalRow totals;
};

enum class CapitalFailure { YearsLimit, WrongEntry };

struct CapitalResult {
    std::optional<CapitalPlan> plan;
    CapitalFailure failure = CapitalFailure::WrongEntry;  // when there is no plan
};

// Capital wanted, rate in percent, years (at most 100), all as the entry fields hold them.
CapitalResult ComputeCapitalRequirement(Currency capital, Currency ratePercent, Currency years);

// The capital window's "&Calculate" on its CapitalInput slots. The window first closes its help view
// with its ClearResults; this does the rest, updates the shared record and says what to do to
// the grid. `caption` is the window's caption, the title of the years-limit message.
CalcOutcome CapitalCalculate(AppState& s, const std::string& caption);

}  // namespace qv
