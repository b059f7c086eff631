#include "core/growth/growth_sheet.h"

namespace qv {

namespace {
constexpr int kPlanningRows = 25;
}  // namespace

void CreateGrowthTables(AppState& s) {
    s.WorkTable.Redim(5, 101);
    s.CompareNames.Redim(1, 24);
    s.CompareValues.Redim(5, 24);
    s.InputValues.Redim(SlotIndex(GrowthInput::Deposit));
    s.ReportTitles.Redim(3);
    s.LoopIndex = kPlanningRows;
}

const GridLayout& GrowthGrid(int16_t appMode) {
    constexpr int w = kGridColWidth;
    static const GridLayout planning{{{" Year Number", w + 300, Align::Centre},
                                      {"     Annual       Investment", w + 1400, Align::Right},
                                      {" Interest/Growth  Compounded", w + 1400, Align::Right},
                                      {"        Current          Value", w + 1510, Align::Right}},
                                     kPlanningRows,
                                     500};
    static const GridLayout comparisons{{{"End Year", w - 80, Align::Centre},
                                         {"Lump Sum Investment", w + 410, Align::Right},
                                         {"Annual Investment", w + 400, Align::Right},
                                         {"Interest/ Growth", w + 225, Align::Right},
                                         {"Increase Rate", w + 225, Align::Right},
                                         {"Inflation Rate", w + 225, Align::Right},
                                         {"Total Invested", w + 500, Align::Right},
                                         {"Current  Value", w + 660, Align::Right}},
                                        23,
                                        510};
    return appMode == kGrowthComparisons ? comparisons : planning;
}

}  // namespace qv
