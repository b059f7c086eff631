// The annual compound growth rate between a cost and a value, and the finder's "&Calculate".
#pragma once

#include <string>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/numbers.h"
#include "core/base/result_csv.h"

namespace qv {

struct CompoundResult {
    double rate = 0.0;  // annual compound rate, as a fraction
    double gain = 0.0;  // gain (or loss) over the whole term, as a fraction
};

// Cost C grown to value V in N years. Throws RuntimeError when V / C is not positive or a
// divisor is 0.
CompoundResult CompoundRate(Currency C, Currency V, Currency N);

// The report text of one entry: an optional name line, the figures line and a rule.
std::string CompoundReportRecord(const std::string& name, Currency C, Currency V, Currency N,
                                 const CompoundResult& r, const std::string& currencySymbol);

// The finder's "&Calculate" on its CompoundInput slots and the typed name. The window first closes its
// help view with its ClearResults; this does the rest, updates the shared record and
// `gridRowCount` (the grid row of the latest entry), and says what to do to the grid.
// `caption` is the window's caption, the title of the year-limit message. Its result is the
// entry's row: years, cost, value, rate and gain, with its name.
CalcOutcome CompoundCalculate(AppState& s, float& gridRowCount, const std::string& name,
                              const std::string& caption);
}  // namespace qv
