/*
 * Prints the 401(k) report. It begins with a heading and each input under its report label. Then
 * come the plan-rule lines and a table read back from the WorkTable that CalculatePlan filled.
 * When plan rules are in force, a Limit column and its legend are added. Print401kReport passes
 * Print401k to RunCalculatorReport. The table's figures come from WorkTable, but the limit letters
 * come from a fresh projection of the current slots.
 */
#include "core/retirement/plan401k_report.h"

#include <algorithm>
#include <string>

#include "core/base/format.h"
#include "core/base/numbers.h"
#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/retirement_description.h"

namespace qv {

namespace {

const std::vector<std::string> kHeading{" Year", "   Annual Salary", "   Contributions", "   Interest/Growth",
                                        "    Current Value"};
const std::string kRule = " " + std::string(71, '_');
const std::string kMoney = "####,,###.00";

// The limits that bound in a year, a letter each.
std::string LimitMarks(unsigned bound) {
    // Letters come in the fixed order P, D, A; the result is empty when no limit bound that year.
    std::string m;
    if (bound & kBoundCompensation) m += 'P';
    if (bound & kBoundDeferral) m += 'D';
    if (bound & kBoundAdditions) m += 'A';
    return m;
}

void Print401k(AppState& s, PrintDevice& p) {
    const std::string& sym = s.CurrencySymbol;
    auto in = [&](PlanInput slot) { return Input(s, slot); };
    const auto& wt = s.WorkTable;
    auto rate = [&](PlanInput slot) { return Format(in(slot), "###.00") + "%"; };

    StartReport(p, s, 25, "Investment Growth - 401K Plan");
    // Money and year values print at column 52 and percents at column 53, each given a width of
    // 14.
    const struct {
        PlanInput slot;
        int column;
        std::string value;
    } inputs[] = {
        {PlanInput::Balance, 52, sym + Format(in(PlanInput::Balance), "##,,###.00")},
        {PlanInput::Salary, 52, sym + Format(in(PlanInput::Salary), "##,,###.00")},
        {PlanInput::Contribution, 53, rate(PlanInput::Contribution)},
        {PlanInput::Company, 53, rate(PlanInput::Company)},
        {PlanInput::Raise, 53, rate(PlanInput::Raise)},
        {PlanInput::Return, 53, rate(PlanInput::Return)},
        {PlanInput::Inflation, 53, rate(PlanInput::Inflation)},
        {PlanInput::Years, 52, Format(in(PlanInput::Years), "###")},
    };
    for (const auto& line : inputs) {
        Print(p, {{2, PlanDescription().Input(line.slot).reportLabel}, {line.column, line.value, 14}});
        // Every input line is followed by a blank line.
        PrintEmptyLines(p, 1);
    }
    // The plan rules in force, below the inputs; each year a limit bound is marked in the table.
    const PlanRules rules = PlanRulesOf(s);
    const std::vector<std::pair<std::string, std::string>> ruleLines = PlanRuleReportLines(rules);
    for (const auto& [label, value] : ruleLines) {
        Print(p, {{2, label}, {53, value, 14}});
        PrintEmptyLines(p, 1);
    }
    PrintEmptyLines(p, 1);
    ReportTable t{{{2, 3}, {11, 12}, {24, 14}, {44, 13}, {61, 13}}, kHeading, kRule, {}, {}, {}};
    std::vector<std::string> marks;
    if (HasRules(rules)) {
        t.columns.push_back({75, 3});
        t.heading.push_back(" Limit");
        t.rule += std::string(6, '_');
        // Marks are not kept in WorkTable, so the plan is projected again here, one mark per
        // projected year.
        for (const PlanRow& row : ProjectPlan(PlanInputsOf(s), rules).rows)
            marks.push_back(LimitMarks(row.parts.bound));
    }
    // The line count starts from the same 25 given to StartReport, plus two lines for each rule
    // line (label and blank).
    int counter = 25 + 2 * static_cast<int>(ruleLines.size());
    // The opening balance stands above the first year's value.
    if (in(PlanInput::Balance) > Currency::Units(1)) {
        t.lead.push_back({"", "", "", "", Format(in(PlanInput::Balance), kMoney)});
        // The opening-balance lead row adds one more line to the count.
        ++counter;
    }
    const int n = ToInt16(in(PlanInput::Years));
    // Rows 1 to the entered year count are read from WorkTable as CalculatePlan wrote them.
    for (int y = 1; y <= n; ++y) {
        t.rows.push_back({FormatReportCell(wt(1, y), "###"), FormatReportCell(wt(0, y), kMoney),
                          FormatReportCell(wt(2, y), kMoney), FormatReportCell(wt(3, y), kMoney),
                          FormatReportCell(wt(4, y), kMoney)});
        // Without rules marks is empty, so rows keep five cells and match the five-column table.
        if (static_cast<size_t>(y) <= marks.size())
            t.rows.back().push_back(marks[static_cast<size_t>(y) - 1]);
    }
    // Totals are read from row n + 1, where CalculatePlan writes them.
    t.totals = {"Total:", "", sym + FormatReportCell(wt(2, n + 1), kMoney),
                sym + FormatReportCell(wt(3, n + 1), kMoney), sym + FormatReportCell(wt(4, n + 1), kMoney)};
    PrintReportTable(p, s, t, counter);
    // The legend prints only when at least one year has a mark.
    if (std::any_of(marks.begin(), marks.end(), [](const std::string& m) { return !m.empty(); })) {
        PrintEmptyLines(p, 1);
        Print(p,
              {{2, "Limit: P 401(a)(17) pay counted, D 402(g) deferral with catch-up, A 415(c) additions."}});
    }
    EndPrintout(p);
}

}  // namespace

ReportStatus Print401kReport(AppState& state, PrintDevice& printer, const Asker& ask) {
    return RunCalculatorReport(state, printer, ask, Print401k);
}

}  // namespace qv
