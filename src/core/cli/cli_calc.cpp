// calc and report: each calculator set up as its window's load does, the inputs committed
// as its entry fields commit them, then the window's "&Calculate" (and "To &Printer").
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/printing.h"
#include "core/base/result_csv.h"
#include "core/base/settings.h"
#include "core/base/sheet.h"
#include "core/capital/capital_report.h"
#include "core/capital/capital_requirement.h"
#include "core/capital/capital_sheet.h"
#include "core/cli/cli.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/cli/json_writer.h"
#include "core/growth/compound_growth.h"
#include "core/growth/compound_report.h"
#include "core/growth/compound_sheet.h"
#include "core/growth/growth_projection.h"
#include "core/growth/growth_report.h"
#include "core/growth/growth_sheet.h"
#include "core/growth/periodic_deposit.h"
#include "core/retirement/income_report.h"
#include "core/retirement/income_sheet.h"
#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_report.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/retirement_income.h"

namespace qv::cli {

namespace {

struct Result {
    CalcOutcome outcome;
    ResultRows raw;
};

struct Calculator {
    std::string name;
    std::string usage;
    std::string summary;
    std::vector<OptionSpec> options;
    const GridLayout& (*grid)();  // the window's grid; its columns are the command line's
    Result (*run)(AppState&, const ParsedOptions&);
    ReportStatus (*report)(AppState&, PrintDevice&, const Asker&);  // none for the deposit dialog
};

// The year rows, as far as the outcome's grid shows a total.
ResultRows RowsAboveTotalLine(const AppState& s, const CalcOutcome& o, const GridLayout& layout) {
    return qv::RowsAboveTotalLine(s, GridTextsOf(o, layout.columns.size()));
}

Result RunGrowth(AppState& s, const ParsedOptions& o) {
    s.AppMode = kGrowthPlanning;
    CreateGrowthTables(s);
    Input(s, GrowthInput::LumpSum) = o.Money("lump");
    Input(s, GrowthInput::Annual) = o.Money("annual");
    Input(s, GrowthInput::Rate) = o.Money("rate");
    Input(s, GrowthInput::Years) = o.Years("years", 50);
    Input(s, GrowthInput::Inflation) = o.Money("inflation");
    Input(s, GrowthInput::Increase) = o.Money("increase");
    int16_t comparisons = 0;
    Result r;
    r.outcome = GrowthCalculate(s, comparisons, "Investment Growth Calculations");
    if (!r.outcome.message) r.raw = RowsAboveTotalLine(s, r.outcome, GrowthGrid(kGrowthPlanning));
    return r;
}

Result RunCompound(AppState& s, const ParsedOptions& o) {
    CreateCompoundTables(s);
    Input(s, CompoundInput::Cost) = o.Money("cost");
    Input(s, CompoundInput::Value) = o.Money("value");
    Input(s, CompoundInput::Years) = o.Years("years", 60);
    float gridRowCount = 0;
    Result r;
    r.outcome = CompoundCalculate(s, gridRowCount, o.Text("name").value_or(""), "Find Annual Compound Rate");
    if (!r.outcome.message) r.raw.rows.push_back(CompoundResultRow(s));
    return r;
}

Result RunIncome(AppState& s, const ParsedOptions& o) {
    const bool percent = o.Has("percent");
    if (percent == o.Has("monthly")) {
        throw UsageError(percent ? "--percent and --monthly exclude each other"
                                 : "give --percent W with --years Y, or --monthly M");
    }
    if (percent && !o.Has("years")) throw UsageError("missing option --years Y (it goes with --percent)");
    if (!percent && o.Has("years")) throw UsageError("--years goes with --percent only");
    CreateIncomeTables(s);
    s.AppMode = percent ? kIncomePercentage : kIncomeFixed;
    Input(s, IncomeInput::Capital) = o.Money("capital");
    Input(s, IncomeInput::Rate) = o.Money("rate");
    Input(s, IncomeInput::Withdrawal) = percent ? o.Money("percent") : o.Money("monthly");
    if (percent) Input(s, IncomeInput::Years) = o.Years("years", 50);
    Result r;
    r.outcome = CalculateIncome(s, kIncomeCaption);
    if (!r.outcome.message) r.raw = RowsAboveTotalLine(s, r.outcome, IncomeGrid());
    return r;
}

Result RunPlan(AppState& s, const ParsedOptions& o) {
    CreatePlanTables(s);
    const std::pair<const char*, PlanInput> slots[] = {{"balance", PlanInput::Balance},
                                                       {"salary", PlanInput::Salary},
                                                       {"contribution", PlanInput::Contribution},
                                                       {"company", PlanInput::Company},
                                                       {"raise", PlanInput::Raise},
                                                       {"return", PlanInput::Return},
                                                       {"inflation", PlanInput::Inflation}};
    for (const auto& [option, slot] : slots) Input(s, slot) = o.Money(option);
    Input(s, PlanInput::Years) = o.Years("years", 50);
    Result r;
    r.outcome = CalculatePlan(s, kPlanCaption);
    if (!r.outcome.message) r.raw = PlanResultRows(s);
    return r;
}

Result RunCapital(AppState& s, const ParsedOptions& o) {
    CreateCapitalTables(s);
    Input(s, CapitalInput::Capital) = o.Money("capital");
    Input(s, CapitalInput::Rate) = o.Money("rate");
    Input(s, CapitalInput::Years) = o.Years("years", 100);
    Result r;
    r.outcome = CapitalCalculate(s, "Amount of Annual Investment Required");
    if (!r.outcome.message) r.raw = RowsAboveTotalLine(s, r.outcome, CapitalGrid());
    return r;
}

OptionSpec Req(std::string name, std::string value, std::string help) {
    return {std::move(name), std::move(value), std::move(help), true};
}
OptionSpec Opt(std::string name, std::string value, std::string help) {
    return {std::move(name), std::move(value), std::move(help), false};
}

const std::vector<Calculator>& Calculators() {
    static const std::vector<Calculator> table = {
        {"growth",
         "--lump L --annual A --rate R --years Y [--inflation F] [--increase G]",
         "The investment planner: a lump sum and a yearly amount grown year by year.",
         {Req("lump", "L", "lump sum invested at the start"), Req("annual", "A", "amount invested each year"),
          Req("rate", "R", "annual interest/growth rate in percent"),
          Req("years", "Y", "time in years (at most 50)"),
          Opt("inflation", "F", "annual inflation rate in percent, may be negative"),
          Opt("increase", "G", "yearly increase of the annual amount in percent, may be negative")},
         []() -> const GridLayout& { return GrowthGrid(kGrowthPlanning); },
         &RunGrowth,
         &PrintGrowthReport},
        {"deposit",
         "--deposit D --rate R --every month|quarter|half-year",
         "The amount at the end of a year of equal deposits made during it.",
         {Req("deposit", "D", "amount of each investment"),
          Req("rate", "R", "annual interest/growth rate in percent"),
          Req("every", "PERIOD", "month, quarter or half-year")},
         nullptr,
         nullptr,
         nullptr},
        {"compound",
         "--cost C --value V --years N [--name TEXT]",
         "The annual compound rate from a cost to a value over a term of years.",
         {Req("cost", "C", "purchase cost of the investment"), Req("value", "V", "present or future value"),
          Req("years", "N", "term in years (at most 60)"), Opt("name", "TEXT", "name of the investment")},
         &CompoundGrid,
         &RunCompound,
         &PrintCompoundReport},
        {"income",
         "--capital K --rate R (--percent W --years Y | --monthly M)",
         "Retirement income: a percentage of the value each year, or a fixed amount each month.",
         {Req("capital", "K", "capital on retirement"),
          Req("rate", "R", "annual interest/growth rate in percent"),
          Opt("percent", "W", "income withdrawn each year, in percent of the current value"),
          Opt("years", "Y", "time in years, with --percent (at most 50)"),
          Opt("monthly", "M", "amount of cash withdrawn each month")},
         &IncomeGrid,
         &RunIncome,
         &PrintIncomeReport},
        {"401k",
         "--balance B --salary S --contribution C --company K --raise G --return R [--inflation F] --years N",
         "The 401(k) plan: salary-based contributions grown year by year to retirement.",
         {Req("balance", "B", "current balance in the 401(k) account"),
          Req("salary", "S", "current annual salary"),
          Req("contribution", "C", "your contribution rate in percent"),
          Req("company", "K", "the company's contribution rate in percent"),
          Req("raise", "G", "estimated annual salary raise in percent"),
          Req("return", "R", "annual rate of return in percent"),
          Opt("inflation", "F", "estimated annual inflation in percent"),
          Req("years", "N", "number of years to retirement (at most 50)")},
         &PlanGrid,
         &RunPlan,
         &Print401kReport},
        {"capital",
         "--capital K --rate R --years N",
         "The yearly investment needed to reach a wanted capital.",
         {Req("capital", "K", "capital wanted at the end"),
          Req("rate", "R", "annual interest/growth rate in percent"),
          Req("years", "N", "number of years (at most 100)")},
         &CapitalGrid,
         &RunCapital,
         &PrintCapitalReport},
    };
    return table;
}

const Calculator* FindCalculator(const std::string& name, bool report) {
    for (const Calculator& c : Calculators())
        if (c.name == name && (!report || c.report)) return &c;
    return nullptr;
}

std::vector<OptionSpec> VerbOptions(const Calculator& c, bool report) {
    std::vector<OptionSpec> specs = c.options;
    specs.push_back(Opt("symbol", "S", "currency symbol (default: the one in your settings, else $)"));
    if (report) {
        specs.push_back(Opt("lines-per-page", "N", "lines on each page of the text (default 58)"));
        specs.push_back(Opt("pdf", "FILE", "write the report as a PDF instead of text"));
    } else {
        specs.push_back({"json", "", "print one JSON object instead of the grid", false});
        specs.push_back({"csv", "", "print the rows as CSV: raw values, the totals row marked Total", false});
        specs.push_back(Opt("batch", "FILE",
                            "one scenario per line of FILE (- for standard input): CSV with a header "
                            "naming the options, or JSON Lines; one result per line, JSON Lines or "
                            "with --csv one CSV row"));
    }
    specs.push_back({"help", "", "show this help", false});
    return specs;
}

std::string VerbHelp(const Calculator& c, bool report) {
    std::string out = "usage: quorvane " + std::string(report ? "report " : "calc ") + c.name + " " +
                      c.usage + (report ? " [--lines-per-page N] [--pdf FILE]" : " [--json | --csv]") +
                      " [--symbol S]\n\n" + c.summary + "\n";
    if (report) out += "Prints the report's pages as text, pages separated by a form feed.\n";
    return out + "\noptions:\n" + OptionsHelp(VerbOptions(c, report));
}

using Grid = GridTexts;

// Aligned columns: the first left-aligned, the figures right-aligned.
void PrintColumns(std::ostream& out, const Grid& grid) {
    std::vector<size_t> widths;
    for (const auto& row : grid) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    for (const auto& row : grid) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            if (c > 0) line += "  ";
            line += c == 0 ? row[c] + pad : pad + row[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

std::vector<std::string> JsonRow(const std::vector<Cell>& cells) {
    std::vector<std::string> row;
    for (const Cell& c : cells) row.push_back(JsonCell(c));
    return row;
}

void PrintJson(std::ostream& out, const Result& r, const Grid& grid) {
    std::vector<std::string> rows;
    for (const std::vector<Cell>& row : r.raw.rows) rows.push_back(JsonArray(JsonRow(row)));
    std::vector<std::string> lines;
    for (const auto& row : grid) lines.push_back(JsonStrings(row));
    out << "{\"rows\":" << JsonArray(rows)
        << ",\"totals\":" << (r.raw.totals ? JsonArray(JsonRow(*r.raw.totals)) : "null")
        << ",\"grid\":" << JsonArray(lines)
        << ",\"message\":" << (r.outcome.message ? JsonString(r.outcome.message->text) : "null") << "}\n";
}

void SetSymbol(AppState& s, const ParsedOptions& o) {
    // The settings also give the printer font of the reports.
    LoadPersonalSettings(s);
    if (auto symbol = o.Text("symbol")) s.CurrencySymbol = *symbol;
}

int RunDeposit(const ParsedOptions& o, std::ostream& out, std::ostream& err) {
    const std::string every = *o.Text("every");
    int perYear = 0;
    for (const DepositPeriod& period : kDepositPeriods)
        if (every == period.name) perYear = period.perYear;
    if (perYear == 0) throw UsageError("--every wants month, quarter or half-year, not '" + every + "'");
    AppState s;
    SetSymbol(s, o);
    const YearAmountOutcome r =
        CalcYearAmount(o.Money("deposit"), o.Money("rate"), perYear, s.CurrencySymbol);
    // A rate of 0 computes nothing and the result label keeps its empty text.
    const std::string shown = r.resultCaption.value_or("");
    if (o.Has("csv")) {
        out << YearAmountCsv(r);
    } else if (o.Has("json")) {
        out << "{\"yearAmount\":" << JsonCurrency(r.yearAmount) << ",\"result\":" << JsonString(shown)
            << ",\"message\":" << (r.message ? JsonString(r.message->text) : "null") << "}\n";
    } else if (!r.message) {
        out << "Amount at end of Year: " << OneLine(shown) << "\n";
    }
    if (r.message) {
        if (!o.Has("json")) err << r.message->text << "\n";
        return 1;
    }
    return 0;
}

int PrintReport(const Calculator& c, AppState& s, const ParsedOptions& o, std::ostream& out,
                std::ostream& err) {
    std::vector<Message> told;
    // The command line answers "Continue with Printout." with Yes.
    const Asker ask = [&told](const Message& m) {
        if (m.buttons == Buttons::YesNo) return Answer::Yes;
        told.push_back(m);
        return Answer::Ok;
    };
    ReportStatus status = ReportStatus::Failed;
    if (auto pdf = o.Text("pdf")) {
        if (pdf->empty()) throw UsageError("--pdf needs a file name");  // never the printer
        const PdfWriter writer = GetPdfWriter();
        if (!writer) {
            err << "quorvane: this program cannot write PDF files\n";
            return 1;
        }
        std::string error;
        if (!writer(
                *pdf, [&](PrintDevice& p) { status = c.report(s, p, ask); }, error)) {
            err << "quorvane: " << error << "\n";
            return 1;
        }
        if (!error.empty()) err << "quorvane: " << *pdf << ": " << error << "\n";
    } else {
        const int lines = o.Whole("lines-per-page", 1, 10000, 58);
        // The text height that gives that many lines per page (11 inches less 8 lines).
        TextPrinter printer(15840.0 / (lines + 8));
        status = c.report(s, printer, ask);
        if (status == ReportStatus::Printed) out << printer.PlainText();
    }
    for (const Message& m : told) err << m.text << "\n";
    return status == ReportStatus::Printed ? 0 : 1;
}

int RunScenarioOf(const Calculator& c, const std::vector<std::string>& args, bool report, std::ostream& out,
                  std::ostream& err) {
    const ParsedOptions o = ParseOptions(args, VerbOptions(c, report));
    // A scenario of a batch never starts another batch.
    if (o.Has("batch")) throw UsageError("--batch is given twice");
    if (o.Has("json") && o.Has("csv")) throw UsageError("--json and --csv exclude each other");
    if (!c.run) return RunDeposit(o, out, err);

    AppState s;
    SetSymbol(s, o);
    const Result r = c.run(s, o);
    if (report) {
        if (r.outcome.message) {
            err << r.outcome.message->text << "\n";
            return 1;
        }
        return PrintReport(c, s, o, out, err);
    }
    const std::vector<GridColumn>& columns = c.grid().columns;
    const Grid grid = GridTextsOf(r.outcome, columns.size());
    if (o.Has("json")) {
        PrintJson(out, r, grid);
    } else if (o.Has("csv")) {
        if (!r.outcome.message) out << ResultCsv(c.grid(), r.raw, grid);
    } else if (!r.outcome.message) {
        Grid withHeadings;
        std::vector<std::string> head;
        for (const GridColumn& column : columns) head.push_back(OneLine(column.heading));
        withHeadings.push_back(head);
        withHeadings.insert(withHeadings.end(), grid.begin(), grid.end());
        PrintColumns(out, withHeadings);
    }
    if (r.outcome.message) {
        if (!o.Has("json")) err << r.outcome.message->text << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::string CalcHelp(bool report) {
    std::string out =
        report ? "usage: quorvane report <growth|compound|income|401k|capital> [options]\n\n"
               : "usage: quorvane calc <growth|deposit|compound|income|401k|capital> [options]\n\n";
    for (const Calculator& c : Calculators()) {
        if (report && !c.report) continue;
        std::string name = "  " + c.name;
        name.resize(12, ' ');
        out += name + c.summary + "\n";
    }
    out += std::string("\n'quorvane ") + (report ? "report" : "calc") +
           " NAME --help' lists the options of each.\n";
    return out;
}

int RunCalculator(const std::string& name, const std::vector<std::string>& args, bool report,
                  std::ostream& out, std::ostream& err) {
    const Calculator* c = FindCalculator(name, report);
    if (!c)
        throw UsageError(std::string("unknown ") + (report ? "report" : "calculator") + " '" + name + "'");
    if (WantsHelp(args)) {
        out << VerbHelp(*c, report);
        return 0;
    }
    if (!report) {
        auto isBatch = [](const std::string& a) { return a == "--batch" || a.rfind("--batch=", 0) == 0; };
        if (auto batch = std::find_if(args.begin(), args.end(), isBatch); batch != args.end()) {
            if (std::find_if(batch + 1, args.end(), isBatch) != args.end())
                throw UsageError("--batch is given twice");
            std::string source;
            if (*batch == "--batch") {
                if (batch + 1 == args.end())
                    throw UsageError("--batch needs a file name, or - for standard input");
                source = *(batch + 1);
            } else {
                source = batch->substr(8);
            }
            // The options beside --batch apply to every scenario.
            std::vector<std::string> common;
            bool csv = false;
            for (auto a = args.begin(); a != args.end(); ++a) {
                if (a == batch) {
                    if (*a == "--batch") ++a;
                } else if (*a == "--csv") {
                    csv = true;
                } else if (*a != "--json") {
                    common.push_back(*a);
                }
            }
            return RunBatch(name, source, csv, common, out, err);
        }
    }
    return RunScenarioOf(*c, args, report, out, err);
}

std::vector<std::string> ScenarioOptions(const std::string& name) {
    std::vector<std::string> names;
    if (const Calculator* c = FindCalculator(name, false))
        for (const OptionSpec& s : c->options) names.push_back(s.name);
    return names;
}

int RunScenario(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
    const Calculator* c = FindCalculator(name, false);
    if (!c) throw UsageError("unknown calculator '" + name + "'");
    return RunScenarioOf(*c, args, false, out, err);
}

}  // namespace qv::cli
