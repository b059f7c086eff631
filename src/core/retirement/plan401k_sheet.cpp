/*
 * Creates the 401(k) sheet's tables up to the Years slot and resets the plan rules on each load.
 * It also builds the five-column grid layout used by the window.
 */
#include "core/retirement/plan401k_sheet.h"

namespace qv {

void CreatePlanTables(AppState& s) {
    CreateSheetTables(s, {.lastSlot = SlotIndex(PlanInput::Years)});
    // Each visit starts from the old formula.
    s.PlanRules.clear();
}

const GridLayout& PlanGrid() {
    // Built on the first call and shared by every later caller.
    static const GridLayout layout =
        WidenedGrid(kSheetGridRows, {{"Year Number", 150, Align::Centre, ColumnFigure::Whole},
                                     {"  Annual    Salary", 750, Align::Right},
                                     {" Combined Contributions", 750, Align::Right},
                                     {" Interest/Growth Compounded", 1000, Align::Right},
                                     {"      Current        Value", 1000, Align::Right}});
    return layout;
}

}  // namespace qv
