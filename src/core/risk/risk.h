// The risk view's engine: the growth plan (planning mode) and the retirement income (both
// choices) run over many sequences of yearly returns, each year on the calculators' own year
// step, so that a sequence of equal returns gives the calculator's own table to the cent.
// The returns come from a lognormal (optionally fat-tailed) simulation, from a history file
// of yearly returns, or from a trend file's values 52 weeks apart. The figures depend only on
// the request and the seed: never on the machine, the build or the number of threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/numbers.h"

namespace qv {

struct TrendData;

// --- Where the returns come from ---

// One year of a return series: its label, the return and, where known, the inflation, both in
// percent as an entry box holds them (four decimals).
struct HistoryYear {
    int year = 0;
    Currency returnPercent;
    std::optional<Currency> inflationPercent;
    friend bool operator==(const HistoryYear&, const HistoryYear&) = default;
};

// Oldest year first.
using ReturnHistory = std::vector<HistoryYear>;

// A series read, or why not (a plain sentence naming the line or record).
struct HistoryRead {
    std::optional<ReturnHistory> history;
    std::string error;
    explicit operator bool() const { return history.has_value(); }
};

inline constexpr int kFirstHistoryYear = 1;
inline constexpr int kLastHistoryYear = 9999;
// A century of yearly rows is 2 KB.
inline constexpr size_t kMaxHistoryFileBytes = size_t{16} << 20;

struct HistoryOptions {
    bool fractions = false;      // returns and inflation written as fractions (0.05 for 5 %)
    bool standardInput = false;  // the path "-" reads standard input
};

// "year,return %[,inflation %]" per line, separated by commas, semicolons or tabs; a heading
// may stand first (its first field holds no digit); a file separated by semicolons or tabs may
// use a decimal comma. UTF-8, or UTF-16 with a byte-order mark. The years lie from 1 to 9999
// and rise by one from line to line. Returns that all lie within (-1, 1) look like fractions
// and are refused unless `fractions` reads them so.
HistoryRead ParseHistoryCsv(std::string_view text, const HistoryOptions& options = {});
// The file checked before and while it is read: a regular file of at most
// kMaxHistoryFileBytes (no FIFO, device or directory).
HistoryRead ReadHistoryFile(const std::string& path, const HistoryOptions& options = {});
// The yearly returns of a trend database's values 52 records (weeks) apart, from the newest
// record back; labelled by the year of the later record, returned oldest first.
HistoryRead HistoryFromTrend(const TrendData& data);
HistoryRead ReadTrendReturns(const std::string& path);

enum class RiskSourceKind { Simulated, History, Trend };

struct RiskSource {
    RiskSourceKind kind = RiskSourceKind::Simulated;
    // Simulated: yearly arithmetic mean and standard deviation, percent.
    Currency mean = Currency::Units(7);
    Currency stdev = Currency::Units(15);
    // Degrees of freedom of Student-t tails (> 2), scaled to the same variance; 0: normal.
    double tails = 0;
    // History and Trend: the series (oldest first) and how it is sampled. Without `bootstrap`
    // every complete window of consecutive years is one path (oldest start first) and the
    // count of paths is the count of windows.
    ReturnHistory history;
    bool bootstrap = false;
    int block = 1;                 // consecutive years drawn at a time when bootstrapping
    bool pairedInflation = false;  // each year's own inflation in the growth plan's inflation step
};

// --- What runs over the returns ---

enum class RiskPlanKind { Growth, IncomeFixed, IncomePercent };

struct RiskPlan {
    RiskPlanKind kind = RiskPlanKind::Growth;
    int years = 30;  // 1..50
    // Growth (planning mode).
    Currency lump;
    Currency annual;
    Currency inflation;  // percent, replaced year by year with pairedInflation
    Currency increase;   // percent
    // The final value to reach: nominal (the plan as it grows, with inflation 0) or, with
    // targetToday, in today's money (the planner's own value after its inflation step).
    // Default: the plan at the mean return, in today's money.
    std::optional<Currency> target;
    bool targetToday = false;
    // Income.
    Currency capital;
    Currency monthly;  // IncomeFixed
    Currency percent;  // IncomePercent: yearly withdrawal, percent of the value at the start
};

inline constexpr int64_t kMaxRiskPaths = 10'000'000;
inline constexpr int kMaxRiskYears = 50;

struct RiskRequest {
    RiskPlan plan;
    RiskSource source;
    int64_t paths = 10'000;  // ignored for history windows
    uint64_t seed = 1;
    int threads = 0;  // 0: every core
    // Set from another thread to give up early; the result then says `cancelled`.
    const std::atomic<bool>* cancel = nullptr;
};

// --- What comes out ---

inline constexpr std::array<int, 5> kRiskPercentiles = {10, 25, 50, 75, 90};
// One year's 10th, 25th, 50th, 75th and 90th percentile, by nearest rank.
using PercentileRow = std::array<Currency, 5>;

struct RiskResult {
    std::optional<std::string> error;  // bad input or a figure out of range; nothing else is set
    bool cancelled = false;

    std::string method;  // "lognormal", "student-t", "history windows", "history bootstrap",
                         // "trend windows", "trend bootstrap"
    int64_t paths = 0;
    int years = 0;
    uint64_t seed = 0;
    int64_t cycles = 0;  // history and trend: the complete windows the series holds

    // Income: the money lasts the years; growth: the final value reaches `target`.
    int64_t successCount = 0;
    double successRate = 0;   // successCount / paths, 0..1
    Currency target;          // growth
    bool targetToday = true;  // growth: the target and the verdict's figures are in today's money
    // Nominal and today's money differ: growth with inflation, or paired prices.
    bool inflationApart = false;

    // [year - 1]: year-end values; growth: the planner's, in today's money; income: nominal.
    std::vector<PercentileRow> percentiles;
    std::vector<int64_t> runOut;             // [year - 1]: paths that ran out in that year
    Currency meanPercent;                    // the mean return of the source, percent
    std::vector<Currency> deterministic;     // [year - 1]: year-end values at the mean return
    Currency medianFinal;                    // nominal: growth, the plan with inflation 0
    Currency medianFinalToday;               // in today's money: growth, the planner's value
    Currency worstTenthFinal;                // the final value's 10th percentile, as the target
    std::vector<PercentileRow> withdrawals;  // [year - 1]: yearly withdrawals, IncomePercent

    // One line, e.g. "The money lasts 30 years in 9,214 of 10,000 paths (92.1 %); in the worst
    // 10 % it runs out by year 24."
    std::string verdict;
};

RiskResult RunRisk(const RiskRequest& request);

// --- Memory ---

// What a run may take: 2 GB, or the machine's memory where that is less.
uint64_t RiskMemoryLimit();
// The memory a run keeps (a value per path and year, and per path its outcome); with `solve`
// the search at a success rate, which keeps every path-year's terms.
uint64_t RiskMemoryNeeded(const RiskRequest& rq, bool solve);
// Why the run cannot be held within RiskMemoryLimit(), naming the most paths that fit; nothing
// when it can. RunRisk and SolveRisk refuse such a run before they start.
std::optional<std::string> RiskMemoryFault(const RiskRequest& rq, bool solve);
// A run's error when memory ran out all the same.
inline constexpr const char* kRiskOutOfMemory = "out of memory";

// A share of the paths as the view shows it, e.g. "46.6 %": the percent rounded half-even to
// `decimals` (at least 1), with more decimals where fewer would show 100 % for less than every
// path or 0 % for some, so that a rate shown at a success rate's decimals never shows less
// than a rate it meets.
std::string PathShareText(int64_t count, int64_t paths, int decimals = 1);
// The decimals a success rate needs to be shown as given (99.99: 2), at least 1.
int ShareDecimals(double percent);

// --- At a success rate ---

enum class RiskSolveFor { Monthly, Annual };

struct RiskSolveRequest {
    RiskRequest request;  // the plan as given; the input solved for is searched
    RiskSolveFor solveFor = RiskSolveFor::Monthly;
    double successPercent = 90;  // 0 < p <= 100
};

struct RiskSolveResult {
    std::optional<std::string> error;    // bad input
    std::optional<std::string> noValue;  // nothing reaches the rate, or the search met a reversal
    bool cancelled = false;
    // Monthly: the largest monthly amount, annual: the smallest annual amount, in whole cents,
    // whose success rate over the same paths (same seed) is at least successPercent.
    Currency value;
    RiskResult result;  // the run at `value`
    int trials = 0;     // runs of the paths the search took
};

RiskSolveResult SolveRisk(const RiskSolveRequest& request);

}  // namespace qv
