/*
 * Prints the planner's report through RunReport, choosing the layout by AppMode. The planning
 * layout prints the six inputs, labelled from GrowthDescription, and then a year table of
 * ResultRows rows. The comparisons layout lays out the record text that GrowthCalculate collected
 * in ReportTitles[1] and [2], putting the second block on its own page, and then empties every
 * ReportTitles entry.
 */
#include "core/growth/growth_report.h"

#include <string>
#include <vector>

#include "core/base/format.h"
#include "core/base/numbers.h"
#include "core/growth/growth_description.h"
#include "core/growth/growth_sheet.h"

namespace qv {

namespace {

const std::vector<std::string> kPlanningHeading{"Year", "        Annual Investment", "      Interest/Growth",
                                                "         Current Value"};
const std::string kPlanningRule(72, '_');
// The comparison rows as GrowthComparisonRecord lays them out, and the headings over them.
const std::vector<TableColumn> kComparisonColumns{{1, 3},  {4, 12}, {16, 12}, {28, 8},
                                                  {36, 8}, {44, 8}, {52, 13}, {65, 14}};
const std::vector<std::string> kComparisonHeading1{"Year",    " Lump Sum",    "   Annual", "     Interest",
                                                   " Salary", "   Inflation", "   Total",  "       Current"};
const std::vector<std::string> kComparisonHeading2{
    "End", "  Investment", " Investment", " /Growth", "  Increase", " Rate(%)", "     Invested", "    Value"};
const std::string kComparisonRule(77, '_');

void PrintComparisons(AppState& s, PrintDevice& p) {
    StartReport(p, s, 30, "Investment Growth Comparisons");
    // Each page's columns are as wide as its widest figures.
    std::vector<int> shifts = BlockShifts(kComparisonColumns, s.ReportTitles[1], "");
    Print(p, {{2, ShiftedHeading(kComparisonHeading1, shifts)}});
    Print(p, {{2, ShiftedHeading(kComparisonHeading2, shifts)}});
    Print(p, {{2, ShiftedRule(kComparisonRule, shifts)}});
    PrintEmptyLines(p, 1);
    Print(p, {{1, LayOutBlock(kComparisonColumns, shifts, s.ReportTitles[1], "")}});
    // A second block exists only once a 16th comparison has been recorded.
    if (!s.ReportTitles[2].empty()) {
        p.NewPage();
        SetupPrinter(p, s);
        PrintEmptyLines(p, 2);
        shifts = BlockShifts(kComparisonColumns, s.ReportTitles[2], "");
        Print(p, {{2, ShiftedRule(kComparisonRule, shifts)}});
        PrintEmptyLines(p, 1);
        Print(p, {{1, LayOutBlock(kComparisonColumns, shifts, s.ReportTitles[2], "")}});
    }
    // Printed comparisons are not printed again.
    for (int i = 0; i <= s.ReportTitles.Last(); ++i) s.ReportTitles[i].clear();
    EndPrintout(p);
}

void PrintPlanning(AppState& s, PrintDevice& p) {
    const std::string& sym = s.CurrencySymbol;
    auto in = [&](GrowthInput slot) { return Input(s, slot); };
    // The sign stands after the field, outside its width.
    auto rate = [&](GrowthInput slot) { return Format(in(slot), "###.00"); };

    StartReport(p, s, 25, "Investment Growth Calculation");
    const struct {
        GrowthInput slot;
        std::string value;
        const char* after = "";
    } summary[] = {
        {GrowthInput::LumpSum, sym + Format(in(GrowthInput::LumpSum), "##,,###.00")},
        {GrowthInput::Annual, sym + Format(in(GrowthInput::Annual), "##,,###.00")},
        {GrowthInput::Increase, rate(GrowthInput::Increase), "%"},
        {GrowthInput::Rate, rate(GrowthInput::Rate), "%"},
        {GrowthInput::Years, Format(in(GrowthInput::Years), "###")},
        {GrowthInput::Inflation, rate(GrowthInput::Inflation), "%"},
    };
    // The label goes at column 2 and the value in a 14-wide field at column 52, followed by its
    // percent sign if any; an empty line follows each input.
    for (const auto& line : summary) {
        Print(p,
              {{2, GrowthDescription().Input(line.slot).reportLabel}, {52, line.value, 14}, {0, line.after}});
        PrintEmptyLines(p, 1);
    }
    PrintEmptyLines(p, 1);
    // ResultRows is the year count that GrowthCalculate stored, so the table prints exactly those
    // years.
    PrintYearTable(p, s, s.ResultRows, 22, kPlanningHeading, kPlanningRule);
    EndPrintout(p);
}

}  // namespace

ReportStatus PrintGrowthReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    // With no calculated rows the report is not printed, and kNoDataCalculate is passed on
    // instead.
    return RunReport(printer, ask, state.ResultRows != 0, kNoDataCalculate, [&] {
        if (state.AppMode == kGrowthComparisons)
            PrintComparisons(state, printer);
        else
            PrintPlanning(state, printer);
    });
}

}  // namespace qv
