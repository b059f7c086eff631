/*
 * Sizes the retirement income sheet's tables and builds its four-column grid layout from the
 * shared sheet row count.
 */
#include "core/retirement/income_sheet.h"

namespace qv {

void CreateIncomeTables(AppState& s) {
    // Room for 360 monthly rows; one input slot to spare.
    CreateSheetTables(s, {.lastRow = 362, .lastSlot = SlotIndex(IncomeInput::Years) + 1});
}

const GridLayout& IncomeGrid() {
    // Built on the first call and kept for the program's life, so every caller gets the same
    // layout object.
    static const GridLayout layout =
        WidenedGrid(kSheetGridRows, {{" Year Number", 300, Align::Centre, ColumnFigure::Whole},
                                     {"   Interest/Growth    Compounded", 1350, Align::Right},
                                     {"   Annual Income     Withdrawn", 1410, Align::Right},
                                     {"       Current         Value", 1450, Align::Right}});
    return layout;
}

}  // namespace qv
