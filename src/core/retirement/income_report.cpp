/*
 * Prints the retirement income report through RunCalculatorReport. It prints the capital and the
 * rate, then the withdrawal: as money in the fixed-amount mode, or as a percent followed by the
 * years otherwise. A year table closes the report, and its length depends on the mode.
 */
#include "core/retirement/income_report.h"

#include <string>

#include "core/base/format.h"
#include "core/base/numbers.h"
#include "core/retirement/income_sheet.h"
#include "core/retirement/retirement_description.h"

namespace qv {

namespace {

const std::vector<std::string> kHeading{"Year", "         Interest/Growth", "         Annual Income",
                                        "         Current Value"};
const std::string kRule(72, '_');
const std::string kMoney = "####,,###.00";

void PrintIncome(AppState& s, PrintDevice& p) {
    const std::string& sym = s.CurrencySymbol;
    const bool fixed = s.AppMode == kIncomeFixed;
    auto percent = [&](IncomeInput slot) {
        // The input is divided by 100 before the "%" mask is applied, so an entry of 5 is passed
        // on as 0.05.
        return PrintItem{52, Format(DivDbl(Input(s, slot).ToDouble(), 100), "###.00%"), 14};
    };
    // Money values start one column left of the percents, at 51, in the same 14-wide field.
    auto money = [&](IncomeInput slot) { return PrintItem{51, sym + Format(Input(s, slot), kMoney), 14}; };
    const Currency years = Input(s, IncomeInput::Years);
    const auto label = [&](IncomeInput slot) -> PrintItem {
        return {2, IncomeDescription().Input(slot, s.AppMode).reportLabel};
    };

    StartReport(p, s, 27, "Retirement Income Calculation");
    Print(p, {label(IncomeInput::Capital), money(IncomeInput::Capital)});
    PrintEmptyLines(p, 1);
    Print(p, {label(IncomeInput::Rate), percent(IncomeInput::Rate)});
    PrintEmptyLines(p, 1);
    // Only the percent mode prints the years entry; the fixed mode's year count is found by the
    // calculation.
    if (fixed) {
        Print(p, {label(IncomeInput::Withdrawal), money(IncomeInput::Withdrawal)});
        PrintEmptyLines(p, 1);
    } else {
        Print(p, {label(IncomeInput::Withdrawal), percent(IncomeInput::Withdrawal)});
        PrintEmptyLines(p, 1);
        Print(p, {label(IncomeInput::Years), {51, Format(years, "###"), 14}});
        PrintEmptyLines(p, 1);
    }
    PrintEmptyLines(p, 1);
    // The Fixed Amount table has as many rows as the calculation found years.
    const int n = fixed ? ToInt16(ReadNumber(s.IncomeYearsText)) : ToInt16(years);
    PrintYearTable(p, s, n, fixed ? 15 : 17, kHeading, kRule, {13, 14, 13});
    EndPrintout(p);
}

}  // namespace

ReportStatus PrintIncomeReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    return RunCalculatorReport(state, printer, ask, PrintIncome);
}

}  // namespace qv
