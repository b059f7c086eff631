#include "core/risk/risk.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numeric>
#include <stdexcept>

#include "core/base/format.h"
#include "core/risk/risk_paths.h"

namespace qv {

using namespace risk_detail;

namespace {

// Paths per block of work: enough to keep a thread busy, few enough to share out evenly.
constexpr int64_t kPathBlock = 256;

// The nearest rank of percentile p among n values, from 0.
size_t RankIndex(int p, size_t n) {
    const size_t rank = (static_cast<size_t>(p) * n + 99) / 100;
    return rank == 0 ? 0 : rank - 1;
}

// A key whose unsigned order is the order of the values: the value as a double (which keeps
// the order of 64-bit integers, ties aside) with its bits turned so that negatives come first.
uint64_t OrderKey(int64_t v) {
    const double d = static_cast<double>(v);
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return (u >> 63) ? ~u : (u | (uint64_t{1} << 63));
}

constexpr int kBucketBits = 12;
constexpr uint8_t kNoPick = 0xFF;

// The percentiles of n values by nearest rank, in three passes instead of sorting: the range
// of the keys, a count per bucket of keys (a bucket holds only values no greater than the
// next bucket's), then the values of the few buckets that hold a wanted rank, selected there.
// The keys of a double grow with its logarithm, so even skewed values spread over the buckets.
PercentileRow Percentiles(const int64_t* values, size_t n, std::vector<uint32_t>& counts,
                          std::vector<uint8_t>& slot,
                          std::vector<int64_t> (&picks)[kRiskPercentiles.size()]) {
    // The key keeps the values' order, so the range of the keys is that of the values.
    int64_t least = INT64_MAX, most = INT64_MIN;
    for (size_t i = 0; i < n; ++i) {
        least = std::min(least, values[i]);
        most = std::max(most, values[i]);
    }
    const uint64_t lo = OrderKey(least), hi = OrderKey(most);
    int shift = 0;
    while (((hi - lo) >> shift) >= (uint64_t{1} << kBucketBits)) ++shift;
    const size_t buckets = static_cast<size_t>((hi - lo) >> shift) + 1;
    counts.assign(buckets, 0);
    for (size_t i = 0; i < n; ++i) ++counts[(OrderKey(values[i]) - lo) >> shift];

    // Each rank's bucket and its place there; ranks ascend, so their buckets do too.
    size_t rankBucket[kRiskPercentiles.size()], rankWithin[kRiskPercentiles.size()];
    size_t k = 0, before = 0;
    for (size_t b = 0; b < buckets && k < kRiskPercentiles.size(); ++b) {
        while (k < kRiskPercentiles.size() && RankIndex(kRiskPercentiles[k], n) < before + counts[b]) {
            rankBucket[k] = b;
            rankWithin[k] = RankIndex(kRiskPercentiles[k], n) - before;
            ++k;
        }
        before += counts[b];
    }
    slot.assign(buckets, kNoPick);
    for (size_t r = 0; r < kRiskPercentiles.size(); ++r) {
        if (slot[rankBucket[r]] == kNoPick) slot[rankBucket[r]] = static_cast<uint8_t>(r);
        picks[r].clear();
    }
    for (size_t i = 0; i < n; ++i) {
        const uint8_t s = slot[(OrderKey(values[i]) - lo) >> shift];
        if (s != kNoPick) picks[s].push_back(values[i]);
    }
    PercentileRow row;
    for (size_t r = 0; r < kRiskPercentiles.size(); ++r) {
        std::vector<int64_t>& pick = picks[slot[rankBucket[r]]];
        const auto at = pick.begin() + static_cast<std::ptrdiff_t>(rankWithin[r]);
        std::nth_element(pick.begin(), at, pick.end());
        row[r] = Currency::FromRaw(*at);
    }
    return row;
}

// A buffer kept by the calling thread between runs, so that a repeated run (a window that
// recomputes as its inputs change) neither clears nor maps its largest arrays again.
int64_t* Scratch(int which, size_t n, std::vector<int64_t>& own) {
    constexpr size_t kKeptLimit = size_t{16} << 20;  // values; larger runs use their own memory
    thread_local std::vector<int64_t> kept[2];
    std::vector<int64_t>& buffer = n <= kKeptLimit ? kept[which] : own;
    if (buffer.size() < n) buffer.resize(n);
    return buffer.data();
}

// Percentile p of the values by nearest rank; reorders them.
Currency Rank(int p, std::vector<int64_t>& v) {
    const size_t i = RankIndex(p, v.size());
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return Currency::FromRaw(v[i]);
}

std::string Count(int64_t n) {
    return Format(n, "#,,##0");
}
std::string Money(Currency v) {
    return Format(v, "#,,##0.00");
}
std::string Verdict(const RiskRequest& rq, const RiskResult& r, int shareDecimals) {
    const int Y = r.years;
    const std::string years = std::to_string(Y) + (Y == 1 ? " year" : " years");
    const std::string share = " in " + Count(r.successCount) + " of " + Count(r.paths) + " paths (" +
                              PathShareText(r.successCount, r.paths, shareDecimals) + ")";
    const PercentileRow& last = r.percentiles.back();
    if (rq.plan.kind == RiskPlanKind::Growth) {
        // Said only where inflation sets the two meanings apart.
        const std::string target = !r.inflationApart ? Money(r.target)
                                   : r.targetToday   ? Money(r.target) + " in today's money"
                                                     : "a nominal " + Money(r.target);
        return "The plan reaches " + target + " after " + years + share + "; in the worst 10 % it ends at " +
               Money(r.worstTenthFinal) + " or less.";
    }
    if (rq.plan.kind == RiskPlanKind::IncomePercent && r.successCount == r.paths) {
        const PercentileRow& w = r.withdrawals.back();
        return "The withdrawals last " + years + " in every path; in year " + std::to_string(Y) +
               " they are " + Money(w[2]) + " at the median and " + Money(w[0]) +
               " or less in the worst 10 %.";
    }
    // The year by which the worst tenth of the paths has run out.
    const auto worst = static_cast<int64_t>(RankIndex(10, static_cast<size_t>(r.paths)) + 1);
    int64_t gone = 0;
    for (int y = 0; y < Y; ++y) {
        gone += r.runOut[static_cast<size_t>(y)];
        if (gone >= worst)
            return "The money lasts " + years + share + "; in the worst 10 % it runs out by year " +
                   std::to_string(y + 1) + ".";
    }
    return "The money lasts " + years + share + "; in the worst 10 % " + Money(last[0]) +
           " or less is left after year " + std::to_string(Y) + ".";
}

void CheckPlan(const RiskPlan& p) {
    if (p.years < 1 || p.years > kMaxRiskYears)
        throw std::invalid_argument("the years must lie from 1 to 50");
    switch (p.kind) {
        case RiskPlanKind::Growth:
            if (p.lump < Currency{} || p.annual < Currency{})
                throw std::invalid_argument("the amounts invested may not be negative");
            if (p.inflation <= Currency::Units(-100) || p.increase <= Currency::Units(-100))
                throw std::invalid_argument("a rate must lie above -100 %");
            break;
        case RiskPlanKind::IncomeFixed:
            if (p.monthly <= Currency{}) throw std::invalid_argument("the monthly amount must be above 0");
            if (Currency::FromDouble(12 * p.monthly.ToDouble()) > p.capital)
                throw std::invalid_argument("Cannot withdraw Annually more than you have in Savings.");
            break;
        case RiskPlanKind::IncomePercent:
            if (p.capital <= Currency{}) throw std::invalid_argument("the capital must be above 0");
            if (p.percent < Currency{} || p.percent > Currency::Units(100))
                throw std::invalid_argument("the withdrawal must lie from 0 to 100 %");
            break;
    }
}

// The run's shared parts: the sampler and the deterministic path at the mean.
struct Prepared {
    ReturnSampler sampler;
    PlanTerms plan;
    std::vector<Currency> deterministic;
    explicit Prepared(const RiskRequest& rq)
        : sampler(rq), plan(PlanTermsOf(rq.plan, rq.source.pairedInflation)) {
        const int Y = rq.plan.years;
        const Currency meanInflation = sampler.MeanInflationPercent();
        const std::vector<YearTerms> terms(
            static_cast<size_t>(Y),
            TermsOfYear(plan, sampler.MeanPercent(), sampler.Paired() ? &meanInflation : nullptr));
        std::vector<int64_t> values(static_cast<size_t>(Y));
        RunPath(plan, terms.data(), 1, values.data(), nullptr);
        for (int64_t v : values) deterministic.push_back(Currency::FromRaw(v));
    }
    // The terms of path p's years into terms[y].
    void Terms(const RiskRequest& rq, int64_t p, Currency* returns, Currency* inflation,
               YearTerms* terms) const {
        const int Y = rq.plan.years;
        sampler.Draw(p, returns, inflation);
        for (int y = 0; y < Y; ++y)
            terms[y] = TermsOfYear(plan, returns[y], sampler.Paired() ? &inflation[y] : nullptr);
    }
};

bool TargetToday(const RiskPlan& plan) {
    return !plan.target || plan.targetToday;
}

bool Succeeds(const RiskPlan& plan, const PathOutcome& o, Currency target) {
    if (plan.kind != RiskPlanKind::Growth) return o.runOutYear == 0;
    return (TargetToday(plan) ? o.finalToday : o.finalNominal) >= target;
}

RiskResult Failed(const std::string& text) {
    RiskResult r;
    r.error = text;
    return r;
}

std::string FigureError(const RuntimeError& e) {
    return std::string("a figure leaves the range the program holds (") + e.what() + ")";
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load();
}

// The paths a request runs: every window of a series unless they are drawn.
int64_t PathsOf(const RiskRequest& rq) {
    if (rq.source.kind == RiskSourceKind::Simulated || rq.source.bootstrap) return rq.paths;
    return std::max<int64_t>(0, static_cast<int64_t>(rq.source.history.size()) - rq.plan.years + 1);
}

// Bytes kept per path: its values by year, and what a run keeps of its outcome.
uint64_t BytesPerPath(const RiskRequest& rq, bool solve) {
    const auto years = static_cast<uint64_t>(std::max(rq.plan.years, 1));
    const uint64_t values = (rq.plan.kind == RiskPlanKind::IncomePercent ? 2 : 1) * sizeof(int64_t);
    const uint64_t run = years * values + 2 * sizeof(int64_t) + 2 * sizeof(uint8_t);
    // The search's terms are let go before its answer's run.
    return solve ? std::max<uint64_t>(run, years * sizeof(YearTerms)) : run;
}

std::string Gigabytes(uint64_t bytes) {
    const uint64_t tenths = (bytes * 10 + (uint64_t{1} << 29)) >> 30;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " GB";
}

int64_t Required(double percent, int64_t paths) {
    return static_cast<int64_t>(std::ceil(percent * static_cast<double>(paths) / 100 - 1e-9));
}

}  // namespace

uint64_t RiskMemoryLimit() {
    constexpr uint64_t kLimit = uint64_t{2} << 30;
    const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return kLimit;
    return std::min(kLimit, static_cast<uint64_t>(pages) * static_cast<uint64_t>(size));
}

uint64_t RiskMemoryNeeded(const RiskRequest& rq, bool solve) {
    const auto paths = static_cast<uint64_t>(std::max<int64_t>(PathsOf(rq), 0));
    return paths * BytesPerPath(rq, solve);
}

std::optional<std::string> RiskMemoryFault(const RiskRequest& rq, bool solve) {
    const uint64_t limit = RiskMemoryLimit(), needed = RiskMemoryNeeded(rq, solve);
    if (needed <= limit) return std::nullopt;
    const auto fit = static_cast<int64_t>(limit / BytesPerPath(rq, solve));
    const int Y = rq.plan.years;
    return Count(PathsOf(rq)) + " paths of " + std::to_string(Y) + (Y == 1 ? " year" : " years") +
           (solve ? " searched" : "") + " need about " + Gigabytes(needed) + " of memory, more than the " +
           Gigabytes(limit) + " a run may take; at most " + Count(fit) + " paths fit";
}

std::string PathShareText(int64_t count, int64_t paths, int decimals) {
    if (paths <= 0) return "0.0 %";
    // count / paths in units of 10^-d percent, rounded half-even on the exact quotient; the
    // paths number at most 10^7, so 10^11 of them stay within 64 bits, and six decimals tell
    // any share from 0 and 100.
    const auto rounded = [&](int d) {
        int64_t scale = 100;
        for (int i = 0; i < d; ++i) scale *= 10;
        const int64_t whole = count * scale / paths, rest = count * scale % paths;
        return whole + (2 * rest > paths || (2 * rest == paths && whole % 2 != 0));
    };
    int d = std::clamp(decimals, 1, 9);
    int64_t units = rounded(d);
    int64_t full = 100;
    for (int i = 0; i < d; ++i) full *= 10;
    while (d < 9 && ((units == full && count < paths) || (units == 0 && count > 0))) {
        units = rounded(++d);
        full *= 10;
    }
    std::string digits = std::to_string(units);
    if (digits.size() <= static_cast<size_t>(d))
        digits.insert(0, static_cast<size_t>(d) + 1 - digits.size(), '0');
    return digits.insert(digits.size() - static_cast<size_t>(d), ".") + " %";
}

int ShareDecimals(double percent) {
    const std::string text = ShortestDecimal(percent);
    const size_t point = text.find('.');
    return point == std::string::npos ? 1 : std::max(1, static_cast<int>(text.size() - point - 1));
}

RiskResult RunRisk(const RiskRequest& rq) {
    try {
        CheckPlan(rq.plan);
        if (const auto fault = RiskMemoryFault(rq, false)) throw std::invalid_argument(*fault);
        const Prepared prep(rq);
        const int Y = rq.plan.years;
        const int64_t N = prep.sampler.Paths();
        const auto n = static_cast<size_t>(N);
        const bool percent = rq.plan.kind == RiskPlanKind::IncomePercent;

        RiskResult r;
        r.method = prep.sampler.Method();
        r.paths = N;
        r.years = Y;
        r.seed = rq.seed;
        r.cycles = prep.sampler.Cycles();
        r.meanPercent = prep.sampler.MeanPercent();
        r.deterministic = prep.deterministic;
        r.target = rq.plan.target.value_or(prep.deterministic.back());
        r.targetToday = TargetToday(rq.plan);
        r.inflationApart = prep.plan.nominalApart || prep.sampler.Paired();

        std::vector<int64_t> ownValues, ownWithdrawals;
        int64_t* const values = Scratch(0, static_cast<size_t>(Y) * n, ownValues);
        int64_t* const withdrawals =
            percent ? Scratch(1, static_cast<size_t>(Y) * n, ownWithdrawals) : nullptr;
        std::vector<int64_t> nominal(n), today(n);
        std::vector<uint8_t> runOut(n), success(n);
        ParallelBlocks(
            N, kPathBlock, rq.threads,
            [&](int64_t first, int64_t last) {
                std::vector<Currency> returns(static_cast<size_t>(Y)), inflation(static_cast<size_t>(Y));
                std::vector<YearTerms> terms(static_cast<size_t>(kLanes * Y));
                PathOutcome outcomes[kLanes];
                for (int64_t p = first; p < last; p += kLanes) {
                    const int lanes = static_cast<int>(std::min<int64_t>(kLanes, last - p));
                    for (int j = 0; j < lanes; ++j)
                        prep.Terms(rq, p + j, returns.data(), inflation.data(), terms.data() + j * Y);
                    const auto i = static_cast<size_t>(p);
                    RunPaths(prep.plan, lanes, terms.data(), n, values + i,
                             percent ? withdrawals + i : nullptr, outcomes);
                    for (int j = 0; j < lanes; ++j) {
                        const PathOutcome& o = outcomes[j];
                        nominal[i + j] = o.finalNominal.Raw();
                        today[i + j] = o.finalToday.Raw();
                        runOut[i + j] = static_cast<uint8_t>(o.runOutYear);
                        success[i + j] = Succeeds(rq.plan, o, r.target);
                    }
                }
            },
            rq.cancel);
        if (Cancelled(rq.cancel)) {
            RiskResult c;
            c.cancelled = true;
            return c;
        }

        r.runOut.assign(static_cast<size_t>(Y), 0);
        for (size_t i = 0; i < n; ++i) {
            if (runOut[i]) ++r.runOut[runOut[i] - 1u];
            r.successCount += success[i];
        }
        r.successRate = static_cast<double>(r.successCount) / static_cast<double>(N);

        r.percentiles.resize(static_cast<size_t>(Y));
        if (percent) r.withdrawals.resize(static_cast<size_t>(Y));
        ParallelBlocks(
            Y, 1, rq.threads,
            [&](int64_t first, int64_t last) {
                std::vector<uint32_t> counts;
                std::vector<uint8_t> slot;
                std::vector<int64_t> picks[kRiskPercentiles.size()];
                for (int64_t y = first; y < last; ++y) {
                    const auto at = static_cast<size_t>(y);
                    r.percentiles[at] = Percentiles(values + at * n, n, counts, slot, picks);
                    if (percent)
                        r.withdrawals[at] = Percentiles(withdrawals + at * n, n, counts, slot, picks);
                }
            },
            nullptr);
        r.medianFinal = Rank(50, nominal);
        r.medianFinalToday = Rank(50, today);
        r.worstTenthFinal = r.targetToday ? r.percentiles.back()[0] : Rank(10, nominal);
        r.verdict = Verdict(rq, r, 1);
        return r;
    } catch (const std::invalid_argument& e) {
        return Failed(e.what());
    } catch (const RuntimeError& e) {
        return Failed(FigureError(e));
    } catch (const std::bad_alloc&) {
        return Failed(kRiskOutOfMemory);
    }
}

RiskSolveResult SolveRisk(const RiskSolveRequest& sq) {
    RiskSolveResult out;
    const RiskRequest& rq = sq.request;
    const bool monthly = sq.solveFor == RiskSolveFor::Monthly;
    try {
        // A search given up midway says so, whatever its last trial seemed to show.
        const auto Stopped = [&]() -> RiskSolveResult& {
            if (Cancelled(rq.cancel)) {
                out.noValue.reset();
                out.cancelled = true;
            }
            return out;
        };
        if (monthly && rq.plan.kind != RiskPlanKind::IncomeFixed)
            throw std::invalid_argument("the monthly amount is solved for in the fixed monthly income");
        if (!monthly && rq.plan.kind != RiskPlanKind::Growth)
            throw std::invalid_argument("the annual amount is solved for in the growth plan");
        if (!(sq.successPercent > 0 && sq.successPercent <= 100))
            throw std::invalid_argument("the success rate must lie above 0 and at most 100 %");

        // The plan as given fixes the paths and, for growth, the default target.
        RiskRequest base = rq;
        if (monthly) base.plan.monthly = Currency::FromRaw(100);  // any amount the capital allows
        CheckPlan(base.plan);
        if (const auto fault = RiskMemoryFault(base, true)) throw std::invalid_argument(*fault);
        const Prepared prep(base);
        const int Y = rq.plan.years;
        const int64_t N = prep.sampler.Paths();
        const Currency target = rq.plan.target.value_or(prep.deterministic.back());
        const int64_t required = Required(sq.successPercent, N);

        // Common random numbers: every trial runs over these same terms.
        std::vector<YearTerms> terms(static_cast<size_t>(N) * static_cast<size_t>(Y));
        ParallelBlocks(
            N, kPathBlock, rq.threads,
            [&](int64_t first, int64_t last) {
                std::vector<Currency> returns(static_cast<size_t>(Y)), inflation(static_cast<size_t>(Y));
                for (int64_t p = first; p < last; ++p)
                    prep.Terms(base, p, returns.data(), inflation.data(), terms.data() + p * Y);
            },
            rq.cancel);

        // Whether an amount meets the rate. A trial stops as soon as its answer is certain (enough
        // paths have succeeded, or too many have failed); which blocks ran by then does not
        // change the answer.
        const auto meets = [&](int64_t cents) {
            RiskPlan plan = rq.plan;
            (monthly ? plan.monthly : plan.annual) = Currency::FromRaw(cents * 100);
            const PlanTerms pt = PlanTermsOf(plan, rq.source.pairedInflation);
            std::atomic<int64_t> good{0}, bad{0};
            std::atomic<bool> decided{false};
            ParallelBlocks(
                N, kPathBlock, rq.threads,
                [&](int64_t first, int64_t last) {
                    if (Cancelled(rq.cancel)) decided = true;
                    int64_t c = 0;
                    PathOutcome outcomes[kLanes];
                    for (int64_t p = first; p < last; p += kLanes) {
                        const int lanes = static_cast<int>(std::min<int64_t>(kLanes, last - p));
                        RunPaths(pt, lanes, terms.data() + p * Y, 1, nullptr, nullptr, outcomes);
                        for (int j = 0; j < lanes; ++j) c += Succeeds(plan, outcomes[j], target);
                    }
                    const int64_t g = good += c;
                    const int64_t b = bad += last - first - c;
                    if (g >= required || b > N - required) decided = true;
                },
                &decided);
            ++out.trials;
            return good.load() >= required;
        };
        const std::string rate = ShortestDecimal(sq.successPercent) + " %";

        // `good` meets the rate, `bad` does not; monthly: good < bad, annual: bad < good.
        int64_t good = 0, bad = 0, top = 0;
        if (monthly) {
            // The calculator takes no more than a twelfth of the capital a month.
            top = rq.plan.capital.Raw() / 100 / 12;
            while (top > 0 &&
                   Currency::FromDouble(12 * Currency::FromRaw(top * 100).ToDouble()) > rq.plan.capital)
                --top;
            if (top < 1 || !meets(1)) {
                out.noValue = "Not even 0.01 a month lasts " + std::to_string(Y) + " years in " + rate +
                              " of the paths.";
                return Stopped();
            }
            good = 1;
            bad = top + 1;
            if (meets(top)) good = top;
        } else {
            constexpr int64_t kLimitCents = int64_t{100'000'000'000} * 100;
            bad = -1;
            good = std::max<int64_t>(rq.plan.annual.Raw() / 100, 100'000);
            if (meets(0)) {
                good = 0;
            } else {
                while (!meets(good)) {
                    bad = good;
                    if (good >= kLimitCents) {
                        out.noValue = "No annual amount up to " +
                                      Money(Currency::FromRaw(kLimitCents * 100)) + " reaches " +
                                      Money(target) + " in " + rate + " of the paths.";
                        return Stopped();
                    }
                    good = std::min(kLimitCents, good * 2);
                }
                if (bad < 0) bad = 0;
            }
        }
        while ((monthly ? bad - good : good - bad) > 1 && !Cancelled(rq.cancel)) {
            const int64_t mid = std::midpoint(good, bad);
            (meets(mid) ? good : bad) = mid;
        }
        if (Cancelled(rq.cancel)) {
            out.cancelled = true;
            return Stopped();
        }
        // A success rate that does not keep falling (rising) with the amount would make the
        // search's answer a matter of luck: a few amounts on either side must agree.
        std::vector<int64_t> meeting, missing;
        for (int k = 1; k <= 4; ++k) {
            if (monthly) {
                meeting.push_back(std::max<int64_t>(1, good * k / 5));
                if (bad < top) missing.push_back(bad + (top - bad) * k / 4);
            } else {
                meeting.push_back(good + good * k / 4);
                if (bad > 0) missing.push_back(bad * (k - 1) / 4);
            }
        }
        const bool steady = std::all_of(meeting.begin(), meeting.end(), meets) &&
                            std::none_of(missing.begin(), missing.end(), meets);
        if (!steady) {
            out.noValue = std::string("The success rate does not ") + (monthly ? "fall" : "rise") +
                          " steadily with the " + (monthly ? "monthly" : "annual") +
                          " amount over these paths, so no single answer can be given.";
            return Stopped();
        }
        out.value = Currency::FromRaw(good * 100);
        std::vector<YearTerms>().swap(terms);  // the answer's run needs the room
        RiskRequest at = rq;
        (monthly ? at.plan.monthly : at.plan.annual) = out.value;
        at.plan.target = target;
        at.plan.targetToday = TargetToday(rq.plan);
        out.result = RunRisk(at);
        if (out.result.error) out.error = out.result.error;
        // The rate shown beside the one asked for has at least its decimals.
        else if (!out.result.cancelled)
            out.result.verdict = Verdict(at, out.result, ShareDecimals(sq.successPercent));
        return Stopped();
    } catch (const std::invalid_argument& e) {
        out.error = e.what();
    } catch (const RuntimeError& e) {
        out.error = FigureError(e);
    } catch (const std::bad_alloc&) {
        out.error = kRiskOutOfMemory;
    }
    return out;
}

}  // namespace qv
