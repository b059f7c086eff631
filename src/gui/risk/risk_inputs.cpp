/*
 * Turns the calculator windows' inputs and the risk window's typed fields into a risk request, and
 * turns a risk result into a table, CSV text and summary lines. RiskStartFrom takes the plan and
 * mean return from the growth or income window. ReadRiskFields then checks the typed fields in
 * order and stops at the first bad one, giving its field and a message. LoadRiskSeries fills in
 * the return history for file sources before a run. The table and the CSV make the same choice of
 * optional columns, so the same requests show the mean line, the run-out counts or the withdrawals
 * in both.
 */
#include "gui/risk/risk_inputs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/base/csv.h"
#include "core/base/figures.h"
#include "core/base/format.h"
#include "core/base/sheet.h"
#include "core/growth/growth_projection.h"
#include "core/growth/growth_sheet.h"
#include "core/retirement/income_sheet.h"

namespace qv {

namespace {

// Years of the fixed monthly income, which the income window itself does not ask for.
constexpr int kFixedIncomeYears = 30;

std::string Money(Currency v, const std::string& symbol = {}) {
    return symbol + Format(v, "#,,##0.00");
}
// Four decimals with trailing zeros and a bare point removed. For example, 7.5 gives "7.5 %" and 5
// gives "5 %".
std::string Percent(Currency v) {
    std::string text = Format(v, "0.0000");
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + " %";
}
std::string Count(int64_t n) {
    return Format(n, "#,,##0");
}

// Rounds to the nearest whole year and keeps it from 0 to 1000. For example, 12.6 gives 13 and -3
// gives 0.
int YearsOf(Currency years) {
    const double y = std::nearbyint(years.ToDouble());
    return static_cast<int>(std::clamp(y, 0.0, 1000.0));
}

}  // namespace

// Any other window, or the growth window in another mode, gets the default start.
RiskStart RiskStartFrom(const AppState& s, WindowId window) {
    RiskStart start;
    try {
        if (window == WindowId::Growth && s.AppMode == kGrowthPlanning) {
            const GrowthInputs in = GrowthInputsOf(s);
            start.plan.kind = RiskPlanKind::Growth;
            start.plan.lump = in.lump;
            start.plan.annual = in.annual;
            start.plan.inflation = in.inflation;
            start.plan.increase = in.increase;
            start.plan.years = YearsOf(in.years);
            start.mean = in.rate;
        } else if (window == WindowId::Income) {
            const bool fixed = s.AppMode == kIncomeFixed;
            start.plan.kind = fixed ? RiskPlanKind::IncomeFixed : RiskPlanKind::IncomePercent;
            start.plan.capital = Input(s, IncomeInput::Capital);
            (fixed ? start.plan.monthly : start.plan.percent) = Input(s, IncomeInput::Withdrawal);
            start.plan.years = fixed ? kFixedIncomeYears : YearsOf(Input(s, IncomeInput::Years));
            start.mean = Input(s, IncomeInput::Rate);
        }
    } catch (const std::exception&) {
        // Tables not made yet: the engine's defaults.
        start = RiskStart{};
    }
    return start;
}

// Money takes the currency symbol, while percentages have none.
std::string PlanSummary(const RiskPlan& p, const std::string& symbol) {
    switch (p.kind) {
        case RiskPlanKind::Growth:
            return "Growth plan: " + Money(p.lump, symbol) + " now, " + Money(p.annual, symbol) +
                   " a year rising " + Percent(p.increase) + ", inflation " + Percent(p.inflation);
        case RiskPlanKind::IncomeFixed:
            return "Fixed monthly income: capital " + Money(p.capital, symbol) + ", " +
                   Money(p.monthly, symbol) + " a month";
        case RiskPlanKind::IncomePercent:
            return "Percentage income: capital " + Money(p.capital, symbol) + ", " + Percent(p.percent) +
                   " of the value each year";
    }
    // Reached only for a kind outside the three cases.
    return {};
}

namespace {

// Thrown by the readers below and caught in ReadRiskFields, so the first bad field ends the
// reading and names itself.
struct Refusal {
    RiskField field;
    std::string error;
};

// A figure typed in a box, or the refusal naming the box.
double Figure(const std::string& text, RiskField field, const char* box) {
    // A parse exception, no value and an infinite or NaN value all give the same refusal.
    std::optional<double> v;
    try {
        v = ReadFigure(text);
    } catch (const std::exception&) {
    }
    if (!v || !std::isfinite(*v)) throw Refusal{field, std::string(box) + ": \"" + text + "\" is no number."};
    return *v;
}

int64_t Whole(const std::string& text, RiskField field, const char* box, int64_t least, int64_t most) {
    const double v = Figure(text, field, box);
    // For example, "2.5" and a value past `most` are both refused with the allowed range.
    if (v != std::floor(v) || v < static_cast<double>(least) || v > static_cast<double>(most))
        throw Refusal{field, std::string(box) + ": a whole number from " + Count(least) + " to " +
                                 Count(most) + " is needed."};
    return static_cast<int64_t>(v);
}

// For example, 7.123456 becomes 7.1235.
Currency Rate(double v) {
    // Four decimals, as an entry box holds a percentage.
    return Currency::FromDouble(std::nearbyint(v * 10000.0) / 10000.0);
}

}  // namespace

RiskFieldsRead ReadRiskFields(const RiskFieldTexts& t, const RiskPlan& plan) {
    RiskFieldsRead out;
    try {
        RiskRequest rq;
        rq.plan = plan;
        // Years, then paths, then the seed, then the source fields. The request is stored only
        // after all of them pass, so a refusal leaves out.request untouched.
        rq.plan.years = static_cast<int>(Whole(t.years, RiskField::Years, "Years", 1, kMaxRiskYears));
        rq.paths = Whole(t.paths, RiskField::Paths, "Paths", 1, kMaxWindowPaths);
        // The seed: any whole number the generator takes, typed as digits.
        std::string seed;
        // Whitespace anywhere in the seed is dropped, so "12 345" reads as 12345.
        for (char c : t.seed)
            if (!std::isspace(static_cast<unsigned char>(c))) seed += c;
        // At equal length a string comparison matches numeric order, so 20 digits above the top
        // value, such as "18446744073709551616", are refused. Any 21 digits are refused too, even
        // with leading zeros.
        if (seed.empty() || seed.size() > 20 || !std::all_of(seed.begin(), seed.end(), ::isdigit) ||
            (seed.size() == 20 && seed > "18446744073709551615"))
            throw Refusal{RiskField::Seed,
                          "Seed: a whole number from 0 to 18,446,744,073,709,551,615 is needed."};
        rq.seed = std::stoull(seed);

        RiskSource& src = rq.source;
        src.kind = t.source;
        if (t.source == RiskSourceKind::Simulated) {
            const double mean = Figure(t.mean, RiskField::Mean, "Mean return");
            if (mean <= -100) throw Refusal{RiskField::Mean, "Mean return: it must lie above -100 %."};
            const double stdev = Figure(t.stdev, RiskField::Stdev, "Standard deviation");
            if (stdev < 0) throw Refusal{RiskField::Stdev, "Standard deviation: it may not be negative."};
            // When both are over 1,000, the refusal names the mean.
            if (mean > 1000 || stdev > 1000)
                throw Refusal{
                    mean > 1000 ? RiskField::Mean : RiskField::Stdev,
                    std::string(mean > 1000 ? "Mean return" : "Standard deviation") + ": at most 1,000 %."};
            src.mean = Rate(mean);
            src.stdev = Rate(stdev);
            const double tails = Figure(t.tails, RiskField::Tails, "Tails");
            // 0 means no tails; any other value must be above 2 and at most one million. For
            // example, 2 is refused and 2.5 is accepted.
            if (tails != 0 && !(tails > 2 && tails <= 1e6))
                throw Refusal{RiskField::Tails, "Tails: more than 2 degrees of freedom, or 0 for none."};
            src.tails = tails;
        } else {
            const char* box = t.source == RiskSourceKind::History ? "History file" : "Trend file";
            if (t.file.empty()) throw Refusal{RiskField::File, std::string(box) + ": choose a file."};
            src.bootstrap = t.bootstrap;
            // The block size is read and checked only when bootstrapping, so a bad block box does
            // not matter otherwise.
            if (t.bootstrap) src.block = static_cast<int>(Whole(t.block, RiskField::Block, "Block", 1, 1000));
            // Paired inflation is kept only for a history file feeding a growth plan; in every
            // other case it is turned off.
            src.pairedInflation =
                t.pairedInflation && t.source == RiskSourceKind::History && plan.kind == RiskPlanKind::Growth;
        }
        out.request = rq;
    } catch (const Refusal& r) {
        out.field = r.field;
        out.error = r.error;
    }
    return out;
}

// Returns an error text, prefixed with the kind of file, or nothing on success. On success the
// history read from the file is moved into the request.
std::optional<std::string> LoadRiskSeries(RiskRequest& rq, const std::string& file) {
    if (rq.source.kind == RiskSourceKind::Simulated) return std::nullopt;
    const bool history = rq.source.kind == RiskSourceKind::History;
    HistoryRead read = history ? ReadHistoryFile(file) : ReadTrendReturns(file);
    if (!read) return std::string(history ? "History file: " : "Trend file: ") + read.error;
    rq.source.history = std::move(*read.history);
    return std::nullopt;
}

namespace {

// The helpers below decide the optional columns for both the table and the CSV, so the two always
// agree.
bool ShowsDeterministic(const RiskRequest& rq, const RiskResult& r) {
    return rq.source.kind == RiskSourceKind::Simulated && !r.deterministic.empty();
}
bool ShowsRunOut(const RiskRequest& rq) {
    return rq.plan.kind == RiskPlanKind::IncomeFixed;
}
bool ShowsWithdrawals(const RiskRequest& rq, const RiskResult& r) {
    return rq.plan.kind == RiskPlanKind::IncomePercent && !r.withdrawals.empty();
}

const char* const kPercentileHeadings[] = {"10 %", "25 %", "Median", "75 %", "90 %"};
const char* const kPercentileWords[] = {"10th percentile", "25th percentile", "Median", "75th percentile",
                                        "90th percentile"};

}  // namespace

// Rows follow the percentile years. Missing entries of the mean or run-out rows are left as empty
// cells. The table shows only two of the withdrawals, index 0 and index 2, headed as the 10 % and
// the median, while the CSV writes every one.
RiskTable RiskTableOf(const RiskRequest& rq, const RiskResult& r) {
    RiskTable t;
    t.headings.push_back("Year");
    for (const char* h : kPercentileHeadings) t.headings.push_back(h);
    const bool det = ShowsDeterministic(rq, r), runOut = ShowsRunOut(rq),
               withdrawals = ShowsWithdrawals(rq, r);
    if (det) t.headings.push_back("At the mean");
    if (runOut) t.headings.push_back("Ran out");
    if (withdrawals) {
        t.headings.push_back("Withdrawn 10 %");
        t.headings.push_back("Withdrawn median");
    }
    for (size_t y = 0; y < r.percentiles.size(); ++y) {
        std::vector<std::string> row{std::to_string(y + 1)};
        for (Currency v : r.percentiles[y]) row.push_back(Money(v));
        if (det) row.push_back(y < r.deterministic.size() ? Money(r.deterministic[y]) : std::string());
        if (runOut) row.push_back(y < r.runOut.size() ? Count(r.runOut[y]) : std::string());
        if (withdrawals) {
            row.push_back(Money(r.withdrawals[y][0]));
            row.push_back(Money(r.withdrawals[y][2]));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::string RiskCsv(const RiskRequest& rq, const RiskResult& r) {
    std::vector<std::string> header{"Year"};
    for (const char* h : kPercentileWords) header.push_back(h);
    const bool det = ShowsDeterministic(rq, r), runOut = ShowsRunOut(rq),
               withdrawals = ShowsWithdrawals(rq, r);
    if (det) header.push_back("At the mean");
    if (runOut) header.push_back("Paths run out");
    if (withdrawals)
        for (const char* h : kPercentileWords) header.push_back(std::string("Withdrawal ") + h);
    std::string text = CsvLine(header);
    // Numbers go through CsvNumber rather than Money, and the year is written as a number as well.
    for (size_t y = 0; y < r.percentiles.size(); ++y) {
        std::vector<std::string> row{CsvNumber(static_cast<int64_t>(y + 1))};
        for (Currency v : r.percentiles[y]) row.push_back(CsvNumber(v));
        if (det) row.push_back(y < r.deterministic.size() ? CsvNumber(r.deterministic[y]) : std::string());
        if (runOut) row.push_back(y < r.runOut.size() ? CsvNumber(r.runOut[y]) : std::string());
        if (withdrawals)
            for (Currency v : r.withdrawals[y]) row.push_back(CsvNumber(v));
        text += CsvLine(row);
    }
    return text;
}

// File sources report cycles only without bootstrapping, and block size only when bootstrapping
// with blocks longer than one year.
std::string SourceSummary(const RiskRequest& rq, const RiskResult& r) {
    const RiskSource& s = rq.source;
    std::string text;
    if (s.kind == RiskSourceKind::Simulated) {
        text = "Simulated returns: mean " + Percent(s.mean) + ", deviation " + Percent(s.stdev);
        if (s.tails > 0) text += ", tails of " + Format(s.tails, "0.##") + " degrees of freedom";
    } else {
        text = std::string(s.kind == RiskSourceKind::History ? "History file" : "Trend file") + " (" +
               r.method + "), " + Count(static_cast<int64_t>(s.history.size())) + " years";
        if (!s.bootstrap) text += ", " + Count(r.cycles) + " cycles";
        if (s.bootstrap && s.block > 1) text += ", blocks of " + Count(s.block) + " years";
        if (s.pairedInflation) text += ", paired inflation";
    }
    // The run's own paths, years and seed come from the result, not the request.
    text += "; " + Count(r.paths) + " paths, " + std::to_string(r.years) + " years, seed " +
            std::to_string(r.seed);
    return text;
}

}  // namespace qv
