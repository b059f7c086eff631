#include "core/capital/capital_report.h"

#include <string>

#include "core/base/format.h"
#include "core/base/numbers.h"

namespace qv {

namespace {

const std::string kHeading = "Year        Annual Investment      Interest/Growth         Current Value";
const std::string kRule(72, '_');

void PrintCapital(AppState& s, PrintDevice& p) {
    const std::string& sym = s.CurrencySymbol;
    const auto& in = s.InputValues;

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
    PrintYearTable(p, s, ToInt16(in[3]), 15, kHeading, kRule);
    EndPrintout(p);
}

}  // namespace

ReportStatus PrintCapitalReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    return RunReport(printer, ask, state.ResultRows != 0, kNoDataCalculate,
                     [&] { PrintCapital(state, printer); });
}

}  // namespace qv
