/*
 * Sets up the compound finder's tables and grid. CreateCompoundTables sizes the input slots up to
 * Years and the two comparison tables. CompoundGrid builds its six-column layout on first call and
 * returns that same object from then on.
 */
#include "core/growth/compound_sheet.h"

namespace qv {

namespace {
constexpr int kRows = 24;
}  // namespace

void CreateCompoundTables(AppState& s) {
    CreateSheetTables(s, {.lastSlot = SlotIndex(CompoundInput::Years), .gridRows = kRows});
    // CompoundCalculate writes index 5 of CompareValues and index 0 of CompareNames for entries
    // numbered 1 up to 22.
    s.CompareValues.Redim(6, 28);
    s.CompareNames.Redim(1, 28);
}

const GridLayout& CompoundGrid() {
    // A function-local static, built once on first use; its column order matches the writes in
    // CompoundCalculate.
    static const GridLayout layout =
        WidenedGrid(kRows, {{"     Name of      Investment", 1570, Align::Centre},
                            {"Term in Years", 200, Align::Centre, ColumnFigure::Whole},
                            {"   Cost of     Investment", 750, Align::Right},
                            {"  Current or    Future Value", 750, Align::Right},
                            {"Annual Compound", 400, Align::Right, ColumnFigure::Fraction, 3},
                            {"Total Gain/Loss", 400, Align::Right, ColumnFigure::Fraction}});
    return layout;
}

}  // namespace qv
