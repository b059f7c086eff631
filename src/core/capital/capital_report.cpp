/*
 * Prints the capital requirement report: its title, the three inputs with the labels the
 * calculator's description gives them, then the table of years. PrintCapitalReport hands
 * PrintCapital to RunCalculatorReport.
 */
#include "core/capital/capital_report.h"

#include <string>

#include "core/base/format.h"
#include "core/base/numbers.h"
#include "core/capital/capital_description.h"
#include "core/capital/capital_sheet.h"

namespace qv {

namespace {

const std::vector<std::string> kHeading{"Year", "        Annual Investment", "      Interest/Growth",
                                        "         Current Value"};
const std::string kRule(72, '_');

void PrintCapital(AppState& s, PrintDevice& p) {
    const std::string& sym = s.CurrencySymbol;
    const Currency years = Input(s, CapitalInput::Years);
    // Each label is the input's reportLabel, printed at column 2.
    const auto label = [](CapitalInput slot) -> PrintItem {
        return {2, CapitalDescription().Input(slot).reportLabel};
    };

    StartReport(p, s, 22, "Amount of Annual Investment Required");
    Print(p, {label(CapitalInput::Capital),
              {52, sym + Format(Input(s, CapitalInput::Capital), "##,,###.00"), 14}});
    PrintEmptyLines(p, 1);
    Print(p, {label(CapitalInput::Rate),
              {53, Format(DivDbl(Input(s, CapitalInput::Rate).ToDouble(), 100), "###.00%"), 14}});
    PrintEmptyLines(p, 1);
    Print(p, {label(CapitalInput::Years), {52, Format(years, "###"), 14}});
    PrintEmptyLines(p, 2);
    // The year count is narrowed to int16_t for the table.
    PrintYearTable(p, s, ToInt16(years), 15, kHeading, kRule);
    EndPrintout(p);
}

}  // namespace

ReportStatus PrintCapitalReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    return RunCalculatorReport(state, printer, ask, PrintCapital);
}

}  // namespace qv
