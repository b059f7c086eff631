/*
 * Checks the 401(k) calculation for the window's preset inputs. PlanInterest is tested on its
 * single-precision rate. For CalculatePlan, the tests cover the grid text, the resized grid, the
 * stored WorkTable and the state flags. ProjectPlan is checked on its totals. Further tests cover
 * when the opening line appears, how year entries round, the 50-year limit, and overflow refusals.
 * PlanState fills the inputs through CreatePlanTables. It sets ResultRows, HelpShown and EntryFlag
 * to values that CalculatePlan must overwrite, so the tests can see them reset.
 */
#include "core/retirement/plan401k.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/retirement/plan401k_sheet.h"
#include "support/retirement_test_util.h"

namespace qv {
namespace {

using test::Cur;
using test::GridText;
using test::WrittenRows;

// The window's presets: balance, salary, contribution, company, raise, return, inflation, years.
constexpr const char* kPresets[9] = {"0", "10000", "50000", "5", "4", "4", "10", "0", "25"};

AppState PlanState(const char* balance = kPresets[1], const char* inflation = kPresets[7],
                   const char* years = kPresets[8]) {
    AppState s;
    s.CurrencySymbol = "$";
    CreatePlanTables(s);
    for (int i = 1; i <= 8; ++i) s.InputValues[i] = Cur(kPresets[i]);
    s.InputValues[1] = Cur(balance);
    s.InputValues[7] = Cur(inflation);
    s.InputValues[8] = Cur(years);
    s.ResultRows = 9;
    s.HelpShown = 1;
    s.EntryFlag = 1;
    return s;
}

// One expected grid row. An empty string in cells means that column must not be written at all.
struct RowText {
    int row;
    std::vector<std::string> cells;  // columns 0 to 4
};

// Each cell is traced separately, so a mismatch names both its row and its column.
void ExpectRows(const CalcOutcome& o, const std::vector<RowText>& rows) {
    for (const RowText& r : rows)
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE("row " + std::to_string(r.row) + " col " + std::to_string(col));
            if (r.cells[col].empty())
                EXPECT_EQ(GridText(o, r.row, col), std::nullopt);
            else
                EXPECT_EQ(GridText(o, r.row, col), r.cells[col]);
        }
}

TEST(PlanInterest, UsesTheSinglePrecisionRateAsItIs) {
    struct Case {
        const char* base;
        float R;
        const char* expected;
    } cases[] = {
        {"14500", 0.1f, "1450.0000"},
        // 0.1f is 0.10000000149...: on a large base the excess reaches the fourth decimal.
        {"1000000", 0.1f, "100000.0015"},
        {"20630", 0.1f, "2063.0000"},
        {"0", 0.1f, "0"},
        {"1234.5678", 0.0f, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(PlanInterest(Cur(c.base), c.R), Cur(c.expected));
    }
}

TEST(CalculatePlan, PresetInputs) {
    AppState s = PlanState();
    CalcOutcome o = CalculatePlan(s, kPlanCaption);

    ASSERT_FALSE(o.message.has_value());
    EXPECT_TRUE(o.clearGrid);
    // 25 years give 30 grid rows. Row 1 is the opening line, rows 2 to 26 are the years, row 27 is
    // left empty and row 28 holds the totals.
    EXPECT_EQ(o.gridRows, 30);
    // Year 3: the salary is 52,000 × 1.04 = 54,080, and the contribution is 9% of that, 4,867.20.
    // Interest is 10% of 22,693 + 4,867.20, which is 2,756.02, giving a value of 30,316.22.
    ExpectRows(o, {
                      {1, {"", "", "", "", "10,000.00"}},
                      {2, {"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}},
                      {3, {"2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"}},
                      {4, {"3", "54,080.00", "4,867.20", "2,756.02", "30,316.22"}},
                      {26, {"25", "128,165.21", "11,534.87", "71,116.26", "782,278.81"}},
                      {28, {"Total:", "", "$197,406.58", "$584,872.23", "$782,278.81"}},
                  });
    EXPECT_FALSE(WrittenRows(o).contains(27));
    EXPECT_EQ(s.ResultRows, 25);
    EXPECT_EQ(s.ChartTitle, "Investment value at end of each Year");
    EXPECT_EQ(s.ChartKind, 0);  // set by the graph button, not here
    EXPECT_EQ(s.HelpShown, 0);
    EXPECT_EQ(s.EntryFlag, 0);

    // Row 0 keeps the opening balance, so the totals can count it as invested money.
    EXPECT_EQ(s.WorkTable(4, 0), Cell{Cur("10000")});
    EXPECT_EQ(s.WorkTable(0, 1), Cell{Cur("50000")});
    EXPECT_EQ(s.WorkTable(1, 1), Cell{int16_t{1}});
    EXPECT_EQ(s.WorkTable(2, 1), Cell{4500.0});  // the first contribution is a double
    EXPECT_EQ(s.WorkTable(2, 2), Cell{Cur("4680")});
    EXPECT_EQ(s.WorkTable(1, 26), Cell{int16_t{25}});
    // WorkTable row 26 is the totals row. Its value repeats year 25's value, and it equals
    // contributions plus growth.
    EXPECT_EQ(s.WorkTable(4, 26), s.WorkTable(4, 25));
    EXPECT_EQ(CellToCurrency(s.WorkTable(2, 26)) + CellToCurrency(s.WorkTable(3, 26)),
              CellToCurrency(s.WorkTable(4, 26)));
}

TEST(ProjectPlan, GrowthIsTheInterestLessWhatInflationTook) {
    for (const char* inflation : {"0", "3"}) {
        SCOPED_TRACE(inflation);
        PlanProjection p = ProjectPlan(
            {Cur("10000"), Cur("50000"), Cur("5"), Cur("4"), Cur("4"), Cur("10"), Cur(inflation), 25});
        Currency interest;
        for (const PlanRow& r : p.rows) interest += r.interest;
        // With no inflation, growth is exactly the summed interest. With 3%, part of each year's
        // value is taken away, so growth ends up below the interest.
        if (std::string(inflation) == "0")
            EXPECT_EQ(p.totals.growth, interest);
        else
            EXPECT_LT(p.totals.growth, interest);
        EXPECT_EQ(p.totals.value, p.totals.invested + p.totals.growth);
    }
}

TEST(CalculatePlan, InflationReducesTheValueCarriedForward) {
    AppState s = PlanState(kPresets[1], "3", "2");
    CalcOutcome o = CalculatePlan(s, kPlanCaption);
    ASSERT_FALSE(o.message.has_value());
    // Each year's value is cut by 3% before it is carried forward. 15,950 × 0.97 = 15,471.50. Year
    // 2 earns 10% of 20,151.50 (2,015.15), and 22,166.65 × 0.97 = 21,501.65. Growth is 21,501.65 −
    // 19,180.
    ExpectRows(o, {
                      {2, {"1", "50,000.00", "4,500.00", "1,450.00", "15,471.50"}},
                      {3, {"2", "52,000.00", "4,680.00", "2,015.15", "21,501.65"}},
                      {5, {"Total:", "", "$19,180.00", "$2,321.65", "$21,501.65"}},
                  });
}

TEST(CalculatePlan, OpeningLineOnlyForABalanceAboveOne) {
    struct Case {
        const char* balance;
        std::optional<std::string> openingValue;
        int firstYearRow;
        int totalsRow;
    } cases[] = {
        {"0", std::nullopt, 1, 27},
        {"1", std::nullopt, 1, 27},
        {"1.01", "1.01", 2, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        AppState s = PlanState(c.balance);
        CalcOutcome o = CalculatePlan(s, kPlanCaption);
        if (c.openingValue) {
            EXPECT_EQ(GridText(o, 1, 4), c.openingValue);
            EXPECT_EQ(GridText(o, 1, 0), std::nullopt);
        }
        EXPECT_EQ(GridText(o, c.firstYearRow, 0), "1");
        EXPECT_EQ(GridText(o, c.totalsRow, 0), "Total:");
        // The totals line must be the last row written.
        EXPECT_EQ(*WrittenRows(o).rbegin(), c.totalsRow);
    }
}

TEST(CalculatePlan, YearCountsAtTheEdges) {
    struct Case {
        const char* years;
        int gridRows;
        int resultRows;
        int yearRows;  // year rows in the table: year 1 is always there
    } cases[] = {
        {"0", 25, 0, 1},      {"1", 25, 1, 1},    {"20", 25, 20, 20},
        {"21", 26, 21, 21},   {"50", 55, 50, 50}, {"20.5", 26, 20, 20},  // ties to even
        {"21.5", 26, 22, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        AppState s = PlanState(kPresets[1], kPresets[7], c.years);
        CalcOutcome o = CalculatePlan(s, kPlanCaption);
        ASSERT_FALSE(o.message.has_value());
        EXPECT_EQ(o.gridRows, c.gridRows);
        EXPECT_EQ(s.ResultRows, c.resultRows);
        // The opening line, the year rows, then the totals line after an empty row.
        EXPECT_EQ(WrittenRows(o).size(), static_cast<size_t>(c.yearRows + 2));
        // The opening line is row 1 and the years follow it, then one empty row, so the totals
        // land on row yearRows + 3.
        EXPECT_EQ(GridText(o, c.yearRows + 3, 0), "Total:");
        EXPECT_EQ(s.WorkTable(1, c.yearRows + 1), Cell{static_cast<int16_t>(c.yearRows)});
        // The totals row must stay inside the grid, leaving at least one spare row after it.
        EXPECT_LE(c.yearRows + 3, *o.gridRows - 1);
    }
}

TEST(CalculatePlan, RefusalsKeepTheResizedGridEmpty) {
    struct Case {
        const char* years;
        std::optional<int> gridRows;
        Message message;
    } cases[] = {
        {"51", 56, {"Wrong entry, 50 Years limit.", "401(k) Investment Growth Calculations"}},
        {"50.6", 56, {"Wrong entry, 50 Years limit.", "401(k) Investment Growth Calculations"}},
        {"1000", 1005, {"Wrong entry, 50 Years limit.", "401(k) Investment Growth Calculations"}},
        // A row count the grid cannot hold is a run-time error before the limit is checked.
        {"40000", std::nullopt, {"Wrong entry, try again", "Help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        AppState s = PlanState(kPresets[1], kPresets[7], c.years);
        CalcOutcome o = CalculatePlan(s, kPlanCaption);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.gridRows, c.gridRows);
        EXPECT_TRUE(o.clearGrid);
        EXPECT_TRUE(o.writes.empty());
        EXPECT_EQ(s.ResultRows, 0);
        // A refusal stores no opening balance, so WorkTable row 0 stays empty.
        EXPECT_TRUE(IsEmpty(s.WorkTable(4, 0)));
    }
}

TEST(CalculatePlan, OverflowIsAWrongEntry) {
    AppState s = PlanState("900000000000000");
    CalcOutcome o = CalculatePlan(s, kPlanCaption);
    EXPECT_EQ(o.message, (Message{"Wrong entry, try again", "Help"}));
    // On overflow the grid has already been resized for the 25 preset years, but nothing is
    // written and no results are kept.
    EXPECT_EQ(o.gridRows, 30);
    EXPECT_TRUE(o.writes.empty());
    EXPECT_EQ(s.ResultRows, 0);
}

}  // namespace
}  // namespace qv
