#include "core/growth/compound_report.h"

#include <string>

namespace qv {

namespace {

const std::string kHeading1 =
    "Term in          Cost of         Current or      Compounded at   Total Rate(%)";
const std::string kHeading2 =
    " Years        Investment       Future Value     Annual Rate(%)     over Period";
const std::string kRule(78, '_');

}  // namespace

ReportStatus PrintCompoundReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    return RunReport(printer, ask, state.ResultRows != 0, kNoDataComparisons, [&] {
        AppState& s = state;
        PrintDevice& p = printer;
        SetupPrinter(p, s);
        PrintEmptyLines(p, 1);
        Print(p, {{27, "Annual Compounding Comparisons"}});
        PrintEmptyLines(p, 2);
        Print(p, {{2, kHeading1}});
        Print(p, {{2, kHeading2}});
        Print(p, {{2, kRule}});
        Print(p, {{1, s.ReportTitles[1]}});
        if (!s.ReportTitles[2].empty()) {
            p.NewPage();
            SetupPrinter(p, s);
            PrintEmptyLines(p, 3);
            Print(p, {{1, s.ReportTitles[2]}});
        }
        EndPrintout(p);
    });
}

}  // namespace qv
