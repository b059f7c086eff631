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

PlanTerms PlanTermsOf(const RiskPlan& plan) {
    PlanTerms t;
    t.kind = plan.kind;
    t.years = plan.years;
    t.lump = plan.lump;
    t.annual = plan.annual;
    t.increase = GrowthFractionOf(plan.increase);
    t.inflation = GrowthFractionOf(plan.inflation);
    t.capital = plan.capital;
    if (plan.kind == RiskPlanKind::Growth && plan.years > 0) {
        // The yearly amounts do not depend on the returns: worked out once, not on every path.
        t.amounts.resize(static_cast<size_t>(plan.years));
        t.amounts[0] = plan.annual;
        for (size_t y = 1; y < t.amounts.size(); ++y) t.amounts[y] = RaisedAmount(t.amounts[y - 1], t.increase);
    }
    if (plan.kind == RiskPlanKind::IncomeFixed) {
        t.monthly = MonthlyAmountOf(plan.monthly);
        t.monthlyAmount = Currency::FromDouble(t.monthly);
        t.yearlyAmount = Currency::FromDouble(12 * t.monthly);
    }
    if (plan.kind == RiskPlanKind::IncomePercent) t.withdrawal = DivDbl(plan.percent.ToDouble(), 100);
    return t;
}

namespace {

// What a path leaves, from its last value and the price level of its last year.
PathOutcome OutcomeOf(RiskPlanKind kind, Currency value, double price, int runOutYear) {
    PathOutcome out;
    out.runOutYear = runOutYear;
    out.final = value;
    const Currency undone = price > 0 && price != 1 ? Currency::FromDouble(value.ToDouble() / price) : value;
    if (kind == RiskPlanKind::Growth) {
        // The planner's values are after its inflation step; undone, they are nominal.
        out.finalToday = value;
        out.finalNominal = undone;
    } else {
        out.finalNominal = value;
        out.finalToday = undone;
    }
    return out;
}

// The growth plan's lanes: the planner's year step on each, with nothing else to decide.
template <int kFixedLanes>
void RunGrowthLanes(const PlanTerms& plan, int lanes, const YearTerms* terms, size_t stride, int64_t* values,
                    PathOutcome* out) {
    if constexpr (kFixedLanes > 0) lanes = kFixedLanes;
    const auto years = static_cast<size_t>(plan.years);
    Currency V[kLanes];
    double price[kLanes] = {1, 1, 1, 1};
    for (size_t y = 0; y < years; ++y) {
        const Currency amount = y == 0 ? plan.lump + plan.annual : plan.amounts[y];
        for (int j = 0; j < lanes; ++j) {
            const YearTerms& t = terms[static_cast<size_t>(j) * years + y];
            V[j] = GrowthYearStep(y == 0 ? amount : amount + V[j], t.yearRate, t.inflation).value;
            price[j] *= 1 - t.inflation;
            if (values) values[y * stride + static_cast<size_t>(j)] = V[j].Raw();
        }
    }
    for (int j = 0; j < lanes; ++j) out[j] = OutcomeOf(plan.kind, V[j], price[j], 0);
}

void RunGrowthPaths(const PlanTerms& plan, int lanes, const YearTerms* terms, size_t stride, int64_t* values,
                    PathOutcome* out) {
    if (lanes == kLanes)
        RunGrowthLanes<kLanes>(plan, lanes, terms, stride, values, out);
    else
        RunGrowthLanes<0>(plan, lanes, terms, stride, values, out);
}

// One path of the retirement income between its years.
class PathRun {
public:
    explicit PathRun(const PlanTerms& plan) : plan_(&plan), V_(plan.capital) {}

    // Year y on its terms: the year-end value, and the percentage choice's withdrawal.
    void Year(int y, const YearTerms& t, Currency& value, Currency& withdrawal) {
        const PlanTerms& plan = *plan_;
        if (runOutYear_ == 0) {
            if (plan.kind == RiskPlanKind::IncomeFixed) {
                FixedIncomeYear(y, t);
            } else {
                withdrawal = WithdrawalAmount(V_, plan.withdrawal);
                if (withdrawal > V_) throw RuntimeError("Cannot withdraw Annually more than you have in Savings.");
                const double N = YearEndValue(V_, t.rate, plan.withdrawal);
                // Only a loss beyond the whole value less the withdrawal ends a path here.
                if (N < 0) {
                    V_ = Currency{};
                    runOutYear_ = y + 1;
                } else {
                    V_ = Currency::FromDouble(N);
                }
            }
        }
        price_ *= t.priceFactor;
        value = V_;
    }

    PathOutcome Finish() const { return OutcomeOf(plan_->kind, V_, price_, runOutYear_); }

private:
    void FixedIncomeYear(int y, const YearTerms& t) {
        const PlanTerms& plan = *plan_;
        const MonthlyTerms m{t.monthlyRate, plan.monthlyAmount};
        // As in the calculator: a year that starts with no more than twelve payments is the last,
        // paying the whole months it covers and then what is left.
        const bool last = y > 0 && !(V_ > plan.yearlyAmount);
        const int months = last ? static_cast<int>(IntPart(DivDbl(V_.ToDouble(), plan.monthly))) : 12;
        for (int k = 0; k < months; ++k) {
            const Currency grown = V_ + MonthInterest(V_, m);
            if (grown < m.amount) {
                // The month that cannot pay pays what is there.
                V_ = Currency{};
                runOutYear_ = y + 1;
                break;
            }
            V_ = grown - m.amount;
        }
        // Twelve whole months paid in full last the year, though nothing is left.
        if (last) {
            V_ = Currency{};
            if (months < 12 && runOutYear_ == 0) runOutYear_ = y + 1;
        }
    }

    const PlanTerms* plan_;
    Currency V_;
    double price_ = 1;
    int runOutYear_ = 0;
};

}  // namespace

PathOutcome RunPath(const PlanTerms& plan, const YearTerms* terms, size_t stride, int64_t* values,
                    int64_t* withdrawals) {
    PathOutcome out;
    RunPaths(plan, 1, terms, stride, values, withdrawals, &out);
    return out;
}

void RunPaths(const PlanTerms& plan, int lanes, const YearTerms* terms, size_t stride, int64_t* values,
              int64_t* withdrawals, PathOutcome* out) {
    if (plan.kind == RiskPlanKind::Growth) {
        RunGrowthPaths(plan, lanes, terms, stride, values, out);
        return;
    }
    const int Y = plan.years;
    const auto years = static_cast<size_t>(Y);
    PathRun run[kLanes] = {PathRun(plan), PathRun(plan), PathRun(plan), PathRun(plan)};
    for (int y = 0; y < Y; ++y) {
        const size_t row = static_cast<size_t>(y) * stride;
        for (int j = 0; j < lanes; ++j) {
            Currency value, withdrawal;
            run[j].Year(y, terms[static_cast<size_t>(j) * years + static_cast<size_t>(y)], value, withdrawal);
            if (values) values[row + static_cast<size_t>(j)] = value.Raw();
            if (withdrawals) withdrawals[row + static_cast<size_t>(j)] = withdrawal.Raw();
        }
    }
    for (int j = 0; j < lanes; ++j) out[j] = run[j].Finish();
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
