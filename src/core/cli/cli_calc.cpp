// calc and report: each calculator set up as its window's load does, the inputs committed
// as its entry fields commit them, then the window's "&Calculate" (and "To &Printer").
#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/calculator.h"
#include "core/base/csv.h"
#include "core/base/printing.h"
#include "core/base/result_csv.h"
#include "core/base/settings.h"
#include "core/calculators/registry.h"
#include "core/cli/cli.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/cli/json_writer.h"
#include "core/growth/growth_sheet.h"
#include "core/growth/periodic_deposit.h"

namespace qv::cli {

namespace {

// Carries the calculator's outcome as one value, so the printers of a scenario take the outcome
// and its message together.
struct Result {
    CalcOutcome outcome;
};

using Calculator = CalculatorDescription;

// Picks the mode, stores it in the state, makes the tables, reads the inputs of that mode into the
// state and the run, then calculates. Without modeFor the calculator's default mode is used
// whatever options were given.
Result RunCalc(const Calculator& c, AppState& s, const ParsedOptions& o) {
    int16_t mode = c.defaultMode;
    if (c.modeFor) {
        std::vector<std::string> given;
        // Only the names of the given options reach modeFor, never their values, so the mode
        // depends on which options appear.
        for (const auto& [name, value] : o.values_) given.push_back(name);
        std::string error;
        const std::optional<int16_t> chosen = c.modeFor(given, error);
        // modeFor returns no mode when the options fit none; its error text becomes the usage
        // error.
        if (!chosen) throw UsageError(error);
        mode = *chosen;
    }
    // Stored before createTables, which receives the state, so the tables are made with the chosen
    // mode already in it.
    s.AppMode = mode;
    c.createTables(s);
    CalcRun run;
    run.caption = c.caption(mode);
    ReadCalcInputs(c, mode, o, s, run);
    return {c.calculate(s, run)};
}

// For a report verb a calculator without a report function counts as unknown, so it gets the same
// "unknown report" error as a name that matches nothing.
const Calculator* FindCalculator(const std::string& name, bool report) {
    const Calculator* c = qv::FindCalculator(name);
    return c && (!report || c->report) ? c : nullptr;
}

// An option made here is never required; only the input rows pass their own required flag.
OptionSpec Opt(std::string name, std::string value, std::string help) {
    return {std::move(name), std::move(value), std::move(help), false};
}

// The same list both parses the arguments and prints the help, so an option left out here is
// refused by ParseOptions. The input rows come first, in the calculator's order. --batch and
// --threads are listed so they parse and show in help, though RunScenarioOf refuses them when they
// reach it.
std::vector<OptionSpec> VerbOptions(const Calculator& c, bool report) {
    std::vector<OptionSpec> specs;
    for (const InputRow& row : c.inputs)
        specs.push_back({row.option, row.placeholder, row.help, row.required});
    specs.push_back(Opt("symbol", "S", "currency symbol (default: the one in your settings, else $)"));
    if (report) {
        specs.push_back(Opt("lines-per-page", "N", "lines on each page of the text (default 58)"));
        specs.push_back(Opt("pdf", "FILE", "write the report as a PDF instead of text"));
    } else {
        specs.push_back({"json", "", "print one JSON object instead of the grid", false});
        specs.push_back({"csv", "", "print the rows as CSV, the totals row marked Total", false});
        specs.push_back({"raw", "",
                         "with --json or --csv: the calculator's own values (money with four decimals) "
                         "instead of the figures as the grid shows them",
                         false});
        specs.push_back(Opt("batch", "FILE",
                            "one scenario per line of FILE (- for standard input): CSV with a header "
                            "naming the options, or JSON Lines; one result per line, JSON Lines or "
                            "with --csv one CSV row"));
        specs.push_back(Opt("threads", "N", "with --batch: run the scenarios on N cores (default: all)"));
    }
    specs.push_back({"help", "", "show this help", false});
    return specs;
}

// --threads N beside --batch: 1 to 256 workers.
unsigned ThreadCount(const std::string& text) {
    unsigned n = 0;
    // from_chars must consume the whole text: "8" gives 8, "8x" stops at x and is refused, "" and
    // "-1" fail to parse for an unsigned, and "0" or "257" fail the range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 256)
        throw UsageError("--threads wants a whole number from 1 to 256, not '" + text + "'");
    return n;
}

// The usage line, the calculator's summary, a note on page separation for reports, then the
// options table built from the same list the parser uses.
std::string VerbHelp(const Calculator& c, bool report) {
    std::string out = "usage: quorvane " + std::string(report ? "report " : "calc ") + c.name + " " +
                      c.usage + (report ? " [--lines-per-page N] [--pdf FILE]" : " [--json | --csv]") +
                      " [--symbol S]\n\n" + c.summary + "\n";
    if (report) out += "Prints the report's pages as text, pages separated by a form feed.\n";
    return out + "\noptions:\n" + OptionsHelp(VerbOptions(c, report));
}

using Grid = GridTexts;

// Appends "[a,b,c]" of the cells, or of the texts, to out.
template <typename Item, typename Append>
void AppendArray(std::string& out, const std::vector<Item>& items, Append append) {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        // A comma goes before every item but the first, so an empty vector yields "[]".
        if (i) out += ',';
        append(out, items[i]);
    }
    out += ']';
}

// Writes rows, totals, grid and message, with totals and message as null when absent. Whether rows
// hold raw or shown values is decided by the caller. limitsApplied is left out of the object
// altogether when the rows carry none.
void PrintJson(std::ostream& out, const Result& r, const ResultRows& rows, const Grid& grid) {
    const auto cells = [](std::string& o, const std::vector<Cell>& row) {
        AppendArray(o, row, AppendJsonCell);
    };
    const auto texts = [](std::string& o, const std::vector<std::string>& row) {
        AppendArray(o, row, [](std::string& o2, const std::string& t) { AppendJsonString(o2, t); });
    };
    JsonObject json;
    // Value opens a key and returns its text, so the array is appended to it in place.
    AppendArray(json.Value("rows"), rows.rows, cells);
    if (rows.totals)
        cells(json.Value("totals"), *rows.totals);
    else
        json.Add("totals", "null");
    AppendArray(json.Value("grid"), grid, texts);
    if (r.outcome.message)
        AppendJsonString(json.Value("message"), r.outcome.message->text);
    else
        json.Add("message", "null");
    if (rows.limitsApplied) {
        // The years in which a plan rule's limit bound, and which.
        AppendArray(json.Value("limitsApplied"), *rows.limitsApplied,
                    [](std::string& o, const ResultRows::BoundLimits& b) {
                        JsonObject bound;
                        bound.Add("year", JsonNumber(int64_t{b.year}));
                        AppendArray(bound.Value("limits"), b.limits,
                                    [](std::string& o2, const std::string& t) { AppendJsonString(o2, t); });
                        // Each bound limit becomes its own object text, appended to the array.
                        o += bound.Text();
                    });
    }
    out << json.Text() << "\n";
}

// The settings also give the printer font of the reports; a batch reads them once.
void SetSymbol(AppState& s, const ParsedOptions& o, const AppState* settings = nullptr) {
    // A batch passes the settings it loaded once and only these three fields are copied; otherwise
    // the personal settings are loaded here for this one run.
    if (settings) {
        s.CurrencySymbol = settings->CurrencySymbol;
        s.PrinterFontChoice = settings->PrinterFontChoice;
        s.UserName = settings->UserName;
    } else {
        LoadPersonalSettings(s);
    }
    // Applied after the settings so --symbol wins over the saved symbol in both cases.
    if (auto symbol = o.Text("symbol")) s.CurrencySymbol = *symbol;
}

// The path of a calculator without a calculate function: the yearly amount of a periodic deposit.
// Its output follows the same rules as a calculation: CSV and JSON always printed, text only
// without a message, and exit 1 whenever there is a message.
int RunDeposit(const ParsedOptions& o, std::ostream& out, std::ostream& err) {
    const std::string every = *o.Text("every");
    int perYear = 0;
    for (const DepositPeriod& period : kDepositPeriods)
        if (every == period.name) perYear = period.perYear;
    if (perYear == 0) throw UsageError("--every wants month, quarter or half-year, not '" + every + "'");
    AppState s;
    SetSymbol(s, o);
    const YearAmountOutcome r =
        CalcYearAmount(o.Money("deposit"), o.Rate("rate", false, false), perYear, s.CurrencySymbol);
    // A rate of 0 computes nothing and the result label keeps its empty text.
    const std::string shown = r.resultCaption.value_or("");
    const ExportValues values = o.Has("raw") ? ExportValues::Raw : ExportValues::Shown;
    if (o.Has("csv")) {
        // The CSV is written even when a message follows on the error stream.
        out << YearAmountCsv(r, values);
    } else if (o.Has("json")) {
        JsonObject json;
        json.Add("yearAmount", JsonString(ExportMoney(r.yearAmount, values)));
        json.Add("result", JsonString(shown));
        json.Add("message", r.message ? JsonString(r.message->text) : "null");
        out << json.Text() << "\n";
    } else if (!r.message) {
        out << "Amount at end of Year: " << OneLine(shown) << "\n";
    }
    if (r.message) {
        // JSON carries the message in its own key, so it is not repeated on the error stream.
        if (!o.Has("json")) err << r.message->text << "\n";
        return 1;
    }
    return 0;
}

// Runs the calculator's report to a PDF file or to plain text. The status starts as Failed, so a
// writer that never calls the report callback ends with exit 1.
int PrintReport(const Calculator& c, AppState& s, const ParsedOptions& o, std::ostream& out,
                std::ostream& err) {
    std::vector<Message> told;
    // The command line answers "Continue with Printout." with Yes.
    const Asker ask = [&told](const Message& m) {
        // Any other message is kept and printed after the report, so it never mixes into the text
        // written to out.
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
        // The writer gets the path, a callback that prints onto its PDF device, and an error slot.
        // A false return is a hard failure; a true return with an error text is only a warning,
        // and the report's status still decides the exit code.
        if (!writer(
                *pdf, [&](PrintDevice& p) { status = c.report(s, p, ask); }, error)) {
            err << "quorvane: " << error << "\n";
            return 1;
        }
        if (!error.empty()) err << "quorvane: " << *pdf << ": " << error << "\n";
    } else {
        // Accepts 1 to 10000, 58 when absent.
        const int lines = o.Whole("lines-per-page", 1, 10000, 58);
        // The text height that gives that many lines per page (11 inches less 8 lines).
        TextPrinter printer(15840.0 / (lines + 8));
        status = c.report(s, printer, ask);
        // Nothing reaches out unless the report printed in full.
        if (status == ReportStatus::Printed) out << printer.PlainText();
    }
    for (const Message& m : told) err << m.text << "\n";
    return status == ReportStatus::Printed ? 0 : 1;
}

// Parses the options of one scenario, refuses the combinations that cannot apply to a single run,
// then calculates and prints it as a report, JSON, CSV or the text grid. Returns 0 on success and
// 1 when the calculation or report gave a message.
int RunScenarioOf(const Calculator& c, const std::vector<std::string>& args, bool report, std::ostream& out,
                  std::ostream& err, const AppState* settings = nullptr) {
    const ParsedOptions o = ParseOptions(args, VerbOptions(c, report));
    // A scenario of a batch never starts another batch.
    if (o.Has("batch")) throw UsageError("--batch is given twice");
    if (o.Has("json") && o.Has("csv")) throw UsageError("--json and --csv exclude each other");
    // RunCalculator removes --threads together with --batch, so reaching here means --threads came
    // without a batch.
    if (o.Has("threads")) throw UsageError("--threads goes with --batch");
    if (o.Has("raw") && !o.Has("json") && !o.Has("csv")) throw UsageError("--raw goes with --json or --csv");
    // The batch's settings are not passed on, so RunDeposit loads the personal settings itself for
    // each scenario.
    if (!c.calculate) return RunDeposit(o, out, err);

    AppState s;
    SetSymbol(s, o, settings);
    const Result r = RunCalc(c, s, o);
    if (report) {
        // A report is not started when the calculation already gave a message.
        if (r.outcome.message) {
            err << r.outcome.message->text << "\n";
            return 1;
        }
        return PrintReport(c, s, o, out, err);
    }
    const GridLayout& layout = c.grid(s.AppMode);
    // Built even when there is a message, since the JSON output includes the grid.
    const Grid grid = GridTextsOf(r.outcome, layout.columns.size());
    const ExportValues values = o.Has("raw") ? ExportValues::Raw : ExportValues::Shown;
    if (o.Has("json")) {
        // Raw rows are the calculator's own values; shown rows pass through the layout to the
        // figures the grid displays.
        PrintJson(out, r,
                  values == ExportValues::Raw ? r.outcome.results : ShownResults(layout, r.outcome.results),
                  grid);
    } else if (o.Has("csv")) {
        if (!r.outcome.message) out << ResultCsv(layout, r.outcome.results, values);
    } else if (!r.outcome.message) {
        PrintGrid(out, layout, r.outcome);
    }
    if (r.outcome.message) {
        if (!o.Has("json")) err << r.outcome.message->text << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// For each input row of the mode, text rows are checked and stored in the run, and every other row
// stores its value in the state's InputValues at the row's slot. A check error stops the run with
// the option's name before any later row is read.
void ReadCalcInputs(const CalculatorDescription& c, int16_t mode, const ParsedOptions& o, AppState& s,
                    CalcRun& run) {
    for (const InputRow* row : c.InputsOf(mode)) {
        if (row->kind == InputKind::Text) {
            const std::optional<std::string> text = o.Text(row->option);
            if (text && row->check) {
                const std::string error = row->check(row->option, *text);
                if (!error.empty()) throw UsageError("--" + row->option + " " + error);
            }
            // Each text row overwrites run.text, so with several text rows it holds the last one's
            // value, or "" when that one was not given; texts keeps each given value by option
            // name.
            run.text = text.value_or("");
            if (text) run.texts[row->option] = *text;
        } else {
            s.InputValues[row->slot] = o.Input(*row);
        }
    }
}

// Two passes: first the width of each column over every row, growing the width list to the longest
// row, then each line padded to those widths. Rows {"Year","Value"} and {"1","1,000.00"} give
// widths 4 and 8, and with firstLeft the second line is "1     1,000.00".
void PrintColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows, bool firstLeft) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            if (c > 0) line += "  ";
            // With firstLeft the first column is padded on the right; every other column is
            // right-aligned by padding on the left.
            line += c == 0 && firstLeft ? row[c] + pad : pad + row[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The trim above drops the padding a left-aligned first cell or an empty last cell leaves
        // at the end.
        out << line << "\n";
    }
}

// Headings are folded to one line each and put above the grid's texts, so PrintColumns sizes every
// column to fit its heading too.
void PrintGrid(std::ostream& out, const GridLayout& layout, const CalcOutcome& outcome) {
    Grid withHeadings;
    std::vector<std::string> head;
    for (const GridColumn& column : layout.columns) head.push_back(OneLine(column.heading));
    withHeadings.push_back(head);
    const Grid grid = GridTextsOf(outcome, layout.columns.size());
    withHeadings.insert(withHeadings.end(), grid.begin(), grid.end());
    PrintColumns(out, withHeadings);
}

// Joined with "|" for the usage line; a report lists only the calculators that have a report
// function.
std::string CalculatorNames(bool report) {
    std::string names;
    for (const Calculator* c : Calculators())
        if (!report || c->report) names += (names.empty() ? "" : "|") + c->name;
    return names;
}

// With a, b and c where c has no report: "a, b, c (report: all but c)"; the note is left out when
// every calculator has a report.
std::string CalculatorList() {
    std::string all, noReport;
    for (const Calculator* c : Calculators()) {
        all += (all.empty() ? "" : ", ") + c->name;
        if (!c->report) noReport += (noReport.empty() ? "" : ", ") + c->name;
    }
    return all + (noReport.empty() ? "" : " (report: all but " + noReport + ")");
}

std::string CalcHelp(bool report) {
    std::string out = std::string("usage: quorvane ") + (report ? "report <" : "calc <") +
                      CalculatorNames(report) + "> [options]\n\n";
    for (const Calculator* c : Calculators()) {
        if (report && !c->report) continue;
        std::string name = "  " + c->name;
        // resize pads the indented name to 12 characters and cuts a longer one, so summaries start
        // in one column.
        name.resize(12, ' ');
        out += name + c->summary + "\n";
    }
    out += std::string("\n'quorvane ") + (report ? "report" : "calc") +
           " NAME --help' lists the options of each.\n";
    return out;
}

// Finds the calculator, prints its help when asked, and otherwise runs either a batch or one
// scenario. Only calc verbs look for --batch: report options do not include it, so a report with
// --batch fails in parsing.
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
        // Matches both "--batch FILE" and "--batch=FILE", scanned before parsing because the other
        // options are handed to every scenario.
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
                // Drops the 8 characters of "--batch=", so "--batch=-" reads standard input.
                source = batch->substr(8);
            }
            // The options beside --batch apply to every scenario.
            BatchOptions options;
            // hardware_concurrency may return 0; the max keeps at least one thread.
            options.threads = std::max(1u, std::thread::hardware_concurrency());
            // Builds the options common to every scenario: the batch file is skipped, --threads is
            // read, --csv is recorded, and --json is dropped, since JSON Lines is the batch's
            // output without --csv.
            for (auto a = args.begin(); a != args.end(); ++a) {
                if (a == batch) {
                    // Also skips the file name that follows a bare --batch.
                    if (*a == "--batch") ++a;
                } else if (*a == "--threads" || a->rfind("--threads=", 0) == 0) {
                    std::string n = *a == "--threads" ? "" : a->substr(10);
                    // With nothing after a bare --threads, n stays empty and ThreadCount refuses
                    // it.
                    if (*a == "--threads" && ++a != args.end()) n = *a;
                    options.threads = ThreadCount(n);
                    if (a == args.end()) break;
                } else if (*a == "--csv") {
                    options.csv = true;
                } else if (*a != "--json") {
                    options.common.push_back(*a);
                }
            }
            // Loaded once here and handed to each scenario, so SetSymbol copies them instead of
            // reading them per line.
            LoadPersonalSettings(options.settings);
            return RunBatch(name, source, options, out, err);
        }
    }
    return RunScenarioOf(*c, args, report, out, err);
}

// The option names of the calculator's input rows, in order; empty for an unknown name.
std::vector<std::string> ScenarioOptions(const std::string& name) {
    std::vector<std::string> names;
    if (const Calculator* c = FindCalculator(name, false))
        for (const InputRow& row : c->inputs) names.push_back(row.option);
    return names;
}

// Runs one calc scenario with settings already read when given, never as a report.
int RunScenario(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err, const AppState* settings) {
    const Calculator* c = FindCalculator(name, false);
    if (!c) throw UsageError("unknown calculator '" + name + "'");
    return RunScenarioOf(*c, args, false, out, err, settings);
}

}  // namespace qv::cli
