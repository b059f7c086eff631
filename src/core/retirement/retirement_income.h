// Retirement income: withdrawals from a capital, either a percentage of the value at the start
// of each year or a fixed amount each month until the capital is gone, one row per year.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/cell.h"
#include "core/base/numbers.h"

namespace qv {

inline constexpr const char* kIncomeCaption = "Retirement Income Calculation";

// One year, or the totals row. The money cells keep the type their step gives them: the
// interest is Currency; the withdrawal is Currency, or a double for the fixed yearly amount;
// the value is a double (percentage), Currency (fixed) or the integer 0 after the last
// withdrawal.
struct IncomeRow {
    int16_t year = 0;
    Cell interest;
    Cell withdrawn;
    Cell value;
};

struct IncomeProjection {
    // A year's withdrawal would exceed what is there; no rows then.
    bool cannotWithdraw = false;
    std::vector<IncomeRow> rows;
    IncomeRow totals;
};

// One year's withdrawal in the percentage choice: V x w cut to whole cents, plus 0.0005.
Currency WithdrawalAmount(Currency V, double w);
// The value at the end of a year in the percentage choice, cut to whole cents, plus 0.0005.
double YearEndValue(Currency V, float r, double w);
// The monthly growth rate (1 + r)^(1/12) - 1 of a yearly rate r, in single precision.
float MonthlyGrowthRate(float r);
// A percent input as a single-precision fraction, as the income steps take the rate.
float IncomeRateOf(Currency percent);

// The monthly rate and amount as the fixed-amount choice's steps take them: converted once, as
// MulCurSgl and SubCurDbl would convert them at every step.
struct MonthlyTerms {
    Currency rate;    // the monthly growth rate as Currency
    Currency amount;  // the monthly amount as Currency
};
// The terms of a monthly rate m and the monthly amount A as the fixed choice holds it.
MonthlyTerms MonthlyTermsOf(float m, double A);
// The monthly amount of an input as the fixed choice holds it.
double MonthlyAmountOf(Currency monthlyAmount);
// The interest of one month of the fixed-amount choice at the rounded monthly rate; the
// value then grows by it and pays the amount.
// Inline: the risk view runs it for every month of every path.
inline Currency MonthInterest(Currency V, const MonthlyTerms& t) {
    return MulCurCur(V, t.rate);
}

IncomeProjection ProjectPercentageIncome(Currency capital, Currency ratePercent, Currency withdrawalPercent,
                                         int16_t years);
IncomeProjection ProjectFixedIncome(Currency capital, Currency ratePercent, Currency monthlyAmount);

// "&Calculate" of the Income window, apart from its widgets: reads its IncomeInput slots and
// AppMode (kIncomeFixed or not), writes WorkTable, ResultRows, ChartKind, ChartTitle, IncomeYearsText
// and returns what the grid shows. The window runs its ClearResults before calling this.
CalcOutcome CalculateIncome(AppState& s, const std::string& caption);

}  // namespace qv
