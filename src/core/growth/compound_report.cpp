#include "core/growth/compound_report.h"

#include <string>
#include <vector>

namespace qv {

namespace {

// The entry rows as CompoundReportRecord lays them out (each column with the blanks before it),
// and the headings over them.
const std::vector<TableColumn> kColumns{{1, 5}, {6, 20}, {26, 19}, {45, 19}, {64, 16}};
const std::vector<std::string> kHeading1{"Term in", "          Cost of", "         Current or",
                                         "      Compounded at", "   Total Rate(%)"};
const std::vector<std::string> kHeading2{" Years", "        Investment", "       Future Value",
                                         "     Annual Rate(%)", "     over Period"};
const std::string kRule(78, '_');

}  // namespace

ReportStatus PrintCompoundReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    return RunReport(printer, ask, state.ResultRows != 0, kNoDataComparisons, [&] {
        AppState& s = state;
        PrintDevice& p = printer;
        StartReport(p, s, 27, "Annual Compounding Comparisons");
        // Each page's columns are as wide as its widest figures.
        std::vector<int> shifts = BlockShifts(kColumns, s.ReportTitles[1], s.CurrencySymbol);
        Print(p, {{2, ShiftedHeading(kHeading1, shifts)}});
        Print(p, {{2, ShiftedHeading(kHeading2, shifts)}});
        Print(p, {{2, ShiftedRule(kRule, shifts)}});
        Print(p, {{1, LayOutBlock(kColumns, shifts, s.ReportTitles[1], s.CurrencySymbol)}});
        if (!s.ReportTitles[2].empty()) {
            p.NewPage();
            SetupPrinter(p, s);
            PrintEmptyLines(p, 3);
            shifts = BlockShifts(kColumns, s.ReportTitles[2], s.CurrencySymbol);
            Print(p, {{1, LayOutBlock(kColumns, shifts, s.ReportTitles[2], s.CurrencySymbol)}});
        }
        EndPrintout(p);
    });
}

}  // namespace qv
