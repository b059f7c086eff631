// The investment planner's year-by-year growth and its "&Calculate" action, without widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/numbers.h"
#include "core/base/result_csv.h"

namespace qv {

// One row of the projection: a year, or the totals (year count, total invested, final value
// less total invested, final value).
struct GrowthRow {
    int16_t year = 0;
    Currency invested;
    Currency interest;
    Currency value;
    friend bool operator==(const GrowthRow&, const GrowthRow&) = default;
};

struct GrowthProjection {
    std::vector<GrowthRow> years;  // years[j - 1] is year j; at least one year
    GrowthRow totals;
};

// Interest of one year on an amount: the single-precision rate becomes Currency first.
Currency YearInterest(Currency amount, float r);

// The planner's year step on what is invested that year (the year's amount plus the value so
// far, or the lump sum too in year 1): the interest at the rate, then the inflation step at the
// fraction f. The rate is the single-precision rate as the interest takes it (YearRate), made
// once for all the years it serves.
struct GrowthYear {
    Currency interest;
    Currency value;
};
inline Currency YearRate(float r) {
    // As MulCurSgl converts the single for every product.
    return Currency::FromSingle(r);
}
// Inline: the risk view runs it for every year of every path.
template <Rounding R = Rounding::Branch>
inline GrowthYear GrowthYearStep(Currency base, Currency rate, double f) {
    const Currency e = MulCurCur<R>(base, rate);
    const Currency w = base + e;
    // Without inflation the step takes nothing away (w x 0 is 0 in Currency).
    return {e, f == 0 ? w : w - ProductAsCurrency(w, f)};
}
// The yearly amount of the next year, raised by the fraction g before it is invested.
inline Currency RaisedAmount(Currency amount, double g) {
    if (g == 0) return amount;
    return AddCurDbl(amount, MulCurDbl(amount, g));
}
// A percent input as the planner takes it: the rate in single precision, the others in double.
inline float GrowthRateOf(Currency percent) {
    return ToSingle(DivDbl(percent.ToDouble(), 100.0));
}
inline double GrowthFractionOf(Currency percent) {
    return DivDbl(percent.ToDouble(), 100.0);
}
// YearRate(GrowthRateOf(percent)) without its divisions. The rate as Currency holds hundredths
// of a percent, so it is the percent rounded to two decimals wherever the single's rounding
// (at most 6e-8 of the rate) cannot carry it over a half: not within 0.01 of one below
// 100,000 hundredths. An exact half, or a rate beyond 1,000 %, takes the long way.
inline Currency GrowthYearRateOf(Currency percent) {
    const int64_t raw = percent.Raw();
    const int64_t q = raw / 100, r = raw % 100;
    if (raw > -10'000'000 && raw < 10'000'000 && r != 50 && r != -50)
        return Currency::FromRaw(q + (r > 50) - (r < -50));
    return YearRate(GrowthRateOf(percent));
}

// The planner's inputs as its entry fields hold them.
struct GrowthInputs {
    Currency lump;    // invested at the start
    Currency annual;  // invested each year
    Currency rate;    // yearly interest/growth, percent
    Currency years;
    Currency inflation;  // percent, may be negative
    Currency increase;   // of the annual amount each year, percent, may be negative
};
GrowthInputs GrowthInputsOf(const AppState& s);

// Throws RuntimeError when a value leaves its range.
GrowthProjection ProjectGrowth(const GrowthInputs& in);

// The three-line text one comparison adds to the comparisons report.
std::string GrowthComparisonRecord(const GrowthProjection& p, const GrowthInputs& in);

// The planner's "&Calculate" on its GrowthInput slots in AppMode kGrowthPlanning or kGrowthComparisons.
// The window first closes its help view with its ClearResults; this does the rest, updates the
// shared record and the comparison count, and says what to do to the grid. Its results are the
// year rows and totals, or in the comparisons mode the one row just added: end year, lump sum,
// annual amount, rate, increase, inflation, total invested and current value. `caption` is the
// window's caption, the title of the year-limit message.
CalcOutcome GrowthCalculate(AppState& s, int16_t& comparisonCount, const std::string& caption);

}  // namespace qv
