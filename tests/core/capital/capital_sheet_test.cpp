// The capital sheet against its calculation.
#include "core/capital/capital_sheet.h"

#include <gtest/gtest.h>

#include "core/capital/capital_requirement.h"
#include "support/sheet_test_util.h"

namespace qv {
namespace {

// Each term of 1, 25 and 100 years starts from a fresh AppState, so no inputs or results from an
// earlier term carry into the next.
TEST(CapitalSheet, FillsTheGrid) {
    for (int years : {1, 25, 100}) {
        AppState s;
        CreateCapitalTables(s);
        Input(s, CapitalInput::Capital) = Currency::Units(100000);
        Input(s, CapitalInput::Rate) = Currency::Units(20);
        Input(s, CapitalInput::Years) = Currency::Units(years);
        // The layout check is given all of the grid's rows for every term.
        int rows = CapitalGrid().rows;
        EXPECT_TRUE(test::FillsLayout(CapitalCalculate(s, "c"), CapitalGrid(), rows)) << years;
    }
}

}  // namespace
}  // namespace qv
