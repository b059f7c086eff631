// A calculation against its sheet's grid layout.
#pragma once

#include <gtest/gtest.h>

#include <set>

#include "core/base/calc_outcome.h"
#include "core/base/sheet.h"

namespace qv::test {

// The calculation writes into every column of the layout and nowhere else, and only into rows
// the grid has (`rows`: the row count before the calculation; it follows the outcome's own).
inline ::testing::AssertionResult FillsLayout(const CalcOutcome& o, const GridLayout& layout, int& rows) {
    if (o.message) return ::testing::AssertionFailure() << "refused: " << o.message->text;
    rows = o.gridRows.value_or(rows);
    std::set<int> cols;
    for (const GridWrite& w : o.writes) {
        if (w.row < 1 || w.row >= rows)
            return ::testing::AssertionFailure() << "row " << w.row << " outside a grid of " << rows;
        cols.insert(w.col);
    }
    const int n = static_cast<int>(layout.columns.size());
    if (cols.empty() || *cols.begin() != 0 || *cols.rbegin() != n - 1 || static_cast<int>(cols.size()) != n)
        return ::testing::AssertionFailure() << "columns written do not match the " << n << " of the layout";
    for (const GridColumn& c : layout.columns)
        if (c.heading.empty() || c.widthTwips <= 0)
            return ::testing::AssertionFailure() << "column \"" << c.heading << "\" has no heading or width";
    return ::testing::AssertionSuccess();
}

}  // namespace qv::test
