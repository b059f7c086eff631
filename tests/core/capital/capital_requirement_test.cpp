/*
 * Tests CapitalCalculate, which reads capital, rate and years from the shared state, fills the
 * work table and the result count, and returns grid writes, a grid row count and any message. The
 * tests also cover ComputeCapitalRequirement, the calculation that returns either a plan or a
 * failure kind. The figures fit a payment made at the start of each year: 176.56 grows by 20% to
 * 211.87 in year 1, and 25 such years reach 100,000.
 */
#include "core/capital/capital_requirement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Inputs are written as text and parsed, as the entry form would give them.
Currency Cy(const char* text) {
    return Currency::Parse(text);
}

constexpr const char* kCaption = "Amount of Annual Investment Required";

// The shared record as the capital window's load leaves it.
AppState CapitalState(const char* capital, const char* rate, const char* years) {
    AppState s;
    s.CurrencySymbol = "$";
    // Sized so that columns up to 4 and rows up to 101 exist: 100 year rows and a totals row after
    // them.
    s.WorkTable.Redim(5, 101);
    s.InputValues.Redim(3);
    s.InputValues[1] = Cy(capital);
    s.InputValues[2] = Cy(rate);
    s.InputValues[3] = Cy(years);
    return s;
}

std::vector<std::string> RowTexts(const CalcOutcome& out, int row) {
    std::vector<std::string> cells(4, "<none>");
    for (const GridWrite& w : out.writes)
        if (w.row == row && w.col >= 0 && w.col < 4) cells[static_cast<size_t>(w.col)] = w.text;
    return cells;
}

using Texts = std::vector<std::string>;

TEST(CapitalCalculateTest, WorkedExamples) {
    struct Case {
        const char *capital, *rate, *years;
        int gridRows;
        std::vector<std::pair<int, Texts>> rows;
    };
    // Grid rows are years + 4 but at least 25: 29 for 25 years, 25 for 10 and for 3. The totals
    // sit at grid row years + 2, with row years + 1 left blank.
    const std::vector<Case> cases = {
        {"100000",
         "20",
         "25",
         29,
         {{1, {"1", "176.56", "35.31", "211.87"}},
          {2, {"2", "176.56", "77.69", "466.12"}},
          {3, {"3", "176.56", "128.54", "771.22"}},
          {25, {"25", "176.56", "16,666.67", "100,000.00"}},
          {26, {"<none>", "<none>", "<none>", "<none>"}},
          {27, {"Total:", "$4,414.02", "$95,585.98", "$100,000.00"}}}},
        {"50000",
         "10",
         "10",
         25,
         {{1, {"1", "2,852.06", "285.21", "3,137.27"}},
          {10, {"10", "2,852.06", "4,545.45", "50,000.00"}},
          {12, {"Total:", "$28,520.63", "$21,479.37", "$50,000.00"}}}},
        {"0", "20", "3", 25, {{1, {"1", ".00", ".00", ".00"}}, {5, {"Total:", "$0.00", "$0.00", "$0.00"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.capital) + " " + c.rate + " " + c.years);
        AppState s = CapitalState(c.capital, c.rate, c.years);
        // Both flags start at 1 so the test can show that a calculation clears them.
        s.HelpShown = 1;
        s.EntryFlag = 1;
        const CalcOutcome out = CapitalCalculate(s, kCaption);
        EXPECT_FALSE(out.message);
        EXPECT_EQ(out.gridRows, c.gridRows);
        EXPECT_TRUE(out.clearGrid);
        for (const auto& [row, texts] : c.rows) EXPECT_EQ(RowTexts(out, row), texts) << "row " << row;
        // ResultRows is the year count as a 16-bit integer.
        EXPECT_EQ(s.ResultRows, ToInt16(Cy(c.years)));
        EXPECT_EQ(s.ChartTitle, "Investment value at end of each Year");
        EXPECT_EQ(s.HelpShown, 0);
        EXPECT_EQ(s.EntryFlag, 0);
    }
}

TEST(ComputeCapitalRequirementTest, ValueGrowsUnroundedInterestShownInCents) {
    const CapitalResult result = ComputeCapitalRequirement(Cy("100000"), Cy("20"), Cy("25"));
    ASSERT_TRUE(result.plan);
    const CapitalPlan& p = *result.plan;
    // The unrounded annual payment, shown as 176.56.
    EXPECT_NEAR(p.annual, 176.5607, 5e-5);
    ASSERT_EQ(p.years.size(), 25u);
    // Year 1 shows r x A as it is; later years the interest rounded to cents.
    EXPECT_DOUBLE_EQ(p.years[0].interest, 0.2 * p.annual);
    EXPECT_DOUBLE_EQ(p.years[1].interest, 77.69);
    EXPECT_NEAR(p.years[24].value, 100000.0, 1e-6);
    // The totals row is numbered one past the last year.
    EXPECT_EQ(p.totals.year, 26);
    // The investment total is the unrounded payment times 25.
    EXPECT_NEAR(p.totals.investment, 25 * p.annual, 1e-9);
    // The interest total adds the unrounded interest of every year.
    EXPECT_NEAR(p.totals.interest, p.totals.value - p.totals.investment, 1e-6);
}

TEST(CapitalCalculateTest, WorkTableHoldsYearsAndTotals) {
    AppState s = CapitalState("100000", "20", "100");
    const CalcOutcome out = CapitalCalculate(s, kCaption);
    ASSERT_FALSE(out.message);
    // 100 + 4 = 104 grid rows, with "Total:" at row 102.
    EXPECT_EQ(out.gridRows, 104);
    EXPECT_EQ(s.ResultRows, 100);
    // Year numbers are stored as int16 cells and values as doubles; row 101 is the totals row,
    // numbered 101.
    EXPECT_EQ(s.WorkTable(1, 100), qv::Cell{int16_t{100}});
    EXPECT_EQ(s.WorkTable(1, 101), qv::Cell{int16_t{101}});
    ASSERT_TRUE(std::holds_alternative<double>(s.WorkTable(4, 101)));
    EXPECT_NEAR(std::get<double>(s.WorkTable(4, 101)), 100000.0, 1e-6);
    EXPECT_EQ(RowTexts(out, 102)[0], "Total:");
}

TEST(CapitalCalculateTest, GridRowsFollowYears) {
    for (const auto& [years, rows] :
         std::vector<std::pair<const char*, int>>{{"1", 25}, {"21", 25}, {"22", 26}}) {
        AppState s = CapitalState("1000", "10", years);
        EXPECT_EQ(CapitalCalculate(s, kCaption).gridRows, rows) << years;
    }
}

// Every refusal clears the grid, writes no cells, resets ResultRows from 9 to 0 and still returns
// a row count. Over 100 years has its own message titled with the caller's caption; other bad
// input gets the general Help message.
TEST(CapitalCalculateTest, Refusals) {
    struct Case {
        const char *rate, *years;
        int gridRows;
        Message message;
    };
    for (const Case& c : {
             Case{"20", "101", 105, {"Wrong entry, 100 Years limit.", kCaption}},
             Case{"0", "25", 29, {"Wrong entry, try again", "Help"}},
             Case{"20", "0", 25, {"Wrong entry, try again", "Help"}},
             // Beyond a 16-bit year count: a wrong entry, and the grid is not asked for 40,004 rows.
             Case{"20", "40000", 1000, {"Wrong entry, try again", "Help"}},
             // (1 + 9e12)^25 leaves the double range.
             Case{"900000000000000", "25", 29, {"Wrong entry, try again", "Help"}},
         }) {
        SCOPED_TRACE(std::string(c.rate) + " " + c.years);
        AppState s = CapitalState("100000", c.rate, c.years);
        s.ResultRows = 9;
        const CalcOutcome out = CapitalCalculate(s, kCaption);
        ASSERT_TRUE(out.message);
        EXPECT_EQ(*out.message, c.message);
        EXPECT_EQ(out.gridRows, c.gridRows);
        EXPECT_TRUE(out.clearGrid);
        EXPECT_TRUE(out.writes.empty());
        EXPECT_EQ(s.ResultRows, 0);
    }
}

TEST(ComputeCapitalRequirementTest, FailuresByKind) {
    // 101 years fails as YearsLimit while 100 still gives a plan; zero and negative years fail as
    // WrongEntry.
    EXPECT_EQ(ComputeCapitalRequirement(Cy("1"), Cy("20"), Cy("101")).failure, CapitalFailure::YearsLimit);
    EXPECT_TRUE(ComputeCapitalRequirement(Cy("1"), Cy("20"), Cy("100")).plan);
    for (const char* years : {"0", "-3"}) {
        const CapitalResult r = ComputeCapitalRequirement(Cy("1"), Cy("20"), Cy(years));
        EXPECT_FALSE(r.plan) << years;
        EXPECT_EQ(r.failure, CapitalFailure::WrongEntry) << years;
    }
}

}  // namespace
}  // namespace qv
