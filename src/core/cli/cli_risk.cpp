// risk growth|income: the growth plan or the retirement income over many sequences of yearly
// returns, and the solve for the amount that meets a success rate.
#include <algorithm>
#include <charconv>
#include <new>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/csv.h"
#include "core/base/format.h"
#include "core/base/settings.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/cli/json_writer.h"
#include "core/risk/risk.h"

namespace qv::cli {

namespace {

OptionSpec Opt(std::string name, std::string value, std::string help) {
    return {std::move(name), std::move(value), std::move(help), false};
}

// The plan options of growth or income first, then the options both share; the same list parses
// the arguments and prints the help. Which of the shared options may go together is checked in
// RequestOf, not here.
std::vector<OptionSpec> RiskOptions(bool growth) {
    std::vector<OptionSpec> specs;
    if (growth) {
        specs = {
            {"lump", "L", "lump sum invested at the start", true},
            {"annual", "A", "amount invested each year", true},
            {"years", "Y", "years of the plan (1 to 50)", true},
            Opt("inflation", "F", "yearly inflation, percent (the planner's inflation step)"),
            Opt("increase", "G", "yearly increase of the annual amount, percent"),
            Opt("target", "T",
                "the final value to reach, nominal: the plan as it grows, before any inflation "
                "(default: the plan's at the mean return, in today's money)"),
            Opt("target-today", "T",
                "the final value to reach in today's money: the planner's value after its inflation step"),
        };
    } else {
        specs = {
            {"capital", "K", "capital at the start", true},
            {"years", "Y", "years the money must last (1 to 50)", true},
            Opt("monthly", "M", "fixed amount taken each month"),
            Opt("percent", "W", "percent of the value taken each year"),
        };
    }
    // Every source option is listed for both plans; RequestOf refuses the combinations that do not
    // fit.
    const std::vector<OptionSpec> common = {
        Opt("mean", "R", "simulated: yearly arithmetic mean return, percent"),
        Opt("stdev", "S", "simulated: yearly standard deviation, percent"),
        Opt("tails", "DF", "simulated: Student-t tails with DF (> 2) degrees of freedom"),
        Opt("history", "FILE.csv",
            "yearly returns: year,return %[,inflation %] per line (- reads standard input)"),
        Opt("fractions", "", "with --history: the file's returns are fractions (0.05 for 5 %)"),
        Opt("trend", "FILE.qrx", "yearly returns of a trend file's values 52 weeks apart"),
        Opt("bootstrap", "", "draw the years at random with replacement (default: every window)"),
        Opt("block", "B", "with --bootstrap: draw B consecutive years at a time (default 1)"),
        Opt("paired-inflation", "", "with --history: each year's own inflation from the file's third column"),
        Opt("paths", "N", "paths simulated or drawn (1 to 10000000, default 10000)"),
        Opt("seed", "S", "seed of the random numbers (default 1): the same seed, the same figures"),
        Opt("threads", "N", "threads to share the paths (default: every core); the figures do not change"),
        Opt("solve", growth ? "annual" : "monthly",
            growth ? "find the smallest annual amount that meets --success"
                   : "find the largest monthly amount that meets --success (no --monthly needed)"),
        Opt("success", "P", "with --solve: the success rate to meet, percent"),
        Opt("json", "", "print one JSON object instead of the summary and table"),
        Opt("csv", "", "print the table by year as CSV"),
        Opt("raw", "", "with --json or --csv: money with the four decimals the paths keep, not in cents"),
        Opt("symbol", "S", "currency symbol (default: the one in your settings, else $)"),
        Opt("help", "", "show this help"),
    };
    specs.insert(specs.end(), common.begin(), common.end());
    return specs;
}

// Both texts start with the 7 characters of "usage: ", which RiskFamilyHelp relies on.
std::string Usage(bool growth) {
    return growth
               ? "usage: quorvane risk growth --lump L --annual A --years Y [--inflation F] [--increase G] "
                 "[--target T | --target-today T] SOURCE [options]\n"
               : "usage: quorvane risk income --capital K --years Y (--monthly M | --percent W) SOURCE "
                 "[options]\n";
}

// The usage line, the source and option summary, what a path's success means for this plan, and
// the options table from the list the parser uses.
std::string VerbHelp(bool growth) {
    return Usage(growth) +
           "SOURCE:  --mean R --stdev S [--tails DF]  |  --history FILE.csv [--bootstrap [--block B]] "
           "[--paired-inflation] [--fractions]  |  --trend FILE.qrx [--bootstrap]\n"
           "options: --paths N  --seed S  --threads N  --solve " +
           (growth ? "annual" : "monthly") + " --success P  --json | --csv\n\n" +
           (growth ? "Runs the investment planner's years over many sequences of returns; a path succeeds\n"
                     "when its final value reaches the target. Nominal values are the plan run with\n"
                     "inflation 0 on the same returns; values in today's money are the planner's own.\n"
                   : "Runs the retirement income over many sequences of returns; a path succeeds when the\n"
                     "money lasts the years.\n") +
           "Prints the verdict, the median final value and the 10th, 25th, 50th, 75th and 90th\n"
           "percentile of each year's value.\n\noptions:\n" +
           OptionsHelp(RiskOptions(growth));
}

uint64_t ReadSeed(const std::string& text) {
    uint64_t v = 0;
    // The whole unsigned 64-bit range is accepted: "42" gives 42, "-1" does not parse for an
    // unsigned, and "18446744073709551616" is out of range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError("--seed wants a whole number from 0 to 18446744073709551615, not '" + text + "'");
    return v;
}

// Options that make sense only beside another.
void Needs(const ParsedOptions& o, const char* option, bool given, const std::string& what) {
    // Throws when the option is given but its condition is false: --block 3 without --bootstrap
    // gives "--block goes with --bootstrap".
    if (o.Has(option) && !given) throw UsageError("--" + std::string(option) + " " + what);
}

// Fills the plan first, then the source, then paths, seed and threads, throwing UsageError at the
// first problem, so plan errors are reported before source errors.
RiskRequest RequestOf(bool growth, const ParsedOptions& o) {
    RiskRequest rq;
    RiskPlan& p = rq.plan;
    p.years = ToInt16(o.Years("years", kMaxRiskYears));
    if (growth) {
        p.kind = RiskPlanKind::Growth;
        p.lump = o.Money("lump");
        p.annual = o.Money("annual");
        p.inflation = o.Rate("inflation", true);
        p.increase = o.Rate("increase", true);
        // With neither option, p.target keeps its default value.
        if (o.Has("target") && o.Has("target-today"))
            throw UsageError("--target (nominal) and --target-today (today's money) exclude each other");
        if (o.Has("target")) p.target = o.Money("target");
        if (o.Has("target-today")) {
            p.target = o.Money("target-today");
            p.targetToday = true;
        }
    } else {
        p.capital = o.Money("capital");
        // The solve for the monthly amount starts from the lowest, whatever --monthly says.
        const bool solveMonthly = o.Text("solve") == "monthly" && !o.Has("percent");
        // Refuses both given, or neither given unless the monthly amount is being solved.
        if (o.Has("monthly") == o.Has("percent") && !solveMonthly)
            throw UsageError("give either --monthly M or --percent W");
        if (o.Has("monthly") || solveMonthly) {
            p.kind = RiskPlanKind::IncomeFixed;
            // Without --monthly the solve starts from a hundredth of Currency::kScale in raw
            // terms, which is above 0 and passes the check below.
            p.monthly = o.Has("monthly") ? o.Money("monthly") : Currency::FromRaw(Currency::kScale / 100);
            if (p.monthly <= Currency{}) throw UsageError("--monthly must be above 0");
        } else {
            p.kind = RiskPlanKind::IncomePercent;
            p.percent = o.Rate("percent");
            if (p.percent > Currency::Units(100)) throw UsageError("--percent cannot be above 100");
        }
        // Checked after the withdrawal options, so a missing --monthly or --percent is reported
        // before a bad capital.
        if (p.capital <= Currency{}) throw UsageError("--capital must be above 0");
    }

    RiskSource& s = rq.source;
    // The bools count as 0 or 1: --mean with --trend gives 2 and the "one source only" error.
    const int sources = o.Has("mean") + o.Has("history") + o.Has("trend");
    if (sources != 1)
        throw UsageError(sources == 0
                             ? "give a source: --mean R --stdev S, --history FILE.csv or --trend FILE.qrx"
                             : "give one source only: --mean, --history or --trend");
    const bool simulated = o.Has("mean");
    Needs(o, "stdev", simulated, "goes with --mean");
    Needs(o, "tails", simulated, "goes with --mean and --stdev");
    Needs(o, "bootstrap", !simulated, "goes with --history or --trend");
    Needs(o, "block", o.Has("bootstrap"), "goes with --bootstrap");
    Needs(o, "paired-inflation", o.Has("history"), "goes with --history");
    Needs(o, "fractions", o.Has("history"), "goes with --history");
    // Without --bootstrap the number of paths comes from the windows of the series, so --paths is
    // refused there.
    Needs(o, "paths", simulated || o.Has("bootstrap"),
          "needs --bootstrap with --history or --trend: without it every window of the series is one path");
    if (simulated) {
        if (!o.Has("stdev")) throw UsageError("--mean needs --stdev S");
        s.kind = RiskSourceKind::Simulated;
        s.mean = o.Rate("mean", true);
        s.stdev = o.Rate("stdev");
        if (o.Has("tails")) {
            // Read as a decimal and kept in (2, 1,000,000]: "2" is refused, "2.5" is kept as 2.5.
            const Currency df = ReadValue("tails", *o.Text("tails"));
            if (df <= Currency::Units(2) || df > Currency::Units(1'000'000))
                throw UsageError("--tails wants degrees of freedom above 2, not '" + *o.Text("tails") + "'");
            s.tails = df.ToDouble();
        }
    } else {
        const bool history = o.Has("history");
        const std::string option = history ? "history" : "trend";
        const std::string path = *o.Text(option);
        const HistoryRead read =
            history ? ReadHistoryFile(path, {o.Has("fractions"), true}) : ReadTrendReturns(path);
        if (!read) throw UsageError("--" + option + ": " + read.error);
        s.kind = history ? RiskSourceKind::History : RiskSourceKind::Trend;
        // The request keeps its own copy of the years read.
        s.history = *read.history;
        s.bootstrap = o.Has("bootstrap");
        s.pairedInflation = o.Has("paired-inflation");
        const auto held = static_cast<int>(s.history.size());
        // A block may be 1 up to the number of years held; 1 when absent.
        s.block = o.Whole("block", 1, held, 1);
        // Every window needs as many consecutive years as the plan: 30 years held with --years 40
        // is refused. With --bootstrap years are drawn, so a shorter series is allowed.
        if (!s.bootstrap && held < p.years)
            throw UsageError("--" + option + " " + path + " holds " + std::to_string(held) +
                             " years of returns; --years " + std::to_string(p.years) + " needs at least " +
                             std::to_string(p.years));
        // The first year without an inflation figure is named and stops the run.
        if (s.pairedInflation)
            for (const HistoryYear& y : s.history)
                if (!y.inflationPercent)
                    throw UsageError("--paired-inflation: the year " + std::to_string(y.year) + " of " +
                                     path + " has no inflation");
    }
    // 1 to kMaxRiskPaths paths, 10000 when absent.
    rq.paths = o.Whole("paths", 1, static_cast<int>(kMaxRiskPaths), 10'000);
    // Without --seed the request keeps its default seed.
    if (const auto seed = o.Text("seed")) rq.seed = ReadSeed(*seed);
    // When --threads is absent the 0 default is kept, below the 1 to 256 a given value must meet.
    rq.threads = o.Whole("threads", 1, 256, 0);
    return rq;
}

ExportValues ValuesOf(const ParsedOptions& o) {
    return o.Has("raw") ? ExportValues::Raw : ExportValues::Shown;
}

// Money goes into the JSON as a string in the export format, not as a JSON number.
std::string JsonMoney(Currency v, ExportValues values) {
    return JsonString(ExportMoney(v, values));
}

// Turns the rows by year into one array per percentile, keyed by the percentile's number; row[k]
// is the k-th percentile, so with 3 years each key holds 3 values, year 1 first.
std::string PercentileObject(const std::vector<PercentileRow>& rows, ExportValues values) {
    JsonObject out;
    for (size_t k = 0; k < kRiskPercentiles.size(); ++k) {
        std::vector<std::string> column;
        for (const PercentileRow& row : rows) column.push_back(JsonMoney(row[k], values));
        out.Add(std::to_string(kRiskPercentiles[k]), JsonArray(column));
    }
    return out.Text();
}

// The keys of a run.
void RiskJsonKeys(JsonObject& out, const RiskRequest& rq, const RiskResult& r, ExportValues values) {
    // cycles only for history and trend, target only for growth, deterministic only for a
    // simulated source, and withdrawals only for a percent plan; the other keys are always
    // written.
    out.Add("paths", JsonNumber(r.paths)).Add("years", JsonNumber(int64_t{r.years}));
    // The seed is written as its decimal digits through std::to_string rather than JsonNumber.
    out.Add("seed", std::to_string(r.seed)).Add("method", JsonString(r.method));
    if (rq.source.kind != RiskSourceKind::Simulated) out.Add("cycles", JsonNumber(r.cycles));
    out.Add(
        "success",
        JsonObject().Add("count", JsonNumber(r.successCount)).Add("rate", JsonNumber(r.successRate)).Text());
    if (rq.plan.kind == RiskPlanKind::Growth) out.Add("target", JsonMoney(r.target, values));
    out.Add("percentiles", PercentileObject(r.percentiles, values));
    JsonObject runOut;
    // Keyed "1" to "N" by year, from the index plus one.
    for (size_t y = 0; y < r.runOut.size(); ++y) runOut.Add(std::to_string(y + 1), JsonNumber(r.runOut[y]));
    out.Add("runOut", runOut.Text());
    if (rq.source.kind == RiskSourceKind::Simulated) {
        std::vector<std::string> deterministic;
        for (Currency v : r.deterministic) deterministic.push_back(JsonMoney(v, values));
        out.Add("deterministic", JsonArray(deterministic));
    }
    out.Add("medianFinal", JsonMoney(r.medianFinal, values));
    out.Add("medianFinalToday", JsonMoney(r.medianFinalToday, values));
    if (rq.plan.kind == RiskPlanKind::IncomePercent)
        out.Add("withdrawals", PercentileObject(r.withdrawals, values));
    out.Add("verdict", JsonString(r.verdict));
}

// Every money figure of the text output passes through this one format, with no currency symbol;
// callers put the symbol in front.
std::string Money(Currency v) {
    return Format(v, "#,,##0.00");
}

// A percent with two decimals, or the four a box may hold when they are needed.
std::string Percent(Currency v) {
    std::string text = v.ToString();
    while (text.size() > text.find('.') + 3 && text.back() == '0') text.pop_back();
    return text + " %";
}

// Describes where the returns came from and how many paths ran. The seed is shown only where draws
// are random: a simulated source or a bootstrap.
std::string SourceText(const RiskRequest& rq, const RiskResult& r) {
    const RiskSource& s = rq.source;
    std::string text;
    if (s.kind == RiskSourceKind::Simulated) {
        text = r.method + " returns, mean " + Percent(s.mean) + ", deviation " + Percent(s.stdev);
        if (s.tails != 0) text += ", " + ShortestDecimal(s.tails) + " degrees of freedom";
    } else {
        const std::string what = s.kind == RiskSourceKind::Trend ? "trend" : "history";
        text = what + " returns " + std::to_string(s.history.front().year) + "-" +
               std::to_string(s.history.back().year) + " (" + std::to_string(r.cycles) +
               (r.cycles == 1 ? " cycle" : " cycles") + ", mean " + Percent(r.meanPercent) + ")";
        text += s.bootstrap
                    ? ", drawn at random" + (s.block > 1 ? " in blocks of " + std::to_string(s.block) : "")
                    : ", every window";
        if (s.pairedInflation) text += ", each year's own inflation";
    }
    text += "; " + Format(r.paths, "#,,##0") + " paths";
    if (s.kind == RiskSourceKind::Simulated || s.bootstrap) text += ", seed " + std::to_string(r.seed);
    return text;
}

// The heading line, the verdict and the median final value, then the table by year. When inflation
// is kept apart, the nominal and today's median are both given and the table is labelled with
// which of the two it holds. A percent plan adds a second table of withdrawals.
void PrintText(std::ostream& out, const RiskRequest& rq, const RiskResult& r, const std::string& symbol) {
    const bool growth = rq.plan.kind == RiskPlanKind::Growth;
    out << (growth ? "Growth plan" : "Retirement income") << " over " << SourceText(rq, r) << "\n";
    out << r.verdict << "\n";
    out << "Median final value: ";
    if (r.inflationApart)
        out << "nominal " << symbol << Money(r.medianFinal) << ", in today's money " << symbol
            << Money(r.medianFinalToday) << "\n\n"
            << "Values at the end of each year, " << (growth ? "in today's money" : "nominal") << ":\n";
    else
        out << symbol << Money(r.medianFinal) << "\n\n";
    const bool simulated = rq.source.kind == RiskSourceKind::Simulated;
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Year", "10 %", "25 %", "Median", "75 %", "90 %", "Run out"});
    // The column of values at the mean return exists only for a simulated source; each row adds
    // its cell under the same condition.
    if (simulated) rows[0].push_back("At the mean");
    for (size_t y = 0; y < r.percentiles.size(); ++y) {
        std::vector<std::string> row{std::to_string(y + 1)};
        for (Currency v : r.percentiles[y]) row.push_back(Money(v));
        row.push_back(Format(r.runOut[y], "#,,##0"));
        if (simulated) row.push_back(Money(r.deterministic[y]));
        rows.push_back(row);
    }
    // firstLeft false keeps the year column right-aligned like the figures.
    PrintColumns(out, rows, false);
    if (rq.plan.kind == RiskPlanKind::IncomePercent) {
        out << "\nYearly withdrawals\n";
        // Replaces every earlier row with the withdrawal header.
        rows.assign(1, {"Year", "10 %", "25 %", "Median", "75 %", "90 %"});
        for (size_t y = 0; y < r.withdrawals.size(); ++y) {
            std::vector<std::string> row{std::to_string(y + 1)};
            for (Currency v : r.withdrawals[y]) row.push_back(Money(v));
            rows.push_back(row);
        }
        PrintColumns(out, rows, false);
    }
}

// One row per year, with the header built under the same two conditions as the cells, so the
// columns line up: percentiles, run out, the mean column when simulated, and the withdrawal
// percentiles for a percent plan.
void PrintCsv(std::ostream& out, const RiskRequest& rq, const RiskResult& r, ExportValues values) {
    const bool simulated = rq.source.kind == RiskSourceKind::Simulated;
    const bool percent = rq.plan.kind == RiskPlanKind::IncomePercent;
    std::vector<std::string> head = {"year",   "10th percentile", "25th percentile",
                                     "median", "75th percentile", "90th percentile",
                                     "run out"};
    if (simulated) head.push_back("at the mean");
    if (percent)
        for (const char* w : {"withdrawal 10th percentile", "withdrawal 25th percentile", "withdrawal median",
                              "withdrawal 75th percentile", "withdrawal 90th percentile"})
            head.push_back(w);
    out << CsvLine(head);
    for (size_t y = 0; y < r.percentiles.size(); ++y) {
        // The year is written as a CSV number, the index plus one.
        std::vector<std::string> row{CsvNumber(static_cast<int64_t>(y + 1))};
        for (Currency v : r.percentiles[y]) row.push_back(ExportMoney(v, values));
        row.push_back(CsvNumber(r.runOut[y]));
        if (simulated) row.push_back(ExportMoney(r.deterministic[y], values));
        if (percent)
            for (Currency v : r.withdrawals[y]) row.push_back(ExportMoney(v, values));
        out << CsvLine(row);
    }
}

// The engine's refusal of the request; memory running out is no fault of the request.
[[noreturn]] void Refuse(const std::string& error) {
    // The engine's out-of-memory text is raised as std::bad_alloc so it is not reported as a usage
    // error.
    if (error == kRiskOutOfMemory) throw std::bad_alloc();
    throw UsageError(error);
}

// Required with --solve and kept in (0, 100]: "0" is refused, "100" is kept; returned as a double
// percent.
double ReadSuccess(const ParsedOptions& o) {
    const auto text = o.Text("success");
    if (!text) throw UsageError("--solve needs --success P, the success rate to meet");
    const Currency p = ReadRate("success", *text);
    if (p <= Currency{} || p > Currency::Units(100))
        throw UsageError("--success wants a percent above 0 and at most 100, not '" + *text + "'");
    return p.ToDouble();
}

}  // namespace

std::string RiskFamilyHelp() {
    // substr(7) drops "usage: " from the income line so it lines up under the growth line after
    // seven spaces.
    return Usage(true) + "       " + Usage(false).substr(7) +
           "SOURCE:  --mean R --stdev S [--tails DF]  |  --history FILE.csv [--bootstrap [--block B]] "
           "[--paired-inflation]  |  --trend FILE.qrx [--bootstrap]\n"
           "options: --paths N (default 10000)  --seed S  --threads N  --json | --csv\n"
           "         --solve monthly|annual --success P: the amount that meets a success rate\n"
           "quorvane risk growth --help and quorvane risk income --help tell more.\n";
}

// Checks the plan name and builds the request from the plan and source options only; the output
// option checks and the memory check of RunRiskVerb are not made here.
RiskRequest ReadRiskRequest(const std::string& name, const std::vector<std::string>& args) {
    if (name != "growth" && name != "income") throw UsageError("unknown risk plan '" + name + "'");
    return RequestOf(name == "growth", ParseOptions(args, RiskOptions(name == "growth")));
}

// Either runs the paths once and prints them as text, JSON or CSV, or solves for the amount that
// meets --success and prints it with the run at that amount. Returns 1 when the withdrawal is too
// large or no amount meets the rate.
int RunRiskVerb(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
    if (name != "growth" && name != "income")
        throw UsageError("unknown risk plan '" + name + "' (growth or income)");
    const bool growth = name == "growth";
    if (WantsHelp(args)) {
        out << VerbHelp(growth);
        return 0;
    }
    const ParsedOptions o = ParseOptions(args, RiskOptions(growth));
    if (o.Has("json") && o.Has("csv")) throw UsageError("--json and --csv exclude each other");
    // --raw only changes JSON or CSV figures, so it is refused without one of them.
    Needs(o, "raw", o.Has("json") || o.Has("csv"), "goes with --json or --csv");
    const RiskRequest rq = RequestOf(growth, o);
    // The memory the request would need is checked before anything runs, and a fault is reported
    // against --paths.
    if (const auto fault = RiskMemoryFault(rq, o.Has("solve"))) throw UsageError("--paths: " + *fault);
    AppState s;
    LoadPersonalSettings(s);
    // --symbol wins; otherwise the symbol saved in the settings.
    const std::string symbol = o.Text("symbol").value_or(s.CurrencySymbol);

    if (!o.Has("solve")) {
        // Without --solve the success rate has no use and is refused.
        Needs(o, "success", false, "goes with --solve");
        // A year of the fixed amount above the capital is refused before any path runs: capital
        // 10000 with monthly 1000 gives 12000 > 10000.
        if (rq.plan.kind == RiskPlanKind::IncomeFixed &&
            Currency::FromDouble(12 * rq.plan.monthly.ToDouble()) > rq.plan.capital) {
            err << "quorvane: Cannot withdraw Annually more than you have in Savings.\n";
            return 1;
        }
        const RiskResult r = qv::RunRisk(rq);
        if (r.error) Refuse(*r.error);
        if (o.Has("json")) {
            JsonObject json;
            RiskJsonKeys(json, rq, r, ValuesOf(o));
            out << json.Text() << "\n";
        } else if (o.Has("csv")) {
            PrintCsv(out, rq, r, ValuesOf(o));
        } else
            PrintText(out, rq, r, symbol);
        return 0;
    }

    // A solve prints one answer, not one table, so CSV is refused; JSON carries both.
    if (o.Has("csv")) throw UsageError("--csv goes without --solve (--json gives the answer with its table)");
    const std::string input = *o.Text("solve");
    // The solved amount must be the verb's own: annual for growth, monthly for income.
    if (input != (growth ? "annual" : "monthly"))
        throw UsageError("--solve takes " + std::string(growth ? "annual" : "monthly") + " for risk " + name +
                         ", not '" + input + "'");
    // RequestOf lets --solve monthly through beside --percent as a percent plan; it is refused
    // here.
    if (!growth && rq.plan.kind != RiskPlanKind::IncomeFixed)
        throw UsageError("--solve monthly finds the fixed monthly amount; it goes without --percent");
    RiskSolveRequest sq;
    sq.request = rq;
    sq.solveFor = growth ? RiskSolveFor::Annual : RiskSolveFor::Monthly;
    sq.successPercent = ReadSuccess(o);
    const RiskSolveResult r = SolveRisk(sq);
    if (r.error) Refuse(*r.error);
    // No amount met the rate: the reason goes to the error stream with exit 1.
    if (r.noValue) {
        err << "quorvane: " << *r.noValue << "\n";
        return 1;
    }
    const RiskResult& at = r.result;
    if (o.Has("json")) {
        // The success rate sought has a key of its own: "target" is the growth plan's final value.
        JsonObject json;
        json.Add("for", JsonString(input)).Add("value", JsonMoney(r.value, ValuesOf(o)));
        json.Add("successTarget", JsonNumber(sq.successPercent));
        // achieved is the success rate scaled by 100, so it compares directly with successTarget;
        // trials is written as its decimal digits.
        json.Add("achieved", JsonNumber(100 * at.successRate)).Add("trials", std::to_string(r.trials));
        RiskJsonKeys(json, rq, at, ValuesOf(o));
        out << json.Text() << "\n";
        return 0;
    }
    // The rate in its shortest form: 95 becomes "95 %".
    const std::string rate = ShortestDecimal(sq.successPercent) + " %";
    // The target is called nominal only when inflation is kept apart and the target is nominal,
    // and "in today's money" only when kept apart and set in today's money.
    if (growth)
        out << "Invest " << symbol << Money(r.value) << " a year to reach "
            << (at.inflationApart && !at.targetToday ? "a nominal " : "") << symbol << Money(at.target)
            << (at.inflationApart && at.targetToday ? " in today's money" : "") << " in " << rq.plan.years
            << " years in at least " << rate << " of the paths.\n";
    else
        out << "Take " << symbol << Money(r.value) << " a month to last " << rq.plan.years
            << " years in at least " << rate << " of the paths.\n";
    // The sentence is followed by the full text output of the run at the solved amount.
    PrintText(out, rq, at, symbol);
    return 0;
}

}  // namespace qv::cli
