// Retirement income: withdrawals from a capital, either a percentage of the value at the start
// of each year or a fixed amount each month until the capital is gone, one row per year.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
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

namespace income_detail {

// floor(100 x (V / 10,000 x w)), as the withdrawal cuts it to cents, from one product where
// that cannot differ: the two lie within six roundings of each other, so away from a whole
// number by more than that they cut alike. Nothing when it is too near to tell.
inline std::optional<int64_t> CentsOf(Currency V, double w) {
    const double y = static_cast<double>(V.Raw()) * w * 0.01;
    const double f = std::floor(y), ay = std::fabs(y);
    if (ay < 0x1p43 && std::min(y - f, f + 1 - y) > ay * 0x1p-49) return static_cast<int64_t>(f);
    return std::nullopt;
}

// A whole number of cents plus 0.0005 (c / 100 as Currency, c = 100 x cents + 5 in ten-
// thousandths) comes through (c / 10,000) / 100 x 10,000 exactly while c stays below 2^44.
constexpr int64_t kExactCents = int64_t{1} << 44;

}  // namespace income_detail

// One year's withdrawal in the percentage choice: V x w cut to whole cents, plus 0.0005.
// Inline, as the year end below: the risk view runs both for every year of every path.
inline Currency WithdrawalAmount(Currency V, double w) {
    if (const auto cents = income_detail::CentsOf(V, w);
        cents && std::abs(*cents) < income_detail::kExactCents / 100)
        return Currency::FromRaw(*cents * 100 + 5);
    const double x = MulCurDbl(V, w);
    // Cut to the cent, then the 0.05 is added after the cut: the amount is not rounded.
    return Currency::FromDouble(DivDbl(IntPart(100 * x) + 0.05, 100));
}
// The year-end value of the percentage choice before its division by 100: V with its growth
// less the withdrawal, cut to whole cents, plus 0.05, all times 100.
inline Currency YearEndCents(Currency V, float r, double w) {
    const Currency s = V + ProductAsCurrency(V, static_cast<double>(r) - w);
    return AddCurDbl(IntPart(MulCurInt(s, 100)), 0.05);
}
// The value at the end of a year in the percentage choice, cut to whole cents, plus 0.0005.
inline double YearEndValue(Currency V, float r, double w) {
    return DivDbl(YearEndCents(V, r, w).ToDouble(), 100);
}
// Currency::FromDouble of that value, from its YearEndCents c. A negative c is a negative value.
inline Currency YearEndAsCurrency(Currency c) {
    const int64_t raw = c.Raw();
    if (raw > -income_detail::kExactCents && raw < income_detail::kExactCents)
        return Currency::FromRaw(raw / 100);
    return Currency::FromDouble(DivDbl(c.ToDouble(), 100));
}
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
// One month of the fixed-amount choice: growth at the rounded monthly rate, then the
// withdrawal; gives the month's interest. Inline: the risk view runs it for every month of
// every path.
template <Rounding R = Rounding::Branch>
inline Currency FixedIncomeMonth(Currency& V, const MonthlyTerms& t) {
    const Currency i = MulCurCur<R>(V, t.rate);
    V = V + i - t.amount;
    return i;
}

IncomeProjection ProjectPercentageIncome(Currency capital, Currency ratePercent, Currency withdrawalPercent,
                                         int16_t years);
IncomeProjection ProjectFixedIncome(Currency capital, Currency ratePercent, Currency monthlyAmount);

// "&Calculate" of the Income window, apart from its widgets: reads its IncomeInput slots and
// AppMode (kIncomeFixed or not), writes WorkTable, ResultRows, ChartKind, ChartTitle, IncomeYearsText
// and returns what the grid shows. The window runs its ClearResults before calling this.
CalcOutcome CalculateIncome(AppState& s, const std::string& caption);

}  // namespace qv
