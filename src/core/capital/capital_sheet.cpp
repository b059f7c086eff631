#include "core/capital/capital_sheet.h"

namespace qv {

namespace {
constexpr int kRows = 25;
}  // namespace

void CreateCapitalTables(AppState& s) {
    s.WorkTable.Redim(5, 101);
    s.InputValues.Redim(SlotIndex(CapitalInput::Years));
    s.LoopIndex = kRows;
}

const GridLayout& CapitalGrid() {
    constexpr int w = kGridColWidth;
    static const GridLayout layout{{{"Year Number", w + 365, Align::Centre},
                                    {"     Annual       Investment", w + 1400, Align::Right},
                                    {"Interest/Growth Compounded", w + 1400, Align::Right},
                                    {"        Current           Value", w + 1450, Align::Right}},
                                   kRows,
                                   500};
    return layout;
}

}  // namespace qv
