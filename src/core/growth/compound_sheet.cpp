#include "core/growth/compound_sheet.h"

namespace qv {

namespace {
constexpr int kRows = 24;
}  // namespace

void CreateCompoundTables(AppState& s) {
    s.WorkTable.Redim(5, 101);
    s.CompareValues.Redim(6, 28);
    s.CompareNames.Redim(1, 28);
    s.InputValues.Redim(SlotIndex(CompoundInput::Years));
    s.ReportTitles.Redim(3);
    s.LoopIndex = kRows;
}

const GridLayout& CompoundGrid() {
    constexpr int w = kGridColWidth;
    static const GridLayout layout{{{"     Name of      Investment", w + 1570, Align::Centre},
                                    {"Term in Years", w + 200, Align::Centre},
                                    {"   Cost of     Investment", w + 750, Align::Right},
                                    {"  Current or    Future Value", w + 750, Align::Right},
                                    {"Annual Compound", w + 400, Align::Right},
                                    {"Total Gain/Loss", w + 400, Align::Right}},
                                   kRows,
                                   500};
    return layout;
}

}  // namespace qv
