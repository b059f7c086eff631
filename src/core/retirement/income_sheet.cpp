#include "core/retirement/income_sheet.h"

namespace qv {

namespace {
constexpr int kRows = 25;
}  // namespace

void CreateIncomeTables(AppState& s) {
    // Room for 360 monthly rows; one input slot to spare.
    s.WorkTable.Redim(5, 362);
    s.InputValues.Redim(SlotIndex(IncomeInput::Years) + 1);
    s.ReportTitles.Redim(3);
    s.LoopIndex = kRows;
}

const GridLayout& IncomeGrid() {
    constexpr int w = kGridColWidth;
    static const GridLayout layout{{{" Year Number", w + 300, Align::Centre},
                                    {"   Interest/Growth    Compounded", w + 1350, Align::Right},
                                    {"   Annual Income     Withdrawn", w + 1410, Align::Right},
                                    {"       Current         Value", w + 1450, Align::Right}},
                                   kRows,
                                   500};
    return layout;
}

}  // namespace qv
