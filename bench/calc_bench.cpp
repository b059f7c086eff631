// How long the calculations and the display masks take: the windows recalculate on every
// click and the command line may be run over thousands of cases.
#include <benchmark/benchmark.h>

#include "core/base/format.h"
#include "core/growth/growth_projection.h"
#include "core/retirement/retirement_income.h"

namespace {

qv::Currency C(const char* s) { return qv::Currency::Parse(s); }

void BM_ProjectGrowth50Years(benchmark::State& state) {
    for (auto _ : state) {
        auto p = qv::ProjectGrowth(C("10000"), C("1000"), C("12.5"), C("50"), C("3"), C("5"));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProjectGrowth50Years);

void BM_ProjectFixedIncome(benchmark::State& state) {
    for (auto _ : state) {
        auto p = qv::ProjectFixedIncome(C("100000"), C("10"), C("1000"));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProjectFixedIncome);

void BM_FormatMoney(benchmark::State& state) {
    qv::Currency v = C("1234567.8912");
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(v, "####,,###.00"));
}
BENCHMARK(BM_FormatMoney);

}  // namespace
