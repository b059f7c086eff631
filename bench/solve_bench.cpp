// How long a deterministic solve takes: the whole search (bracketing, halving, the samples of
// the monotonicity check) for each kind of input, from the start the command line uses (the
// input's lowest value) and from a start near the answer, as the windows have.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "core/calculators/registry.h"
#include "core/solve/solve_goals.h"

namespace {

using Inputs = std::map<std::string, std::string>;

struct Setup {
    const qv::SolveGoal* goal;
    const qv::SolvableInput* input;
    qv::AppState s;
};

Setup Make(const char* calculator, const char* option, const Inputs& inputs) {
    Setup u{qv::SolveGoalsOf(*qv::FindCalculator(calculator)).front(), nullptr, {}};
    u.input = qv::SolvableNamed(*u.goal, option);
    u.s.AppMode = u.goal->mode;
    u.goal->calculator->createTables(u.s);
    for (const auto& [name, value] : inputs)
        u.s.InputValues[u.goal->calculator->InputNamed(name)->slot] = qv::Currency::Parse(value);
    return u;
}

void Run(benchmark::State& state, Setup u, const char* target) {
    const qv::Currency t = qv::Currency::Parse(target);
    qv::SolveResult r;
    for (auto _ : state) {
        r = qv::SolveFor(u.s, *u.goal, *u.input, t);
        benchmark::DoNotOptimize(r);
    }
    if (r.status != qv::SolveStatus::Found) state.SkipWithError("no answer");
    state.counters["trials"] = r.trials;
}

const Inputs kGrowth{{"lump", "0"}, {"annual", "0"}, {"rate", "7"}, {"years", "25"}};

void BM_SolveGrowthAnnualFromZero(benchmark::State& state) {
    Run(state, Make("growth", "annual", kGrowth), "1000000");
}
BENCHMARK(BM_SolveGrowthAnnualFromZero);

void BM_SolveGrowthAnnualFromNear(benchmark::State& state) {
    Inputs near = kGrowth;
    near["annual"] = "15000";
    Run(state, Make("growth", "annual", near), "1000000");
}
BENCHMARK(BM_SolveGrowthAnnualFromNear);

void BM_SolveGrowthRate(benchmark::State& state) {
    Inputs in = kGrowth;
    in["annual"] = "10000";
    in["rate"] = "0";
    Run(state, Make("growth", "rate", in), "1000000");
}
BENCHMARK(BM_SolveGrowthRate);

void BM_SolveGrowthYears50(benchmark::State& state) {
    Inputs in = kGrowth;
    in["annual"] = "1000";
    in["years"] = "1";
    Run(state, Make("growth", "years", in), "400000");
}
BENCHMARK(BM_SolveGrowthYears50);

// Fixed income: every trial runs the month by month table (up to 600 months).
void BM_SolveIncomeMonthly30YearsFromZero(benchmark::State& state) {
    Run(state, Make("income", "monthly", {{"capital", "1000000"}, {"rate", "5"}}), "30");
}
BENCHMARK(BM_SolveIncomeMonthly30YearsFromZero);

void BM_SolveIncomeMonthly30YearsFromNear(benchmark::State& state) {
    Run(state, Make("income", "monthly", {{"capital", "1000000"}, {"rate", "5"}, {"monthly", "5000"}}), "30");
}
BENCHMARK(BM_SolveIncomeMonthly30YearsFromNear);

void BM_Solve401kContribution(benchmark::State& state) {
    Run(state,
        Make("401k", "contribution",
             {{"balance", "10000"},
              {"salary", "50000"},
              {"company", "4"},
              {"raise", "4"},
              {"return", "10"},
              {"years", "25"}}),
        "1000000");
}
BENCHMARK(BM_Solve401kContribution);

}  // namespace

BENCHMARK_MAIN();
