// The risk engine: paths over the calculators' year steps, percentiles and the solve at a
// success rate. Arguments: paths, years, threads.
#include <benchmark/benchmark.h>

#include "core/risk/risk.h"

namespace {

using qv::Currency;
using qv::RiskPlanKind;

// Builds one request from the benchmark arguments: range(0) is the path count, range(1) the years
// and range(2) the thread count. Every other plan and source figure is fixed, so runs differ only
// in size. For example, Args({100'000, 50, 2}) gives 100,000 paths over 50 years on two threads.
qv::RiskRequest Request(RiskPlanKind kind, const benchmark::State& state) {
    qv::RiskRequest rq;
    rq.plan.kind = kind;
    rq.plan.years = static_cast<int>(state.range(1));
    rq.plan.lump = Currency::Units(10000);
    rq.plan.annual = Currency::Units(5000);
    rq.plan.inflation = Currency::Units(2);
    rq.plan.increase = Currency::Units(1);
    rq.plan.capital = Currency::Units(1000000);
    rq.plan.monthly = Currency::Units(5000);
    rq.plan.percent = Currency::Units(4);
    rq.source.mean = Currency::Units(7);
    rq.source.stdev = Currency::Units(15);
    rq.paths = state.range(0);
    rq.threads = static_cast<int>(state.range(2));
    return rq;
}

void Run(benchmark::State& state, RiskPlanKind kind, bool plain = false) {
    qv::RiskRequest rq = Request(kind, state);
    // For the plain variant, inflation and increase are reset to a default Currency, so only the
    // lump sum and annual amount remain.
    if (plain) rq.plan.inflation = rq.plan.increase = Currency{};
    for (auto _ : state) {
        const qv::RiskResult r = qv::RunRisk(rq);
        // An engine error marks the run as skipped instead of timing a refusal.
        if (r.error) state.SkipWithError(r.error->c_str());
        // Keeps the success count live so the call cannot be optimised away.
        benchmark::DoNotOptimize(r.successCount);
    }
    // Reports throughput as path-years per second, taking range(0) × range(1) as the work done
    // each iteration. For example, 10,000 paths × 50 years counts as 500,000 path-years per
    // iteration.
    state.counters["path-years/s"] = benchmark::Counter(static_cast<double>(state.range(0) * state.range(1)),
                                                        benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RiskGrowth(benchmark::State& state) {
    Run(state, RiskPlanKind::Growth);
}
// Lump sum and annual amount only: no inflation or increase step.
void BM_RiskGrowthPlain(benchmark::State& state) {
    Run(state, RiskPlanKind::Growth, true);
}
void BM_RiskIncomeFixed(benchmark::State& state) {
    Run(state, RiskPlanKind::IncomeFixed);
}
void BM_RiskIncomePercent(benchmark::State& state) {
    Run(state, RiskPlanKind::IncomePercent);
}

// The largest monthly amount, or the smallest annual one, that 90 % of the paths bear.
void Solve(benchmark::State& state, RiskPlanKind kind, qv::RiskSolveFor solveFor) {
    qv::RiskSolveRequest sq;
    sq.request = Request(kind, state);
    // Only the Growth solve gets a target here; the income solve works from the request's plan as
    // built.
    if (kind == RiskPlanKind::Growth) {
        // In today's money: the planner's values, so the solve compares the lanes it always did.
        sq.request.plan.target = Currency::Units(1000000);
        sq.request.plan.targetToday = true;
    }
    sq.solveFor = solveFor;
    sq.successPercent = 90;
    // Holds the last iteration's trial count for the counter set after the loop.
    int trials = 0;
    for (auto _ : state) {
        const qv::RiskSolveResult r = qv::SolveRisk(sq);
        // A missing value and an error both skip the run with the same message.
        if (r.error || r.noValue) state.SkipWithError("no answer");
        trials = r.trials;
        benchmark::DoNotOptimize(r.value);
    }
    state.counters["trials"] = trials;
}

void BM_RiskSolveMonthly(benchmark::State& state) {
    Solve(state, RiskPlanKind::IncomeFixed, qv::RiskSolveFor::Monthly);
}
void BM_RiskSolveAnnual(benchmark::State& state) {
    Solve(state, RiskPlanKind::Growth, qv::RiskSolveFor::Annual);
}

// Three sizes: 10,000 and 100,000 paths on one thread, then 100,000 on two, all over 50 years.
// UseRealTime makes the two-thread case measure wall time.
#define RISK_SIZES Args({10'000, 50, 1})->Args({100'000, 50, 1})->Args({100'000, 50, 2})
BENCHMARK(BM_RiskGrowth)->RISK_SIZES->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RiskGrowthPlain)->RISK_SIZES->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RiskIncomeFixed)->RISK_SIZES->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RiskIncomePercent)->RISK_SIZES->Unit(benchmark::kMillisecond)->UseRealTime();
// Solves repeat whole runs per trial, so they use 30 years and 10,000 paths.
BENCHMARK(BM_RiskSolveMonthly)
    ->Args({10'000, 30, 1})
    ->Args({10'000, 30, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RiskSolveAnnual)
    ->Args({10'000, 30, 1})
    ->Args({10'000, 30, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// Supplies main(), which runs every registered benchmark.
BENCHMARK_MAIN();
