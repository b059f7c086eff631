/*
 * Tests the savings planner. ProjectGrowth turns a lump sum, an annual amount, an interest rate,
 * years, inflation and a yearly increase into one GrowthRow per year plus totals. YearInterest,
 * YearRate, GrowthYearRateOf, GrowthRateOf, GrowthFractionOf and ProductAsCurrency are rounding
 * helpers, checked against worked numbers or against one another. GrowthCalculate reads
 * InputValues slots 1 to 6 and acts by AppMode. In mode 1 it fills the grid, WorkTable and chart
 * title for one plan. In mode 2 it adds one comparison row, a CompareNames and CompareValues entry
 * and a report record. Comparisons build up over repeated calls that share the state and the count
 * passed by reference.
 */
#include "core/growth/growth_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

Currency Cy(const char* text) {
    return Currency::Parse(text);
}

// The shared record as the planner's load leaves it.
AppState PlannerState(int16_t mode) {
    AppState s;
    s.AppMode = mode;
    s.CurrencySymbol = "$";
    s.WorkTable.Redim(5, 101);
    s.CompareNames.Redim(1, 24);
    s.CompareValues.Redim(5, 24);
    s.InputValues.Redim(8);
    s.ReportTitles.Redim(3);
    return s;
}

// The slot order is lump, annual, rate, years, inflation, increase, the same order as the
// GrowthInputs fields.
void SetInputs(AppState& s, const char* L, const char* A, const char* R, const char* Y, const char* F,
               const char* G) {
    s.InputValues[1] = Cy(L);
    s.InputValues[2] = Cy(A);
    s.InputValues[3] = Cy(R);
    s.InputValues[4] = Cy(Y);
    s.InputValues[5] = Cy(F);
    s.InputValues[6] = Cy(G);
}

// The text the grid holds in a cell after the outcome's writes (the last write wins).
std::string GridText(const CalcOutcome& out, int row, int col) {
    std::string text;
    bool found = false;
    for (const GridWrite& w : out.writes)
        if (w.row == row && w.col == col) text = w.text, found = true;
    return found ? text : "<none>";
}

// Collects the first cols cells of one grid row.
std::vector<std::string> Row(const CalcOutcome& out, int row, int cols) {
    std::vector<std::string> cells;
    for (int c = 0; c < cols; ++c) cells.push_back(GridText(out, row, c));
    return cells;
}

// Each GrowthRow holds the year, the amount invested that year, the interest, and the value at the
// year's end.
struct ProjectionCase {
    const char* name;
    const char *L, *A, *R, *Y, *F, *G;
    std::vector<GrowthRow> years;
    GrowthRow totals;
};

class ProjectGrowthFigures : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectGrowthFigures, RowsAndTotals) {
    const ProjectionCase& c = GetParam();
    // Designated initializers must follow the declaration order of the inputs' fields.
    const GrowthProjection p = ProjectGrowth({.lump = Cy(c.L),
                                              .annual = Cy(c.A),
                                              .rate = Cy(c.R),
                                              .years = Cy(c.Y),
                                              .inflation = Cy(c.F),
                                              .increase = Cy(c.G)});
    EXPECT_EQ(p.years, c.years);
    EXPECT_EQ(p.totals, c.totals);
}

// The InflationAndIncrease case works out as follows. In year 1, 1000 + 100 = 1100 is invested,
// earns 110 at 10 %, and 1210 is cut by 3 % inflation to 1173.70. In year 2 the annual amount
// grows 5 % to 105; (1173.70 + 105) x 0.1 = 127.87, and 1406.57 x 0.97 = 1364.3729. Values are
// kept to four decimals, so year 3 interest 147.46229 becomes 147.4623. The total interest is the
// final value less the total invested: 1573.4226 - 1315.25 = 258.1726.
INSTANTIATE_TEST_SUITE_P(
    WorkedFigures, ProjectGrowthFigures,
    ::testing::Values(ProjectionCase{"InflationAndIncrease",
                                     "1000",
                                     "100",
                                     "10",
                                     "3",
                                     "3",
                                     "5",
                                     {{1, Cy("1100"), Cy("110"), Cy("1173.70")},
                                      {2, Cy("105"), Cy("127.87"), Cy("1364.3729")},
                                      {3, Cy("110.25"), Cy("147.4623"), Cy("1573.4226")}},
                                     {3, Cy("1315.25"), Cy("258.1726"), Cy("1573.4226")}},
                      ProjectionCase{"Plain",
                                     "1000",
                                     "100",
                                     "10",
                                     "3",
                                     "0",
                                     "0",
                                     {{1, Cy("1100"), Cy("110"), Cy("1210")},
                                      {2, Cy("100"), Cy("131"), Cy("1441")},
                                      {3, Cy("100"), Cy("154.1"), Cy("1695.10")}},
                                     {3, Cy("1300"), Cy("395.10"), Cy("1695.10")}},
                      ProjectionCase{"OneYearNoLumpSum",
                                     "0",
                                     "1000",
                                     "20",
                                     "1",
                                     "0",
                                     "0",
                                     {{1, Cy("1000"), Cy("200"), Cy("1200")}},
                                     {1, Cy("1000"), Cy("200"), Cy("1200")}},
                      // The first year is computed even for 0 years.
                      ProjectionCase{"ZeroYears",
                                     "0",
                                     "1000",
                                     "20",
                                     "0",
                                     "0",
                                     "0",
                                     {{1, Cy("1000"), Cy("200"), Cy("1200")}},
                                     {1, Cy("1000"), Cy("200"), Cy("1200")}},
                      // A falling yearly amount: 1000, 900, 810 (cy of amount x -0.1).
                      ProjectionCase{"NegativeIncrease",
                                     "0",
                                     "1000",
                                     "0",
                                     "3",
                                     "0",
                                     "-10",
                                     {{1, Cy("1000"), Cy("0"), Cy("1000")},
                                      {2, Cy("900"), Cy("0"), Cy("1900")},
                                      {3, Cy("810"), Cy("0"), Cy("2710")}},
                                     {3, Cy("2710"), Cy("0"), Cy("2710")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YearInterestTest, RateIsRoundedToFourDecimalsBeforeMultiplying) {
    // 0.175 as a single is 0.17499999...; as Currency it is exactly .1750.
    EXPECT_EQ(YearInterest(Cy("1000"), 0.175f), Cy("175"));
    // A rate below half a ten-thousandth earns nothing, whatever the amount.
    EXPECT_EQ(YearInterest(Cy("1000000"), 0.00001234f), Cy("0"));
    // The product is rounded to four decimals: 0.0001 x .1234 = .00001234 -> 0.
    EXPECT_EQ(YearInterest(Cy("0.0001"), 0.1234f), Cy("0"));
    // An exact product keeps all four decimals: 12.3456 x .5000 = 6.1728.
    EXPECT_EQ(YearInterest(Cy("12.3456"), 0.5f), Cy("6.1728"));
}

TEST(YearRateTest, ShortcutMatchesTheSingleRateForEveryPercentItCovers) {
    // Every percent with four decimals up to 1,000 %, and a few beyond, where the long way runs.
    for (int64_t raw = -10'000'050; raw <= 10'000'050; ++raw) {
        // FromRaw counts ten-thousandths, so raw 10,000,000 is 1000 %.
        const Currency percent = Currency::FromRaw(raw);
        ASSERT_EQ(GrowthYearRateOf(percent), YearRate(GrowthRateOf(percent))) << percent.ToString();
    }
    for (const char* p : {"12345.6750", "-99999.0050", "1000000", "-5000000.1234"})
        EXPECT_EQ(GrowthYearRateOf(Cy(p)), YearRate(GrowthRateOf(Cy(p)))) << p;
}

TEST(ProductAsCurrencyTest, OneProductRoundsAsTheChainOfThree) {
    // The reference path multiplies with MulCurDbl and converts the double result with FromDouble.
    // ProductAsCurrency must round the same way in one call.
    const auto chain = [](Currency w, double f) { return Currency::FromDouble(MulCurDbl(w, f)); };
    // Exact halves and their neighbours, large values and negative ones.
    const struct {
        int64_t raw;
        double f;
    } cases[] = {{1, 0.5},
                 {3, 0.5},
                 {5, 0.5},
                 {-7, 0.5},
                 {2, 0.25},
                 {6, 0.25},
                 {10001, 0.5},
                 {12345, 0.1},
                 {15, 0.1},
                 {25, 0.1},
                 {35, 0.03},
                 {50, 0.03},
                 {1LL << 51, 0.5},
                 {1LL << 53, 0.3},
                 {INT64_MAX, 0.03},
                 {INT64_MIN, 0.03},
                 {123456789, -0.2},
                 {3, std::nextafter(0.5, 1.0)},
                 {3, std::nextafter(0.5, 0.0)}};
    for (const auto& c : cases)
        EXPECT_EQ(ProductAsCurrency(Currency::FromRaw(c.raw), c.f), chain(Currency::FromRaw(c.raw), c.f))
            << c.raw << " x " << c.f;
    // Values of every size against inflation inputs of every kind.
    // The engine's outputs are fixed by the standard; no distribution is used.
    std::mt19937_64 next(12345);
    for (int i = 0; i < 2'000'000; ++i) {
        // bits picks a size from 0 to 62. The shift keeps bits + 1 bits of a 64-bit draw, so the
        // magnitude stays below 2^63 and fits in int64. A further draw picks the sign.
        const int bits = static_cast<int>(next() % 63);
        const auto raw = static_cast<int64_t>(next() >> (63 - bits)) * ((next() & 1) ? 1 : -1);
        // Raw values from -999,999 to 1,000,000 make percents from -99.9999 % to 100 %.
        const Currency percent = Currency::FromRaw(static_cast<int64_t>(next() % 2'000'000) - 999'999);
        const double f = GrowthFractionOf(percent);
        ASSERT_EQ(ProductAsCurrency(Currency::FromRaw(raw), f), chain(Currency::FromRaw(raw), f))
            << raw << " x " << f;
    }
}

TEST(ProjectGrowthTest, OverflowThrows) {
    // A lump of 900 trillion doubled at 100 % in year 1 passes Currency's largest value, about 922
    // trillion, so ProjectGrowth must throw.
    EXPECT_THROW(ProjectGrowth({Cy("900000000000000"), Cy("0"), Cy("100"), Cy("2"), Cy("0"), Cy("0")}),
                 RuntimeError);
}

// For 3 years the grid shows year rows 1 to 3, an untouched row 4 and totals in row 5. Plain
// figures have two decimals, and totals carry the symbol. WorkTable keeps the unrounded figures
// for each year in columns 1 to 4, with the totals in the row after the last year. HelpShown and
// EntryFlag are reset to 0, while the count and the report stay untouched in this mode.
TEST(GrowthCalculateTest, PlanningFillsGridWorkTableAndChart) {
    AppState s = PlannerState(1);
    SetInputs(s, "1000", "100", "10", "3", "3", "5");
    s.HelpShown = 1;
    s.EntryFlag = 1;
    int16_t count = 0;
    const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Calculations");

    EXPECT_FALSE(out.message);
    EXPECT_EQ(out.gridRows, 25);
    EXPECT_TRUE(out.clearGrid);
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(out, 1, 4), (V{"1", "1,100.00", "110.00", "1,173.70"}));
    EXPECT_EQ(Row(out, 2, 4), (V{"2", "105.00", "127.87", "1,364.37"}));
    EXPECT_EQ(Row(out, 3, 4), (V{"3", "110.25", "147.46", "1,573.42"}));
    EXPECT_EQ(Row(out, 4, 4), (V{"<none>", "<none>", "<none>", "<none>"}));
    EXPECT_EQ(Row(out, 5, 4), (V{"Total:", "$1,315.25", "$258.17", "$1,573.42"}));

    EXPECT_EQ(s.WorkTable(1, 3), qv::Cell{int16_t{3}});
    EXPECT_EQ(s.WorkTable(4, 3), qv::Cell{Cy("1573.4226")});
    EXPECT_EQ(s.WorkTable(1, 4), qv::Cell{int16_t{3}});
    EXPECT_EQ(s.WorkTable(2, 4), qv::Cell{Cy("1315.25")});
    EXPECT_EQ(s.WorkTable(3, 4), qv::Cell{Cy("258.1726")});
    EXPECT_EQ(s.ResultRows, 3);
    EXPECT_EQ(s.ChartTitle, "Investment value at end of each Year");
    EXPECT_EQ(s.HelpShown, 0);
    EXPECT_EQ(s.EntryFlag, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(s.ReportTitles[1], "");
}

TEST(GrowthCalculateTest, InflationExamplesOfTheHelpText) {
    struct Case {
        const char* inflation;
        const char* finalValue;
    };
    // With no rate, the whole change is inflation. 30000 x 0.95^25 = 8,321.69, and for -5 %, 30000
    // x 1.05^25 = 101,590.65. The final value sits in the totals row, 25 + 2 = 27.
    for (const Case& c : {Case{"5", "$8,321.69"}, Case{"-5", "$101,590.65"}}) {
        SCOPED_TRACE(c.inflation);
        AppState s = PlannerState(1);
        SetInputs(s, "30000", "0", "0", "25", c.inflation, "0");
        int16_t count = 0;
        const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Calculations");
        EXPECT_FALSE(out.message);
        EXPECT_EQ(GridText(out, 27, 3), c.finalValue);
        EXPECT_EQ(out.gridRows, 29);
        EXPECT_EQ(s.ResultRows, 25);
    }
}

TEST(GrowthCalculateTest, GridRowsAndYearLimit) {
    struct Case {
        const char* years;
        int gridRows;
        bool refused;
    };
    // The grid has max(25, years + 4) rows: 21 years gives 25, 22 gives 26, and 50 gives 54. Even
    // the refused 51-year entry sizes the grid to 55 and clears it before the limit message.
    for (const Case& c : {Case{"0", 25, false}, Case{"21", 25, false}, Case{"22", 26, false},
                          Case{"50", 54, false}, Case{"51", 55, true}}) {
        SCOPED_TRACE(c.years);
        AppState s = PlannerState(1);
        SetInputs(s, "1000", "100", "10", c.years, "0", "0");
        int16_t count = 0;
        const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Calculations");
        EXPECT_EQ(out.gridRows, c.gridRows);
        EXPECT_TRUE(out.clearGrid);
        if (c.refused) {
            ASSERT_TRUE(out.message);
            EXPECT_EQ(*out.message,
                      (Message{"Wrong entry, 50 Years limit.", "Investment Growth Calculations"}));
            EXPECT_TRUE(out.writes.empty());
            EXPECT_EQ(s.ResultRows, 0);
        } else {
            EXPECT_FALSE(out.message);
        }
    }
}

// A term of 0 still computes and shows one year, with totals in row 3, and WorkTable's totals row
// records 1 year. ResultRows stays 0, so there is nothing to chart.
TEST(GrowthCalculateTest, ZeroYearsShowsOneYearButNothingToChart) {
    AppState s = PlannerState(1);
    SetInputs(s, "0", "1000", "20", "0", "0", "0");
    int16_t count = 0;
    const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Calculations");
    EXPECT_FALSE(out.message);
    EXPECT_EQ(GridText(out, 1, 3), "1,200.00");
    EXPECT_EQ(GridText(out, 3, 0), "Total:");
    EXPECT_EQ(s.WorkTable(1, 2), qv::Cell{int16_t{1}});
    EXPECT_EQ(s.ResultRows, 0);
}

TEST(GrowthCalculateTest, OverflowIsAWrongEntry) {
    AppState s = PlannerState(1);
    s.InputValues[1] = Cy("900000000000000");
    s.InputValues[3] = Cy("100");
    s.InputValues[4] = Cy("5");
    // A stale row count must be reset to 0 when the projection overflows.
    s.ResultRows = 7;
    int16_t count = 0;
    const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Calculations");
    ASSERT_TRUE(out.message);
    EXPECT_EQ(*out.message, (Message{"Wrong entry, try again", "Help"}));
    EXPECT_TRUE(out.clearGrid);
    EXPECT_TRUE(out.writes.empty());
    EXPECT_EQ(s.ResultRows, 0);
}

// In comparison mode the grid is not resized but is cleared on the first entry. The eight cells
// are years, lump, annual amount, rate, increase, inflation, total invested and final value, with
// increase before inflation. The count and ResultRows both become 1. CompareValues takes the final
// value, and the record is one figure line, a rule of 77 underscores and a blank line.
TEST(GrowthCalculateTest, ComparisonRowNameValueAndRecord) {
    AppState s = PlannerState(2);
    SetInputs(s, "1000", "100", "10", "3", "3", "5");
    int16_t count = 0;
    const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Comparisons");

    EXPECT_FALSE(out.message);
    EXPECT_FALSE(out.gridRows);
    EXPECT_TRUE(out.clearGrid);
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(out, 1, 8),
              (V{"3", "1,000.00", "100.00", "10.00%", "5.00%", "3.00%", "1,315.25", "1,573.42"}));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(s.ResultRows, 1);
    EXPECT_EQ(s.ChartTitle, "Savings Comparisons");
    EXPECT_EQ(s.CompareNames(0, 1), "Row  1");
    EXPECT_EQ(s.CompareValues(5, 1), Cy("1573.4226"));
    EXPECT_EQ(s.WorkTable(4, 4), qv::Cell{Cy("1573.4226")});
    const std::string record =
        "  3    1,000.00      100.00  10.00%   5.00%   3.00%     1,315.25      1,573.42\r\n " +
        std::string(77, '_') + "\r\n\r\n";
    EXPECT_EQ(s.ReportTitles[1], record);
    EXPECT_EQ(s.ReportTitles[2], "");

    // The second comparison keeps the first row and adds its own.
    SetInputs(s, "0", "1000", "20", "1", "0", "0");
    const CalcOutcome second = GrowthCalculate(s, count, "Investment Growth Comparisons");
    EXPECT_FALSE(second.clearGrid);
    EXPECT_EQ(Row(second, 2, 8),
              (V{"1", ".00", "1,000.00", "20.00%", ".00%", ".00%", "1,000.00", "1,200.00"}));
    EXPECT_EQ(s.CompareNames(0, 2), "Row  2");
    EXPECT_EQ(s.ResultRows, 2);
    EXPECT_EQ(s.ReportTitles[1].size(), 2 * record.size());
}

TEST(GrowthCalculateTest, ComparisonPagesAndLimit) {
    AppState s = PlannerState(2);
    SetInputs(s, "1000", "100", "10", "3", "0", "0");
    int16_t count = 0;
    // Every comparison is written to the grid row that equals its entry number.
    for (int k = 1; k <= 22; ++k) {
        const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Comparisons");
        ASSERT_FALSE(out.message) << k;
        EXPECT_EQ(GridText(out, k, 0), "3");
    }
    EXPECT_EQ(count, 22);
    EXPECT_EQ(s.CompareNames(0, 12), "Row  12");
    const std::string rule = " " + std::string(77, '_') + "\r\n";
    auto records = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = text.find(rule); at != std::string::npos; at = text.find(rule, at + 1)) ++n;
        return n;
    };
    // Records 1 to 15 go to block 1 and 16 to 22 to block 2.
    EXPECT_EQ(records(s.ReportTitles[1]), 15u);
    EXPECT_EQ(records(s.ReportTitles[2]), 7u);

    const std::string before = s.ReportTitles[2];
    const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Comparisons");
    ASSERT_TRUE(out.message);
    // The wording here is "Limit is 22 entries", unlike the finder's "Limit of 22 entries". The
    // refusal changes neither the grid nor the report.
    EXPECT_EQ(*out.message, (Message{"Limit is 22 entries", "Help"}));
    EXPECT_TRUE(out.writes.empty());
    EXPECT_FALSE(out.clearGrid);
    EXPECT_EQ(s.ResultRows, 22);
    EXPECT_EQ(count, 22);
    EXPECT_EQ(s.ReportTitles[2], before);
}

TEST(GrowthCalculateTest, FailedComparisonKeepsEarlierRows) {
    AppState s = PlannerState(2);
    SetInputs(s, "1000", "100", "10", "3", "0", "0");
    int16_t count = 0;
    GrowthCalculate(s, count, "Investment Growth Comparisons");
    const std::string report = s.ReportTitles[1];

    struct Case {
        const char* lump;
        const char* years;
        const char* inflation;
        const char* increase;
        Message message;
    };
    // Every failure except the year limit uses this message with the "Help" caption. The year
    // limit uses the caller's caption.
    const Message wrong{"Wrong entry, try again", "Help"};
    for (const Case& c :
         {Case{"1000", "51", "0", "0", {"Wrong entry, 50 Years limit.", "Investment Growth Comparisons"}},
          Case{"900000000000000", "5", "0", "0", wrong}, Case{"1000", "5", "0", "-100", wrong},
          Case{"1000", "5", "0", "-150", wrong}, Case{"1000", "5", "-100", "0", wrong},
          Case{"1000", "5", "-200", "0", wrong}}) {
        SCOPED_TRACE(std::string(c.lump) + " " + c.years + " " + c.inflation + " " + c.increase);
        SetInputs(s, c.lump, "100", "100", c.years, c.inflation, c.increase);
        const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Comparisons");
        ASSERT_TRUE(out.message);
        EXPECT_EQ(*out.message, c.message);
        EXPECT_FALSE(out.clearGrid);
        EXPECT_FALSE(out.gridRows);
        EXPECT_TRUE(out.writes.empty());
        // A failure sets ResultRows to 0 but keeps the count at 1, so the next good comparison
        // goes to grid row 2 and ResultRows becomes 2 again.
        EXPECT_EQ(s.ResultRows, 0);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(s.ReportTitles[1], report);
    }

    SetInputs(s, "1000", "100", "10", "3", "0", "0");
    const CalcOutcome out = GrowthCalculate(s, count, "Investment Growth Comparisons");
    EXPECT_EQ(GridText(out, 2, 0), "3");
    EXPECT_EQ(s.ResultRows, 2);
}

}  // namespace
}  // namespace qv
