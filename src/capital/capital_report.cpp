/*
 * Prints the capital requirement report. A header shows the three inputs: target capital, growth
 * rate and years. One row follows per year, from work table columns 1 to 4, and a totals row is
 * read from row n + 1. PrintCapitalReport hands the printing to RunReport along with whether a
 * calculation left result rows.
 */
#include "capital/capital_report.h"

#include <string>

#include "shell/format.h"
#include "shell/numbers.h"

namespace qv {

namespace {

const std::string kHeading = "Year        Annual Investment      Interest/Growth         Current Value";
const std::string kRule(72, '_');
const std::string kMoney = "####,,###.00";

void PrintCapital(AppState& s, PrintDevice& p) {
    const std::string& sym = s.CurrencySymbol;
    const auto& in = s.InputValues;
    const auto& wt = s.WorkTable;

    SetupPrinter(p, s);
    PrintEmptyLines(p, 1);
    Print(p, {{22, "Amount of Annual Investment Required"}});
    PrintEmptyLines(p, 2);
    Print(p, {{2, "Amount of Capital I want on Retirement."},
              {52, RightJustify(sym + Format(in[1], "##,,###.00"), 14)}});
    PrintEmptyLines(p, 1);
    Print(p, {{2, "Annual Interest/Growth Rate(%)."},
              {53, RightJustify(Format(DivDbl(in[2].ToDouble(), 100), "###.00%"), 14)}});
    PrintEmptyLines(p, 1);
    Print(p, {{2, "At the end of how many Years."}, {52, RightJustify(Format(in[3], "###"), 14)}});
    PrintEmptyLines(p, 2);
    Print(p, {{2, kHeading}});
    Print(p, {{2, kRule}});
    PrintEmptyLines(p, 1);

    // Input 3 is the year count n; rows 1 to n hold the years and row n + 1 holds the totals
    // printed after the rule.
    const int n = ToInt16(in[3]);
    // Passed by reference to CountRowAndBreak on each row, together with the heading and rule, so
    // the page count carries across the loop.
    int counter = 15;
    for (int i = 1; i <= n; ++i) {
        Print(p, {{2, RightJustify(FormatReportCell(wt(1, i), "###"), 3)},
                  {17, RightJustify(FormatReportCell(wt(2, i), kMoney), 14)},
                  {39, RightJustify(FormatReportCell(wt(3, i), kMoney), 13)},
                  {61, RightJustify(FormatReportCell(wt(4, i), kMoney), 13)}});
        CountRowAndBreak(p, s, counter, kHeading, kRule);
    }
    Print(p, {{2, kRule}});
    PrintEmptyLines(p, 1);
    Print(p, {{2, "Total:"},
              {17, RightJustify(sym + FormatReportCell(wt(2, n + 1), kMoney), 14)},
              {39, RightJustify(sym + FormatReportCell(wt(3, n + 1), kMoney), 13)},
              {61, RightJustify(sym + FormatReportCell(wt(4, n + 1), kMoney), 13)}});
    EndPrintout(p);
}

}  // namespace

ReportStatus PrintCapitalReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    // Passes whether ResultRows is nonzero and kNoDataCalculate to RunReport; the printing waits
    // in a lambda that RunReport may call.
    return RunReport(printer, ask, state.ResultRows != 0, kNoDataCalculate,
                     [&] { PrintCapital(state, printer); });
}

}  // namespace qv
