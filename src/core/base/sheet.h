// A calculator's sheet: its named input slots in InputValues and the layout of its result grid,
// one definition read by the window, the command line and the report.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/numbers.h"

namespace qv {

// Width of a grid column before a layout widens it, in twips: small enough that the widest
// layout (eight comparison columns) fits beside the vertical scroll bar.
inline constexpr int kGridColWidth = 540;

// The grid's alignment codes.
enum class Align { Left = 0, Right = 1, Centre = 2 };

// What a column's figures are, for the exports that write them as the grid shows them: money
// in cents, a whole number, a percent figure or a fraction shown as a percent (0.035 is 3.5 %).
enum class ColumnFigure { Money, Whole, Percent, Fraction };

struct GridColumn {
    std::string heading;
    int widthTwips;
    Align align;  // of the data cells; the headings are centred
    ColumnFigure figure = ColumnFigure::Money;
    int percentDecimals = 2;  // the decimals the grid shows of a percent
};

struct GridLayout {
    std::vector<GridColumn> columns;
    int rows;          // the heading row included
    int headingTwips;  // height of the heading row
};

// A calculator grid: each column kGridColWidth plus its own extra twips.
inline GridLayout WidenedGrid(int rows, std::vector<GridColumn> columns, int headingTwips = 500) {
    for (GridColumn& c : columns) c.widthTwips += kGridColWidth;
    return {std::move(columns), rows, headingTwips};
}

// A calculator window's tables at load: the work table's columns and rows, the input slots up to
// the last one, the report titles where it prints them, and the grid's row counter.
// The calculator grids' rows, the heading row included.
inline constexpr int kSheetGridRows = 25;
struct SheetTables {
    int lastColumn = 5;
    int lastRow = 101;
    int lastSlot;
    bool reportTitles = true;
    int gridRows = kSheetGridRows;
};
inline void CreateSheetTables(AppState& s, const SheetTables& t) {
    s.WorkTable.Redim(t.lastColumn, t.lastRow);
    s.InputValues.Redim(t.lastSlot);
    if (t.reportTitles) s.ReportTitles.Redim(3);
    s.LoopIndex = static_cast<int16_t>(t.gridRows);
}

// A slot of an input enum is its index in InputValues.
template <typename Slot>
constexpr int SlotIndex(Slot slot) {
    static_assert(std::is_enum_v<Slot>, "an input slot is an enum");
    return static_cast<int>(slot);
}
template <typename Slot>
Currency& Input(AppState& s, Slot slot) {
    return s.InputValues[SlotIndex(slot)];
}
template <typename Slot>
const Currency& Input(const AppState& s, Slot slot) {
    return s.InputValues[SlotIndex(slot)];
}

}  // namespace qv
