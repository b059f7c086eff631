// A calculator's sheet: its named input slots in InputValues and the layout of its result grid,
// one definition read by the window, the command line and the report.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/numbers.h"

namespace qv {

// Width of a grid column before a layout widens it, in twips: small enough that the widest
// layout (eight comparison columns) fits beside the vertical scroll bar.
inline constexpr int kGridColWidth = 540;

// The grid's alignment codes.
enum class Align { Left = 0, Right = 1, Centre = 2 };

struct GridColumn {
    std::string heading;
    int widthTwips;
    Align align;  // of the data cells; the headings are centred
};

struct GridLayout {
    std::vector<GridColumn> columns;
    int rows;          // the heading row included
    int headingTwips;  // height of the heading row
};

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
