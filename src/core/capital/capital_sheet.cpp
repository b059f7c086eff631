/*
 * Sets up the capital window's sheet: the tables made at load, with input slots up to Years, and
 * the four-column grid layout of its results.
 */
#include "core/capital/capital_sheet.h"

namespace qv {

void CreateCapitalTables(AppState& s) {
    CreateSheetTables(s, {.lastSlot = SlotIndex(CapitalInput::Years), .reportTitles = false});
}

const GridLayout& CapitalGrid() {
    // A function-local static, built on the first call; every later call returns the same object.
    static const GridLayout layout =
        WidenedGrid(kSheetGridRows, {{"Year Number", 365, Align::Centre, ColumnFigure::Whole},
                                     {"     Annual       Investment", 1400, Align::Right},
                                     {"Interest/Growth Compounded", 1400, Align::Right},
                                     {"        Current           Value", 1450, Align::Right}});
    return layout;
}

}  // namespace qv
