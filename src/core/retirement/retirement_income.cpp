/*
 * Computes retirement income projections and turns them into the income window's results. The
 * percentage choice runs year by year for the given number of years. The fixed choice runs month
 * by month until a year's amount is more than is left, or until 50 years, and adds a last partial
 * year when the capital runs out. CalculateIncome picks one choice from AppMode, then fills
 * WorkTable with one row per year plus a totals row, the result rows and the grid writes. The
 * conversion helpers fix the single- and double-precision steps the projections take.
 */
#include "core/retirement/retirement_income.h"

#include "core/base/format.h"
#include "core/retirement/income_sheet.h"

namespace qv {

namespace {

constexpr const char* kYearLimit = "Wrong entry, 50 Years limit.";
constexpr const char* kCannotWithdraw = "Cannot withdraw Annually more than you have in Savings.";
constexpr const char* kGridMask = "####,,###.00";
constexpr const char* kTotalMask = "####,,##0.00";

// A failed projection: only the flag is set, with no rows and default totals, so any rows built
// before the failure are dropped.
IncomeProjection CannotWithdraw() {
    IncomeProjection p;
    p.cannotWithdraw = true;
    return p;
}

}  // namespace

float IncomeRateOf(Currency percent) {
    return ToSingle(DivDbl(percent.ToDouble(), 100));
}

MonthlyTerms MonthlyTermsOf(float m, double A) {
    return {Currency::FromSingle(m), Currency::FromDouble(A)};
}

double MonthlyAmountOf(Currency monthlyAmount) {
    return DivDbl(monthlyAmount.ToDouble(), 100) * 100;
}

// The exponent is 1/12 computed in single precision and then widened, not the exact double 1/12.
// Example: r = 0.1 gives about 1.1^(1/12) - 1 ≈ 0.00797.
float MonthlyGrowthRate(float r) {
    float onePlusR = 1.0f + r;
    float twelfth = DivSgl(1.0f, 12.0f);
    return ToSingle(PowDbl(static_cast<double>(onePlusR), static_cast<double>(twelfth)) - 1.0);
}

// Each year the withdrawal and the interest come from the value at the start of the year, and the
// next year starts from the year-end value. With years of zero or less there are no rows, and the
// totals carry `years` with a value of 0.
IncomeProjection ProjectPercentageIncome(Currency capital, Currency ratePercent, Currency withdrawalPercent,
                                         int16_t years) {
    IncomeProjection out;
    float r = IncomeRateOf(ratePercent);
    double w = DivDbl(withdrawalPercent.ToDouble(), 100);
    Currency V = capital;
    Currency totalInterest;
    Currency totalWithdrawn;
    double N = 0;
    out.rows.reserve(years > 0 ? years : 0);
    for (int16_t y = 1; y <= years; ++y) {
        Currency W = WithdrawalAmount(V, w);
        // Happens only when the withdrawal is above the value, in effect a withdrawal rate above
        // 100%; the rows built so far are dropped.
        if (W > V) return CannotWithdraw();
        N = YearEndValue(V, r, w);
        Currency I = MulCurSgl(V, r);
        out.rows.push_back({y, I, W, N});
        totalInterest += I;
        totalWithdrawn += W;
        V = Currency::FromDouble(N);
    }
    out.totals = {years, totalInterest, totalWithdrawn, N};
    return out;
}

IncomeProjection ProjectFixedIncome(Currency capital, Currency ratePercent, Currency monthlyAmount) {
    IncomeProjection out;
    float r = IncomeRateOf(ratePercent);
    double A = MonthlyAmountOf(monthlyAmount);
    double Y = 12 * A;
    float m = MonthlyGrowthRate(r);
    // Compared with the value, the yearly amount is taken as Currency: 12 x 7.000000000000001
    // is no more than a capital of 84.
    const Currency Yc = Currency::FromDouble(Y);
    Currency V = capital;
    if (Yc > V) return CannotWithdraw();
    const MonthlyTerms terms = MonthlyTermsOf(m, A);
    // 51 rows at most: up to 50 full years, plus the partial year when the capital runs out first.
    out.rows.reserve(51);

    Currency totalInterest;
    Currency totalWithdrawn;
    int16_t c = 0;
    // At least one full year always runs. Each row records the value left after its twelve months.
    // The loop goes on while fewer than 50 years are done and more than a year's amount remains.
    do {
        ++c;
        Currency yearInterest;
        for (int month = 0; month < 12; ++month) {
            Currency i = FixedIncomeMonth(V, terms);
            yearInterest += i;
            totalInterest += i;
        }
        out.rows.push_back({c, yearInterest, Y, V});
        totalWithdrawn = AddCurDbl(totalWithdrawn, Y);
    } while (c < 50 && V > Yc);

    Cell lastValue = V;
    // c below 50 means the loop stopped because the value fell to a year's amount or less. k is
    // the number of whole months it still covers. After those months, start + interest = k x A +
    // what is left, so F pays out the whole balance. Example: V = 2,500 and A = 1,000 give k = 2,
    // and F is 2,500 plus two months of interest.
    if (c < 50) {
        // The last year takes everything left: the whole months covered, and the remainder.
        Currency start = V;
        double k = IntPart(DivDbl(V.ToDouble(), A));
        Currency partInterest;
        for (double j = 1; j <= k; ++j) {
            Currency i = FixedIncomeMonth(V, terms);
            partInterest += i;
            totalInterest += i;
        }
        Currency F = start + partInterest;
        ++c;
        out.rows.push_back({c, partInterest, F, int16_t{0}});
        totalWithdrawn += F;
        lastValue = int16_t{0};
    }
    out.totals = {c, totalInterest, totalWithdrawn, lastValue};
    return out;
}

CalcOutcome CalculateIncome(AppState& s, const std::string& caption) {
    return RunCalculation(s, [&](CalcOutcome& out) {
        out.clearGrid = true;
        const bool fixed = s.AppMode == kIncomeFixed;
        int16_t years = fixed ? int16_t{0} : ToInt16(Input(s, IncomeInput::Years));
        // Checked before any projection. The fixed choice uses years = 0, so it never fails here.
        if (years >= 51) {
            out.message = Message{kYearLimit, caption};
            return;
        }
        const Currency capital = Input(s, IncomeInput::Capital);
        const Currency rate = Input(s, IncomeInput::Rate);
        const Currency withdrawal = Input(s, IncomeInput::Withdrawal);
        IncomeProjection p = fixed ? ProjectFixedIncome(capital, rate, withdrawal)
                                   : ProjectPercentageIncome(capital, rate, withdrawal, years);
        if (p.cannotWithdraw) {
            out.message = Message{kCannotWithdraw, caption};
            return;
        }

        // WorkTable rows are indexed by year, from 1 to n, with the totals at b = n + 1. The grid,
        // by contrast, leaves row b empty and puts the totals at b + 1.
        const int16_t n = p.totals.year;
        const int b = n + 1;
        for (const IncomeRow& row : p.rows) {
            s.WorkTable(1, row.year) = row.year;
            s.WorkTable(2, row.year) = row.interest;
            s.WorkTable(3, row.year) = row.withdrawn;
            s.WorkTable(4, row.year) = row.value;
        }
        s.WorkTable(1, b) = p.totals.year;
        s.WorkTable(2, b) = p.totals.interest;
        s.WorkTable(3, b) = p.totals.withdrawn;
        s.WorkTable(4, b) = p.totals.value;
        for (const IncomeRow& row : p.rows)
            out.results.rows.push_back({row.year, row.interest, row.withdrawn, row.value});
        out.results.totals = {p.totals.year, p.totals.interest, p.totals.withdrawn, p.totals.value};

        const int least = IncomeGrid().rows;
        // Never fewer rows than the layout has: when b + 4 exceeds them, b + 3 is at least as
        // many.
        out.gridRows = b + 4 <= least ? least : b + 3;
        for (const IncomeRow& row : p.rows) {
            out.writes.push_back({row.year, 0, std::to_string(row.year)});
            out.writes.push_back({row.year, 1, FormatCell(row.interest, kGridMask)});
            out.writes.push_back({row.year, 2, FormatCell(row.withdrawn, kGridMask)});
            out.writes.push_back({row.year, 3, FormatCell(row.value, kGridMask)});
        }
        // Row b stays empty; the totals line carries the currency symbol.
        out.writes.push_back({b + 1, 0, "Total:"});
        out.writes.push_back({b + 1, 1, s.CurrencySymbol + FormatCell(p.totals.interest, kTotalMask)});
        out.writes.push_back({b + 1, 2, s.CurrencySymbol + FormatCell(p.totals.withdrawn, kTotalMask)});
        out.writes.push_back({b + 1, 3, s.CurrencySymbol + FormatCell(p.totals.value, kTotalMask)});

        // For the fixed choice n is the count of years found, partial year included, and not an
        // input.
        s.ResultRows = n;
        s.ChartKind = fixed ? kChartIncomeFixed : kChartIncomePercent;
        s.ChartTitle =
            fixed ? "Retirement value at start of each Year" : "Retirement value at end of each Year";
        s.IncomeYearsText = StrNum(int64_t{n});
    });
}

}  // namespace qv
