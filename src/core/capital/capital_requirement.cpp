#include "core/capital/capital_requirement.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/capital/capital_sheet.h"

namespace qv {

namespace {

constexpr int16_t kYearLimit = 100;
// Years above the limit are refused anyway; this only keeps a wild entry from asking the grid
// for millions of rows before the message.
constexpr double kMaxGridRows = 1000;

// Double arithmetic overflow is a run-time error, as Currency overflow is.
double Checked(double v) {
    if (!std::isfinite(v)) throw RuntimeError("Overflow");
    return v;
}

}  // namespace

CapitalResult ComputeCapitalRequirement(Currency capital, Currency ratePercent, Currency years) {
    CapitalResult result;
    try {
        const int16_t n = ToInt16(years);
        if (n > kYearLimit) {
            result.failure = CapitalFailure::YearsLimit;
            return result;
        }
        // Negative years cannot be typed; refuse them rather than return a plan without years.
        if (n < 0) return result;
        const double r = DivDbl(ratePercent.ToDouble(), 100.0);
        // 0 % or 0 years divide by zero here, as they always did.
        const double F = DivDbl(Checked(PowDbl(1.0 + r, n) - 1.0), r);
        const double A = Checked(DivDbl(capital.ToDouble(), Checked((1.0 + r) * F)));

        CapitalPlan plan;
        plan.annual = A;
        double B = 0.0;
        double I = r * A;
        double H = r * A;
        double D = 0.0;
        double S = 0.0;
        for (int16_t i = 1; i <= n; ++i) {
            B = Checked(B + A + I);
            D += A;
            S = Checked(S + I);
            plan.years.push_back({i, A, H, B});
            // The value grows by the unrounded interest; the grid shows it rounded to cents.
            I = Checked(r * (B + A));
            H = IntPart(Checked(100.0 * r * (B + A) + 0.5)) / 100.0;
        }
        plan.totals = {static_cast<int16_t>(n + 1), Checked(D), S, B};
        result.plan = std::move(plan);
    } catch (const RuntimeError&) {
        result.failure = CapitalFailure::WrongEntry;
    }
    return result;
}

CalcOutcome CapitalCalculate(AppState& s, const std::string& caption) {
    return RunCalculation(s, [&](CalcOutcome& out) {
        const Currency capital = Input(s, CapitalInput::Capital);
        const Currency rate = Input(s, CapitalInput::Rate);
        const Currency years = Input(s, CapitalInput::Years);

        // Heading, the years, an empty row, the totals and one spare row; set before the limit test.
        const double rows = years.ToDouble() + 4.0;
        const int least = CapitalGrid().rows;
        out.gridRows = rows <= least ? least : static_cast<int>(std::nearbyint(std::min(rows, kMaxGridRows)));
        out.clearGrid = true;

        const CapitalResult result = ComputeCapitalRequirement(capital, rate, years);
        if (!result.plan) {
            out.message = result.failure == CapitalFailure::YearsLimit
                              ? Message{"Wrong entry, 100 Years limit.", caption}
                              : Message{"Wrong entry, try again", "Help"};
            return;
        }
        const CapitalPlan& plan = *result.plan;
        const int n = static_cast<int>(plan.years.size());
        for (const CapitalRow& row : plan.years) {
            s.WorkTable(1, row.year) = row.year;
            s.WorkTable(2, row.year) = row.investment;
            s.WorkTable(3, row.year) = row.interest;
            s.WorkTable(4, row.year) = row.value;
            out.writes.push_back({row.year, 0, std::to_string(row.year)});
            out.writes.push_back({row.year, 1, Format(row.investment, "####,,###.00")});
            out.writes.push_back({row.year, 2, Format(row.interest, "####,,###.00")});
            out.writes.push_back({row.year, 3, Format(row.value, "####,,###.00")});
            out.results.rows.push_back({row.year, row.investment, row.interest, row.value});
        }
        out.results.totals = {plan.totals.year, plan.totals.investment, plan.totals.interest,
                              plan.totals.value};
        s.WorkTable(1, n + 1) = plan.totals.year;
        s.WorkTable(2, n + 1) = plan.totals.investment;
        s.WorkTable(3, n + 1) = plan.totals.interest;
        s.WorkTable(4, n + 1) = plan.totals.value;
        out.writes.push_back({n + 2, 0, "Total:"});
        out.writes.push_back({n + 2, 1, s.CurrencySymbol + Format(plan.totals.investment, "####,,##0.00")});
        out.writes.push_back({n + 2, 2, s.CurrencySymbol + Format(plan.totals.interest, "####,,##0.00")});
        out.writes.push_back({n + 2, 3, s.CurrencySymbol + Format(plan.totals.value, "####,,##0.00")});
        s.ResultRows = static_cast<int16_t>(n);
        s.ChartTitle = "Investment value at end of each Year";
    });
}

}  // namespace qv
