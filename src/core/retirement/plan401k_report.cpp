#include "core/retirement/plan401k_report.h"

#include <string>

#include "core/base/format.h"
#include "core/base/numbers.h"
#include "core/retirement/plan401k_sheet.h"

namespace qv {

namespace {

const std::string kHeading = " Year   Annual Salary   Contributions   Interest/Growth    Current Value";
const std::string kRule = " " + std::string(71, '_');
const std::string kMoney = "####,,###.00";

void Print401k(AppState& s, PrintDevice& p) {
    const std::string& sym = s.CurrencySymbol;
    auto in = [&](PlanInput slot) { return Input(s, slot); };
    const auto& wt = s.WorkTable;
    auto rate = [&](PlanInput slot) { return RightJustify(Format(in(slot), "###.00") + "%", 14); };

    SetupPrinter(p, s);
    PrintEmptyLines(p, 1);
    Print(p, {{25, "Investment Growth - 401K Plan"}});
    PrintEmptyLines(p, 2);
    const struct {
        const char* label;
        int column;
        std::string value;
    } inputs[] = {
        {"Current balance in your 401K account", 52,
         RightJustify(sym + Format(in(PlanInput::Balance), "##,,###.00"), 14)},
        {"Your current annual salary", 52,
         RightJustify(sym + Format(in(PlanInput::Salary), "##,,###.00"), 14)},
        {"Your annual 401K rate of contribution", 53, rate(PlanInput::Contribution)},
        {"The company contribution rate", 53, rate(PlanInput::Company)},
        {"Estimated rate of annual salary raises", 53, rate(PlanInput::Raise)},
        {"Annual rate of return on your 401K", 53, rate(PlanInput::Return)},
        {"Estimated rate of annual inflation", 53, rate(PlanInput::Inflation)},
        {"The number of years to retirement", 52, RightJustify(Format(in(PlanInput::Years), "###"), 14)},
    };
    for (const auto& line : inputs) {
        Print(p, {{2, line.label}, {line.column, line.value}});
        PrintEmptyLines(p, 1);
    }
    PrintEmptyLines(p, 1);
    Print(p, {{2, kHeading}});
    Print(p, {{2, kRule}});
    PrintEmptyLines(p, 1);
    int counter = 25;
    // The opening balance stands above the first year's value.
    if (in(PlanInput::Balance) > Currency::Units(1)) {
        Print(p, {{61, RightJustify(Format(in(PlanInput::Balance), kMoney), 13)}});
        counter = 26;
    }

    const int n = ToInt16(in(PlanInput::Years));
    for (int y = 1; y <= n; ++y) {
        Print(p, {{2, RightJustify(FormatReportCell(wt(1, y), "###"), 3)},
                  {11, RightJustify(FormatReportCell(wt(0, y), kMoney), 12)},
                  {24, RightJustify(FormatReportCell(wt(2, y), kMoney), 14)},
                  {44, RightJustify(FormatReportCell(wt(3, y), kMoney), 13)},
                  {61, RightJustify(FormatReportCell(wt(4, y), kMoney), 13)}});
        CountRowAndBreak(p, s, counter, kHeading, kRule);
    }
    Print(p, {{2, kRule}});
    PrintEmptyLines(p, 1);
    Print(p, {{2, "Total:"},
              {24, RightJustify(sym + FormatReportCell(wt(2, n + 1), kMoney), 14)},
              {44, RightJustify(sym + FormatReportCell(wt(3, n + 1), kMoney), 13)},
              {61, RightJustify(sym + FormatReportCell(wt(4, n + 1), kMoney), 13)}});
    EndPrintout(p);
}

}  // namespace

ReportStatus Print401kReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    return RunReport(printer, ask, state.ResultRows != 0, kNoDataCalculate,
                     [&] { Print401k(state, printer); });
}

}  // namespace qv
