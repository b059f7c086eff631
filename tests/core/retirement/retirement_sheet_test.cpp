// The income and 401(k) sheets against their calculations.
#include <gtest/gtest.h>

#include "core/retirement/income_sheet.h"
#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/retirement_income.h"
#include "support/sheet_test_util.h"

namespace qv {
namespace {

// Each case pairs an income mode with a withdrawal and a year count, and the fixed-mode cases pass
// 0 years. A fresh AppState for each case keeps one case's inputs out of the next.
TEST(IncomeSheet, BothChoicesFillTheGrid) {
    struct Case {
        int16_t mode;
        int withdrawal, years;
    } const cases[] = {{kIncomePercentage, 8, 20},
                       {kIncomePercentage, 8, 50},
                       {kIncomeFixed, 1000, 0},
                       {kIncomeFixed, 700, 0}};
    for (const Case& c : cases) {
        AppState s;
        // The tables are created first, and the four inputs below are then written through Input
        // into this state.
        CreateIncomeTables(s);
        s.AppMode = c.mode;
        Input(s, IncomeInput::Capital) = Currency::Units(100000);
        Input(s, IncomeInput::Rate) = Currency::Units(10);
        Input(s, IncomeInput::Withdrawal) = Currency::Units(c.withdrawal);
        Input(s, IncomeInput::Years) = Currency::Units(c.years);
        // The grid's own row count is passed as the number of rows the result must fill, so
        // FillsLayout checks the result against the whole layout. The streamed withdrawal names
        // the failing case.
        int rows = IncomeGrid().rows;
        EXPECT_TRUE(test::FillsLayout(CalculateIncome(s, kIncomeCaption), IncomeGrid(), rows))
            << c.withdrawal;
    }
}

TEST(PlanSheet, FillsTheGrid) {
    // A one-year, a 25-year and a 50-year plan are run, and the other seven inputs stay the same
    // each time.
    for (int years : {1, 25, 50}) {
        AppState s;
        CreatePlanTables(s);
        const std::pair<PlanInput, int> inputs[] = {{PlanInput::Balance, 10000},  {PlanInput::Salary, 50000},
                                                    {PlanInput::Contribution, 5}, {PlanInput::Company, 4},
                                                    {PlanInput::Raise, 4},        {PlanInput::Return, 10},
                                                    {PlanInput::Inflation, 3},    {PlanInput::Years, years}};
        // Each pair writes one plan input as whole units, for example Balance as 10000.00.
        for (auto [slot, units] : inputs) Input(s, slot) = Currency::Units(units);
        int rows = PlanGrid().rows;
        EXPECT_TRUE(test::FillsLayout(CalculatePlan(s, kPlanCaption), PlanGrid(), rows)) << years;
    }
}

}  // namespace
}  // namespace qv
