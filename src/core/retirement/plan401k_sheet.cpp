#include "core/retirement/plan401k_sheet.h"

namespace qv {

namespace {
constexpr int kRows = 25;
}  // namespace

void CreatePlanTables(AppState& s) {
    s.WorkTable.Redim(5, 101);
    s.InputValues.Redim(SlotIndex(PlanInput::Years));
    s.ReportTitles.Redim(3);
    s.LoopIndex = kRows;
}

const GridLayout& PlanGrid() {
    constexpr int w = kGridColWidth;
    static const GridLayout layout{{{"Year Number", w + 150, Align::Centre},
                                    {"  Annual    Salary", w + 750, Align::Right},
                                    {" Combined Contributions", w + 750, Align::Right},
                                    {" Interest/Growth Compounded", w + 1000, Align::Right},
                                    {"      Current        Value", w + 1000, Align::Right}},
                                   kRows,
                                   500};
    return layout;
}

}  // namespace qv
