#include "core/risk/risk_paths.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/growth/growth_projection.h"
#include "core/retirement/retirement_income.h"
#include "core/risk/random.h"

namespace qv::risk_detail {

namespace {

std::string YearsText(int64_t n) {
    return std::to_string(n) + (n == 1 ? " year" : " years");
}

Currency MeanOf(const ReturnHistory& h, bool inflation) {
    double sum = 0;
    for (const HistoryYear& y : h)
        sum += static_cast<double>(
            (inflation ? y.inflationPercent.value_or(Currency{}) : y.returnPercent).Raw());
    return Currency::FromDouble(sum / static_cast<double>(h.size()) / Currency::kScale);
}

}  // namespace

ReturnSampler::ReturnSampler(const RiskRequest& request) : request_(request), years_(request.plan.years) {
    const RiskSource& src = request.source;
    const int64_t n = request.paths;
    const auto checkPaths = [n] {
        if (n < 1 || n > kMaxRiskPaths)
            throw std::invalid_argument("the paths must number from 1 to 10,000,000");
    };
    if (src.kind == RiskSourceKind::Simulated) {
        checkPaths();
        if (src.stdev < Currency{}) throw std::invalid_argument("the standard deviation may not be negative");
        if (src.mean <= Currency::Units(-100))
            throw std::invalid_argument("the mean return must lie above -100 %");
        if (src.tails != 0 && !(src.tails > 2 && src.tails <= 1e6))
            throw std::invalid_argument("the tails need more than 2 degrees of freedom");
        paths_ = n;
        method_ = src.tails != 0 ? "student-t" : "lognormal";
        meanPercent_ = src.mean;
        const double m = src.mean.ToDouble() / 100, s = src.stdev.ToDouble() / 100;
        const double variance = std::log(1 + (s * s) / ((1 + m) * (1 + m)));
        sigma_ = std::sqrt(variance);
        mu_ = std::log(1 + m) - variance / 2;
        return;
    }
    const ReturnHistory& h = src.history;
    const char* what = src.kind == RiskSourceKind::Trend ? "trend" : "history";
    const auto held = static_cast<int64_t>(h.size());
    if (held == 0) throw std::invalid_argument(std::string("the ") + what + " series holds no years");
    if (src.pairedInflation) {
        for (const HistoryYear& y : h)
            if (!y.inflationPercent)
                throw std::invalid_argument("the year " + std::to_string(y.year) +
                                            " has no inflation to pair with its return");
        paired_ = true;
        meanInflation_ = MeanOf(h, true);
    }
    meanPercent_ = MeanOf(h, false);
    cycles_ = std::max<int64_t>(0, held - years_ + 1);
    if (src.bootstrap) {
        checkPaths();
        if (src.block < 1 || src.block > held)
            throw std::invalid_argument("the block must lie from 1 to " + YearsText(held) +
                                        ", the length of the " + what + " series");
        paths_ = n;
        method_ = std::string(what) + " bootstrap";
    } else {
        if (cycles_ < 1)
            throw std::invalid_argument("the " + std::string(what) + " series holds " + YearsText(held) +
                                        "; a plan of " + YearsText(years_) + " needs at least " +
                                        YearsText(years_));
        paths_ = cycles_;
        method_ = std::string(what) + " windows";
    }
}

void ReturnSampler::Draw(int64_t p, Currency* returns, Currency* inflation) const {
    const RiskSource& src = request_.source;
    const int Y = years_;
    if (src.kind == RiskSourceKind::Simulated) {
        if (sigma_ == 0) {
            std::fill(returns, returns + Y, src.mean);
            return;
        }
        Xoshiro256 g = Xoshiro256::ForPath(request_.seed, static_cast<uint64_t>(p));
        // The draws first, then their returns: the exponentials of a path do not wait on each
        // other or on the generator.
        double z[kMaxRiskYears];
        if (src.tails != 0)
            for (int y = 0; y < Y; ++y) z[y] = UnitStudentT(g, src.tails);
        else
            for (int y = 0; y < Y; ++y) z[y] = StandardNormal(g);
        for (int y = 0; y < Y; ++y)
            // The sampled return is held as a percent with four decimals, as an entry box holds it.
            returns[y] = Currency::FromDouble(100 * (std::exp(mu_ + sigma_ * z[y]) - 1));
        return;
    }
    const ReturnHistory& h = src.history;
    const auto take = [&](int y, size_t i) {
        returns[y] = h[i].returnPercent;
        if (paired_) inflation[y] = *h[i].inflationPercent;
    };
    if (!src.bootstrap) {
        for (int y = 0; y < Y; ++y) take(y, static_cast<size_t>(p + y));
        return;
    }
    Xoshiro256 g = Xoshiro256::ForPath(request_.seed, static_cast<uint64_t>(p));
    const auto B = static_cast<uint64_t>(src.block);
    int y = 0;
    while (y < Y) {
        const uint64_t start = g.Below(h.size() - B + 1);
        for (uint64_t k = 0; k < B && y < Y; ++k) take(y++, static_cast<size_t>(start + k));
    }
}

PlanTerms PlanTermsOf(const RiskPlan& plan, bool pairedInflation) {
    PlanTerms t;
    t.kind = plan.kind;
    t.years = plan.years;
    t.lump = plan.lump;
    t.annual = plan.annual;
    t.increase = GrowthFractionOf(plan.increase);
    t.inflation = GrowthFractionOf(plan.inflation);
    t.nominalApart = plan.kind == RiskPlanKind::Growth && (pairedInflation || t.inflation != 0);
    t.capital = plan.capital;
    if (plan.kind == RiskPlanKind::Growth && plan.years > 0) {
        // The yearly amounts do not depend on the returns: worked out once, not on every path.
        t.amounts.resize(static_cast<size_t>(plan.years));
        t.amounts[0] = plan.annual;
        for (size_t y = 1; y < t.amounts.size(); ++y)
            t.amounts[y] = RaisedAmount(t.amounts[y - 1], t.increase);
    }
    if (plan.kind == RiskPlanKind::IncomeFixed) {
        t.monthly = MonthlyAmountOf(plan.monthly);
        t.monthlyAmount = Currency::FromDouble(t.monthly);
    }
    if (plan.kind == RiskPlanKind::IncomePercent) t.withdrawal = DivDbl(plan.percent.ToDouble(), 100);
    return t;
}

namespace {

// What an income path leaves, from its last value and the price level of its last year: the
// income has no inflation step, so its values are nominal and today's money undoes the prices.
PathOutcome IncomeOutcomeOf(Currency value, double price, int runOutYear) {
    PathOutcome out;
    out.runOutYear = runOutYear;
    out.final = value;
    out.finalNominal = value;
    out.finalToday = price > 0 && price != 1 ? Currency::FromDouble(value.ToDouble() / price) : value;
    return out;
}

// What each of `lanes` income paths leaves.
void FinishIncomeLanes(int lanes, const Currency* V, const double* price, const int* runOut,
                       PathOutcome* out) {
    for (int j = 0; j < lanes; ++j) out[j] = IncomeOutcomeOf(V[j], price[j], runOut[j]);
}

// Each plan's lanes: kFixedLanes (when not 0) lets the compiler lay the lanes out in full. The
// lanes' products round by arithmetic: with random returns no branch on them can be guessed.
#define QV_LANES(name)                                                                                  \
    template <int kFixedLanes>                                                                          \
    void name(const PlanTerms& plan, int lanes, const YearTerms* terms, size_t stride, int64_t* values, \
              int64_t* withdrawals, PathOutcome* out)

// The growth plan: the planner's year step on each lane, with nothing else to decide. Its
// values are in today's money; with kNominal the same step without inflation runs beside, on
// the same returns, for the nominal value.
template <int kFixedLanes, bool kNominal>
void GrowthLanesOf(const PlanTerms& plan, int lanes, const YearTerms* terms, size_t stride, int64_t* values,
                   PathOutcome* out) {
    if constexpr (kFixedLanes > 0) lanes = kFixedLanes;
    const auto years = static_cast<size_t>(plan.years);
    // Plain arrays, which the compiler keeps in registers when the lanes are fixed.
    Currency V[kLanes], N[kLanes];
    for (size_t y = 0; y < years; ++y) {
        const Currency amount = y == 0 ? plan.lump + plan.annual : plan.amounts[y];
        for (int j = 0; j < lanes; ++j) {
            const YearTerms& t = terms[static_cast<size_t>(j) * years + y];
            V[j] =
                GrowthYearStep<Rounding::Arithmetic>(y == 0 ? amount : amount + V[j], t.yearRate, t.inflation)
                    .value;
            if constexpr (kNominal)
                N[j] = GrowthYearStep<Rounding::Arithmetic>(y == 0 ? amount : amount + N[j], t.yearRate, 0)
                           .value;
            if (values) values[y * stride + static_cast<size_t>(j)] = V[j].Raw();
        }
    }
    for (int j = 0; j < lanes; ++j) {
        out[j] = PathOutcome{};
        out[j].final = out[j].finalToday = V[j];
        out[j].finalNominal = kNominal ? N[j] : V[j];
    }
}

QV_LANES(GrowthLanes) {
    (void)withdrawals;
    if (plan.nominalApart)
        GrowthLanesOf<kFixedLanes, true>(plan, lanes, terms, stride, values, out);
    else
        GrowthLanesOf<kFixedLanes, false>(plan, lanes, terms, stride, values, out);
}

// The fixed monthly income: the calculator's month step, every month of every year, with the
// lanes side by side: one path's months wait on each other, the other paths' months need not.
// The calculator's last-year rule belongs to the capital typed, not to a path's later years: a
// year that starts below twelve payments may still pay them all from its growth.
QV_LANES(FixedIncomeLanes) {
    if constexpr (kFixedLanes > 0) lanes = kFixedLanes;
    (void)withdrawals;
    const auto years = static_cast<size_t>(plan.years);
    Currency V[kLanes];
    double price[kLanes] = {1, 1, 1, 1};
    int runOut[kLanes] = {};
    for (int j = 0; j < lanes; ++j) V[j] = plan.capital;
    for (size_t y = 0; y < years; ++y) {
        const YearTerms* t[kLanes];
        MonthlyTerms month[kLanes];
        for (int j = 0; j < lanes; ++j) {
            t[j] = &terms[static_cast<size_t>(j) * years + y];
            // The amount is the plan's, not the terms': a solve runs one set of terms at many.
            month[j] = {t[j]->monthlyRate, plan.monthlyAmount};
        }
        for (int k = 0; k < 12; ++k)
            for (int j = 0; j < lanes; ++j) {
                if (runOut[j] != 0) continue;
                FixedIncomeMonth<Rounding::Arithmetic>(V[j], month[j]);
                if (V[j] < Currency{}) {
                    // The month that cannot pay pays what is there.
                    V[j] = Currency{};
                    runOut[j] = static_cast<int>(y) + 1;
                }
            }
        for (int j = 0; j < lanes; ++j) {
            price[j] *= t[j]->priceFactor;
            if (values) values[y * stride + static_cast<size_t>(j)] = V[j].Raw();
        }
    }
    FinishIncomeLanes(lanes, V, price, runOut, out);
}

// The percentage choice, year by year; it also gives each year's withdrawal.
QV_LANES(PercentIncomeLanes) {
    if constexpr (kFixedLanes > 0) lanes = kFixedLanes;
    const auto years = static_cast<size_t>(plan.years);
    Currency V[kLanes];
    double price[kLanes] = {1, 1, 1, 1};
    int runOut[kLanes] = {};
    for (int j = 0; j < lanes; ++j) V[j] = plan.capital;
    for (size_t y = 0; y < years; ++y)
        for (int j = 0; j < lanes; ++j) {
            const YearTerms& t = terms[static_cast<size_t>(j) * years + y];
            Currency withdrawal;
            if (runOut[j] == 0) {
                withdrawal = WithdrawalAmount(V[j], plan.withdrawal);
                if (withdrawal > V[j])
                    throw RuntimeError("Cannot withdraw Annually more than you have in Savings.");
                const Currency cents = YearEndCents(V[j], t.rate, plan.withdrawal);
                // Only a loss beyond the whole value less the withdrawal ends a path here.
                if (cents < Currency{}) {
                    V[j] = Currency{};
                    runOut[j] = static_cast<int>(y) + 1;
                } else {
                    V[j] = YearEndAsCurrency(cents);
                }
            }
            price[j] *= t.priceFactor;
            const size_t at = y * stride + static_cast<size_t>(j);
            if (values) values[at] = V[j].Raw();
            if (withdrawals) withdrawals[at] = withdrawal.Raw();
        }
    FinishIncomeLanes(lanes, V, price, runOut, out);
}

#undef QV_LANES

}  // namespace

PathOutcome RunPath(const PlanTerms& plan, const YearTerms* terms, size_t stride, int64_t* values,
                    int64_t* withdrawals) {
    PathOutcome out;
    RunPaths(plan, 1, terms, stride, values, withdrawals, &out);
    return out;
}

void RunPaths(const PlanTerms& plan, int lanes, const YearTerms* terms, size_t stride, int64_t* values,
              int64_t* withdrawals, PathOutcome* out) {
    // Each plan's lanes called outright, so that the compiler may fold them in here.
#define QV_RUN(name)                                                                      \
    (lanes == kLanes ? name<kLanes>(plan, lanes, terms, stride, values, withdrawals, out) \
                     : name<0>(plan, lanes, terms, stride, values, withdrawals, out))
    switch (plan.kind) {
        case RiskPlanKind::Growth:
            QV_RUN(GrowthLanes);
            break;
        case RiskPlanKind::IncomeFixed:
            QV_RUN(FixedIncomeLanes);
            break;
        case RiskPlanKind::IncomePercent:
            QV_RUN(PercentIncomeLanes);
            break;
    }
#undef QV_RUN
}

int ThreadCount(int requested) {
    if (requested > 0) return std::min(requested, 256);
    const unsigned hw = std::thread::hardware_concurrency();
    return hw == 0 ? 1 : static_cast<int>(std::min(hw, 256u));
}

void ParallelBlocks(int64_t count, int64_t block, int threads,
                    const std::function<void(int64_t, int64_t)>& work, const std::atomic<bool>* cancel) {
    const int64_t blocks = (count + block - 1) / block;
    const int n = static_cast<int>(std::min<int64_t>(ThreadCount(threads), blocks));
    std::atomic<int64_t> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&] {
        for (;;) {
            if (stop.load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed)))
                return;
            const int64_t b = next.fetch_add(1, std::memory_order_relaxed);
            if (b >= blocks) return;
            try {
                work(b * block, std::min(count, (b + 1) * block));
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
                stop = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < n; ++i) helpers.emplace_back(run);
    run();
    for (std::thread& t : helpers) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace qv::risk_detail
