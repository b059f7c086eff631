// Inside the risk engine: the year terms each path's returns give, and the plans' year steps
// over them. Shared by the run and the solve, which reuses one set of terms for every trial.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/numbers.h"
#include "core/growth/growth_projection.h"
#include "core/retirement/retirement_income.h"
#include "core/risk/risk.h"

namespace qv::risk_detail {

// What one year of one path runs on, converted as the calculator converts its inputs.
struct YearTerms {
    float rate = 0;          // income: the year's return as the calculator's rate
    Currency yearRate;       // growth: that rate as the interest step takes it
    double inflation = 0;    // growth: the inflation step's fraction
    Currency monthlyRate;    // the year's monthly growth rate as Currency
    double priceFactor = 1;  // 1 + that year's inflation (income, today's money)
};

// The plan with its inputs converted once.
struct PlanTerms {
    RiskPlanKind kind = RiskPlanKind::Growth;
    int years = 0;
    Currency lump, annual;
    double increase = 0;
    // Growth: year y's amount (index y), raised before it is invested as in the planner.
    std::vector<Currency> amounts;
    double inflation = 0;       // the fraction of the plan's own inflation input
    bool nominalApart = false;  // growth: inflation takes a part, so nominal is not today's money
    Currency capital;
    double monthly = 0;      // as the fixed choice holds it
    Currency monthlyAmount;  // the same as Currency
    double withdrawal = 0;   // percentage choice, a fraction
};

// What the steps leave for one path.
struct PathOutcome {
    int runOutYear = 0;     // 0: lasted every year
    Currency final;         // the last year's value
    Currency finalNominal;  // growth: the plan's value with inflation 0, on the same returns
    Currency finalToday;    // growth: the planner's own value; income: undone by paired prices
};

// The source with its moments and the terms of its years.
class ReturnSampler {
public:
    // Throws std::invalid_argument with a plain sentence for a source that cannot give paths.
    ReturnSampler(const RiskRequest& request);
    int64_t Paths() const { return paths_; }
    int64_t Cycles() const { return cycles_; }
    const std::string& Method() const { return method_; }
    Currency MeanPercent() const { return meanPercent_; }
    Currency MeanInflationPercent() const { return meanInflation_; }
    bool Paired() const { return paired_; }
    // The returns (and, paired, the inflation) of path p, years 1..years, in percent.
    void Draw(int64_t p, Currency* returns, Currency* inflation) const;

private:
    const RiskRequest& request_;
    int years_ = 0;
    int64_t paths_ = 0;
    int64_t cycles_ = 0;
    std::string method_;
    Currency meanPercent_, meanInflation_;
    bool paired_ = false;
    double mu_ = 0, sigma_ = 0;
};

// Paired: each year brings its own inflation (growth: nominal and today's money differ).
PlanTerms PlanTermsOf(const RiskPlan& plan, bool pairedInflation = false);
// The terms of one year from its return and, paired, its own inflation (percent).
// Inline: every year of every path takes its terms.
inline YearTerms TermsOfYear(const PlanTerms& plan, Currency returnPercent, const Currency* pairedInflation) {
    YearTerms t;
    const double inflation = pairedInflation ? GrowthFractionOf(*pairedInflation) : plan.inflation;
    // The planner and the income calculator take a rate the same way; the planner's interest
    // needs only the rate as Currency.
    if (plan.kind == RiskPlanKind::Growth) {
        t.yearRate = GrowthYearRateOf(returnPercent);
        t.inflation = inflation;
    } else {
        t.rate = GrowthRateOf(returnPercent);
        if (plan.kind == RiskPlanKind::IncomeFixed)
            t.monthlyRate = Currency::FromSingle(MonthlyGrowthRate(t.rate));
    }
    if (pairedInflation) t.priceFactor = 1 + inflation;
    return t;
}

// One path over its terms (terms[y], y = 0..years-1). Year-end values go to
// values[y * stride] and, in the percentage choice, withdrawals to withdrawals[y * stride]
// when those are given. Throws RuntimeError when a figure leaves its range.
PathOutcome RunPath(const PlanTerms& plan, const YearTerms* terms, size_t stride, int64_t* values,
                    int64_t* withdrawals);

// Up to kLanes neighbouring paths year by year side by side, so that while one path's steps
// wait on each other the others' run; each gets what RunPath gives it. Lane j's terms start at
// terms[j * years], its values and withdrawals in column j of the rows (values + j).
constexpr int kLanes = 4;
void RunPaths(const PlanTerms& plan, int lanes, const YearTerms* terms, size_t stride, int64_t* values,
              int64_t* withdrawals, PathOutcome* out);

// Runs `work(first, last)` over [0, count) in blocks split among `threads` threads (0: every
// core); the first exception stops the rest and is thrown again here.
void ParallelBlocks(int64_t count, int64_t block, int threads,
                    const std::function<void(int64_t, int64_t)>& work, const std::atomic<bool>* cancel);
int ThreadCount(int requested);

}  // namespace qv::risk_detail
