// The planner's and the finder's sheets against their calculations, up to the entry limits.
#include "core/growth/growth_sheet.h"

#include <gtest/gtest.h>

#include "core/growth/compound_growth.h"
#include "core/growth/compound_sheet.h"
#include "core/growth/growth_projection.h"
#include "support/sheet_test_util.h"

namespace qv {
namespace {

// Fixes every planner input except the year count, so the tests can change how many rows are
// produced while keeping the same money figures.
void PlannerInputs(AppState& s, int years) {
    Input(s, GrowthInput::LumpSum) = Currency::Units(10000);
    Input(s, GrowthInput::Annual) = Currency::Units(1000);
    Input(s, GrowthInput::Rate) = Currency::Units(20);
    Input(s, GrowthInput::Years) = Currency::Units(years);
    Input(s, GrowthInput::Inflation) = Currency::Units(3);
    Input(s, GrowthInput::Increase) = Currency::Units(4);
}

// Runs the planner at 1, 25 and 50 years, which are the smallest, a middle and the largest year
// entries. Each result must fill the grid laid out for the current mode, and the streamed year
// count names the case that fails.
TEST(GrowthSheet, PlanningFillsItsGrid) {
    for (int years : {1, 25, 50}) {
        AppState s;
        s.AppMode = kGrowthPlanning;
        CreateGrowthTables(s);
        PlannerInputs(s, years);
        int rows = GrowthGrid(s.AppMode).rows;
        int16_t comparisons = 0;
        EXPECT_TRUE(test::FillsLayout(GrowthCalculate(s, comparisons, "c"), GrowthGrid(s.AppMode), rows))
            << years;
    }
}

TEST(GrowthSheet, EveryComparisonFitsItsGrid) {
    AppState s;
    s.AppMode = kGrowthComparisons;
    CreateGrowthTables(s);
    PlannerInputs(s, 10);
    int rows = GrowthGrid(s.AppMode).rows;
    int16_t comparisons = 0;
    // The loop keeps calling GrowthCalculate until it returns a message, which marks the
    // comparison limit. Every outcome before that point must fit the grid.
    CalcOutcome o;
    while (!(o = GrowthCalculate(s, comparisons, "c")).message)
        ASSERT_TRUE(test::FillsLayout(o, GrowthGrid(s.AppMode), rows)) << comparisons;
    // After the loop ends, the counter the calls advanced has reached 22.
    EXPECT_EQ(comparisons, 22);
}

TEST(CompoundSheet, EveryEntryFitsItsGrid) {
    AppState s;
    CreateCompoundTables(s);
    Input(s, CompoundInput::Cost) = Currency::Units(1000);
    Input(s, CompoundInput::Value) = Currency::Units(2000);
    Input(s, CompoundInput::Years) = Currency::Units(10);
    int rows = CompoundGrid().rows;
    float gridRow = 0;
    CalcOutcome o;
    // This is the same loop for the finder: each call moves gridRow on, and the first message ends
    // the entries.
    while (!(o = CompoundCalculate(s, gridRow, "name", "c")).message)
        ASSERT_TRUE(test::FillsLayout(o, CompoundGrid(), rows)) << gridRow;
    // The finder stops after 22 result rows, matching the planner's 22 comparisons.
    EXPECT_EQ(s.ResultRows, 22);
}

}  // namespace
}  // namespace qv
