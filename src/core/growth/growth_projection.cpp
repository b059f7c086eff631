/*
 * Projects an investment year by year and turns that projection into the planner's grid writes,
 * shared tables and report text. GrowthInputsOf reads the six entries, and ProjectGrowth steps
 * through the years with GrowthYearStep and RaisedAmount, then adds a totals row. GrowthCalculate
 * runs all of this inside RunCalculation and fills WorkTable, then either the planning grid or one
 * comparison row. The comparison count is passed by reference and shared between calls: it sizes
 * and clears the grid only while below 1, and it rises by one for each recorded comparison, up to
 * 22.
 */
#include "core/growth/growth_projection.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/base/printing.h"
#include "core/growth/growth_sheet.h"

namespace qv {

namespace {

// Once the count reaches this, no further entry is computed and the "Limit is 22 entries" message
// is shown.
constexpr int16_t kMaxComparisons = 22;
// Entries above 50 years get a message instead of a projection.
constexpr int16_t kYearLimit = 50;
// Years above the limit are refused anyway; this only keeps a wild entry from asking the grid
// for millions of rows before the message.
constexpr double kMaxGridRows = 1000;
constexpr const char* kCrLf = "\r\n";

// The percent sign is appended after the field, so it falls outside the given width.
void AppendPercent(std::string& line, Currency rate, int width) {
    AppendField(line, Format(rate, "##.00"), width);
    line += "%";
}

// A year or the totals as WorkTable holds them.
std::vector<Cell> GrowthCells(const GrowthRow& row) {
    // The order is year, invested, interest, value; for the totals these are the year count, the
    // total invested, the gain and the final value.
    return {row.year, row.invested, row.interest, row.value};
}

}  // namespace

Currency YearInterest(Currency amount, float r) {
    return MulCurSgl(amount, r);
}



GrowthInputs GrowthInputsOf(const AppState& s) {
    return {Input(s, GrowthInput::LumpSum),   Input(s, GrowthInput::Annual),
            Input(s, GrowthInput::Rate),      Input(s, GrowthInput::Years),
            Input(s, GrowthInput::Inflation), Input(s, GrowthInput::Increase)};
}

GrowthProjection ProjectGrowth(const GrowthInputs& in) {
    const Currency L = in.lump, A = in.annual, R = in.rate, Y = in.years, F = in.inflation, G = in.increase;
    const float r = GrowthRateOf(R);
    const double f = GrowthFractionOf(F);
    const double g = GrowthFractionOf(G);
    const int16_t n = ToInt16(Y);
    // The first year is always computed, also for 0 years.
    const int16_t m = n >= 1 ? n : int16_t{1};

    GrowthProjection p;
    p.years.reserve(static_cast<size_t>(m));

    // The first year invests the lump sum and the annual amount as entered, with no increase
    // applied.
    Currency amount = A;
    // The rate is converted once and serves every year.
    const Currency rate = YearRate(r);
    // Example with lump 0, annual 1000, rate 20, no inflation: year 1 has base 1000, interest 200
    // and value 1200. Year 2 has base 1000 + 1200 = 2200, interest 440 and value 2640, and the
    // totals are 2, 2000, 640, 2640.
    const GrowthYear first = GrowthYearStep(L + A, rate, f);
    Currency value = first.value;
    Currency total = L + A;
    p.years.push_back({1, L + A, first.interest, value});

    // The loop runs only for 2 years or more; 0 or negative years leave the single year 1, so m is
    // 1.
    for (int16_t j = 2; j <= n; ++j) {
        // The yearly amount rises before it is invested, so year 2 already uses the increase.
        amount = RaisedAmount(amount, g);
        const GrowthYear y = GrowthYearStep(amount + value, rate, f);
        value = y.value;
        total += amount;
        p.years.push_back({j, amount, y.interest, value});
    }

    // With inflation the yearly interest does not add up to the gain; the totals show the gain.
    p.totals = {m, total, value - total, value};
    return p;
}

std::string GrowthComparisonRecord(const GrowthProjection& p, const GrowthInputs& in) {
    std::string line;
    AppendField(line, Format(p.totals.year, "##"), 3);
    AppendField(line, Format(in.lump, "###,,###.00"), 12);
    AppendField(line, Format(in.annual, "###,,###.00"), 12);
    AppendPercent(line, in.rate, 7);
    AppendPercent(line, in.increase, 7);
    AppendPercent(line, in.inflation, 7);
    AppendField(line, Format(p.totals.invested, "####,,##0.00"), 13);
    AppendField(line, Format(p.totals.value, "####,,##0.00"), 14);
    return line + kCrLf + " " + std::string(77, '_') + kCrLf + kCrLf;
}

CalcOutcome GrowthCalculate(AppState& s, int16_t& comparisonCount, const std::string& caption) {
    const bool planning = s.AppMode == kGrowthPlanning;
    const bool comparing = s.AppMode == kGrowthComparisons;
    return RunCalculation(s, [&](CalcOutcome& out) {
        // ResultRows is kept at the count so that the rows already shown stay reported.
        if (comparisonCount >= kMaxComparisons) {
            out.message = Message{"Limit is 22 entries", "Help"};
            s.ResultRows = comparisonCount;
            return;
        }

        const GrowthInputs in = GrowthInputsOf(s);
        const Currency Y = in.years;

        // Only the comparisons mode raises the count, so every planning run lands here and clears
        // the grid.
        if (comparisonCount < 1) {
            if (planning) {
                // Heading, the years, an empty row, the totals and one spare row.
                const double rows = (Y + Currency::Units(4)).ToDouble();
                const int least = GrowthGrid(kGrowthPlanning).rows;
                out.gridRows =
                    rows <= least ? least : static_cast<int>(std::nearbyint(std::min(rows, kMaxGridRows)));
            }
            out.clearGrid = true;
        }

        const int16_t n = ToInt16(Y);
        // This check comes after the grid settings, so a refused entry still clears the grid.
        if (n > kYearLimit) {
            out.message = Message{"Wrong entry, 50 Years limit.", caption};
            return;
        }
        // At -100 % or below the yearly amount or the value changes sign or runs away.
        if (in.inflation <= Currency::Units(-100) || in.increase <= Currency::Units(-100))
            throw RuntimeError("Invalid rate");

        const GrowthProjection p = ProjectGrowth(in);
        const int16_t m = p.totals.year;
        // Column j = m + 1 holds the totals; for 25 years, rows 1 to 25 hold the years and row 26
        // holds the totals.
        for (int j = 1; j <= m + 1; ++j) {
            const GrowthRow& row = j <= m ? p.years[static_cast<size_t>(j - 1)] : p.totals;
            s.WorkTable(1, j) = row.year;
            s.WorkTable(2, j) = row.invested;
            s.WorkTable(3, j) = row.interest;
            s.WorkTable(4, j) = row.value;
        }

        if (planning) {
            for (const GrowthRow& row : p.years) {
                // Each grid row is the year number, so the totals at m + 2 leave row m + 1 empty.
                out.writes.push_back({row.year, 0, std::to_string(row.year)});
                out.writes.push_back({row.year, 1, Format(row.invested, "####,,###.00")});
                out.writes.push_back({row.year, 2, Format(row.interest, "####,,###.00")});
                out.writes.push_back({row.year, 3, Format(row.value, "####,,###.00")});
            }
            const int totalRow = m + 2;
            out.writes.push_back({totalRow, 0, "Total:"});
            out.writes.push_back({totalRow, 1, s.CurrencySymbol + Format(p.totals.invested, "####,,##0.00")});
            out.writes.push_back({totalRow, 2, s.CurrencySymbol + Format(p.totals.interest, "####,,##0.00")});
            out.writes.push_back({totalRow, 3, s.CurrencySymbol + Format(p.totals.value, "####,,##0.00")});
            for (const GrowthRow& row : p.years) out.results.rows.push_back(GrowthCells(row));
            out.results.totals = GrowthCells(p.totals);
            // With 0 years one year is still written, but ResultRows stays 0, so PrintGrowthReport
            // refuses to print.
            s.ResultRows = n >= 1 ? n : int16_t{0};
            s.ChartTitle = "Investment value at end of each Year";
        } else if (comparing) {
            // The count rises only once the whole entry is recorded, so a failure leaves it as it was.
            const int16_t k = static_cast<int16_t>(comparisonCount + 1);
            out.writes.push_back({k, 0, Format(m, "###")});
            out.writes.push_back({k, 1, Format(in.lump, "###,,###.00")});
            out.writes.push_back({k, 2, Format(in.annual, "###,,###.00")});
            out.writes.push_back({k, 3, Format(in.rate, "##.00") + "%"});
            out.writes.push_back({k, 4, Format(in.increase, "##.00") + "%"});
            out.writes.push_back({k, 5, Format(in.inflation, "##.00") + "%"});
            out.writes.push_back({k, 6, Format(p.totals.invested, "#####,,##0.00")});
            out.writes.push_back({k, 7, Format(p.totals.value, "#####,,##0.00")});
            // CreateGrowthTables sizes both tables to 24, which leaves room for k up to 22.
            s.CompareNames(0, k) = "Row " + StrNum(int64_t{k});
            s.CompareValues(5, k) = p.totals.value;
            // Entries 1 to 15 go to ReportTitles[1] and entries 16 to 22 to ReportTitles[2], which
            // PrintComparisons prints on a second page.
            s.ReportTitles[k < 16 ? 1 : 2] += GrowthComparisonRecord(p, in);
            out.results.rows.push_back({p.totals.year, in.lump, in.annual, in.rate, in.increase, in.inflation,
                                        p.totals.invested, p.totals.value});
            comparisonCount = k;
            s.ResultRows = k;
            s.ChartTitle = "Savings Comparisons";
        }
    });
}

}  // namespace qv
