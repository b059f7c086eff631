/*
 * Sets up the planner's tables when its window loads and picks the grid layout for each mode.
 */
#include "core/growth/growth_sheet.h"

namespace qv {

void CreateGrowthTables(AppState& s) {
    // The slots run up to Deposit, so the deposit dialog's two entries get storage as well.
    CreateSheetTables(s, {.lastSlot = SlotIndex(GrowthInput::Deposit)});
    // GrowthCalculate writes CompareNames(0, k) and CompareValues(5, k) for k up to 22, which
    // stays within these bounds.
    s.CompareNames.Redim(1, 24);
    s.CompareValues.Redim(5, 24);
}

const GridLayout& GrowthGrid(int16_t appMode) {
    // Both layouts are built once, on the first call. The comparisons grid has 23 rows: row 0 and
    // the 22 comparison rows.
    static const GridLayout planning =
        WidenedGrid(kSheetGridRows, {{" Year Number", 300, Align::Centre, ColumnFigure::Whole},
                                     {"     Annual       Investment", 1400, Align::Right},
                                     {" Interest/Growth  Compounded", 1400, Align::Right},
                                     {"        Current          Value", 1510, Align::Right}});
    static const GridLayout comparisons =
        WidenedGrid(23,
                    {{"End Year", -80, Align::Centre, ColumnFigure::Whole},
                     {"Lump Sum Investment", 410, Align::Right},
                     {"Annual Investment", 400, Align::Right},
                     {"Interest/ Growth", 225, Align::Right, ColumnFigure::Percent},
                     {"Increase Rate", 225, Align::Right, ColumnFigure::Percent},
                     {"Inflation Rate", 225, Align::Right, ColumnFigure::Percent},
                     {"Total Invested", 500, Align::Right},
                     {"Current  Value", 660, Align::Right}},
                    510);
    // Any mode other than comparisons gets the planning layout.
    return appMode == kGrowthComparisons ? comparisons : planning;
}

}  // namespace qv
