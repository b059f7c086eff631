// How long the calculations, the display masks, the trend files and the command line take:
// the windows recalculate on every click and the command line may be run over thousands of
// cases. Every calculation runs at the largest size the program allows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/dates.h"
#include "core/base/format.h"
#include "core/capital/capital_requirement.h"
#include "core/cli/cli.h"
#include "core/growth/compound_growth.h"
#include "core/growth/growth_projection.h"
#include "core/growth/periodic_deposit.h"
#include "core/retirement/plan401k.h"
#include "core/retirement/retirement_income.h"
#include "core/trenddb/averages.h"
#include "core/trenddb/qrx_file.h"

namespace {

// Parses each amount from its text, so every case below reads as the figures a user would type.
qv::Currency C(const char* s) {
    return qv::Currency::Parse(s);
}

// --- Investment planner ---

void BM_ProjectGrowth50Years(benchmark::State& state) {
    for (auto _ : state) {
        // These are the same six inputs as Planner50Years, so this times the projection alone,
        // without the work table and grid texts that GrowthCalculate adds.
        auto p = qv::ProjectGrowth({C("10000"), C("1000"), C("12.5"), C("50"), C("3"), C("5")});
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProjectGrowth50Years);

// The planner's record as its window loads it, with a 50-year case entered, in mode 1 or 2.
qv::AppState Planner50Years(int16_t mode) {
    qv::AppState s;
    // The arrays get the sizes the planner's window gives them: the work table is 5 by 101 and the
    // comparison tables hold 24 entries.
    s.WorkTable.Redim(5, 101);
    s.CompareNames.Redim(1, 24);
    s.CompareValues.Redim(5, 24);
    s.InputValues.Redim(8);
    s.ReportTitles.Redim(3);
    s.CurrencySymbol = "$";
    s.AppMode = mode;
    const char* in[] = {"10000", "1000", "12.5", "50", "3", "5"};
    // The inputs go into slots 1 to 6 (i + 1), so slot 0 of InputValues keeps its constructed
    // value.
    for (int i = 0; i < 6; ++i) s.InputValues[i + 1] = C(in[i]);
    return s;
}

// What "&Calculate" does in planning mode: the projection, the work table and the grid texts.
void BM_GrowthCalculatePlanning50Years(benchmark::State& state) {
    // The record is built once, outside the timed loop; every iteration calls GrowthCalculate on
    // that same record.
    qv::AppState s = Planner50Years(1);
    for (auto _ : state) {
        int16_t count = 0;
        auto out = qv::GrowthCalculate(s, count, "Investment Growth Calculations");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GrowthCalculatePlanning50Years);

// The comparisons mode filled to its limit: 22 "&Calculate" of 50 years each.
void BM_GrowthCompare22(benchmark::State& state) {
    for (auto _ : state) {
        // In comparisons mode each call adds an entry, so every iteration needs a fresh record and
        // a count starting at 0. Building them is kept out of the time.
        state.PauseTiming();
        qv::AppState s = Planner50Years(2);
        int16_t count = 0;
        state.ResumeTiming();
        for (int k = 0; k < 22; ++k) {
            auto out = qv::GrowthCalculate(s, count, "Investment Growth Calculations");
            benchmark::DoNotOptimize(out);
        }
        // Twenty-two calls should take the count from 0 to exactly 22. Any other count marks the
        // run as an error instead of reporting a time.
        if (count != 22) state.SkipWithError("the comparisons did not all count");
    }
}
BENCHMARK(BM_GrowthCompare22);

// --- Compound growth finder ---

void BM_CompoundRate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qv::CompoundRate(C("1000"), C("25000"), C("60")));
}
BENCHMARK(BM_CompoundRate);

// The finder filled to its limit: 22 entries with their grid texts and report records.
void BM_CompoundCompare22(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        qv::AppState s;
        s.WorkTable.Redim(5, 101);
        // The finder's tables are sized 6 by 28 and 1 by 28, which differs from the planner's 5 by
        // 24. There are three input slots, filled at 1 to 3.
        s.CompareValues.Redim(6, 28);
        s.CompareNames.Redim(1, 28);
        s.InputValues.Redim(3);
        s.ReportTitles.Redim(3);
        s.CurrencySymbol = "$";
        s.InputValues[1] = C("1000");
        s.InputValues[2] = C("25000");
        s.InputValues[3] = C("60");
        // The count passed here is not checked; the number of entries is read from s.ResultRows
        // after the loop.
        float rows = 0.0f;
        state.ResumeTiming();
        for (int k = 0; k < 22; ++k) {
            auto out = qv::CompoundCalculate(s, rows, "Stock", "Compound Growth Rate");
            benchmark::DoNotOptimize(out);
        }
        if (s.ResultRows != 22) state.SkipWithError("the entries did not all count");
    }
}
BENCHMARK(BM_CompoundCompare22);

// --- Deposit dialog ---

void BM_CalcYearAmountMonthly(benchmark::State& state) {
    // The 12 is the count the benchmark's name calls monthly.
    for (auto _ : state) benchmark::DoNotOptimize(qv::CalcYearAmount(C("1250.75"), C("7.5"), 12, "$"));
}
BENCHMARK(BM_CalcYearAmountMonthly);

// --- Retirement income ---

// 1,000 a month was the original case: the capital is gone after some years.
void BM_ProjectFixedIncome(benchmark::State& state) {
    for (auto _ : state) {
        auto p = qv::ProjectFixedIncome(C("100000"), C("10"), C("1000"));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProjectFixedIncome);

// The slowest case: an amount the capital pays for the whole 50 years, 600 monthly steps.
void BM_ProjectFixedIncome50Years(benchmark::State& state) {
    // This runs once before timing. If 700 a month did not keep the capital for 50 years, the loop
    // would time a shorter case, so the benchmark reports an error instead.
    auto check = qv::ProjectFixedIncome(C("100000"), C("10"), C("700"));
    if (check.totals.year != 50) state.SkipWithError("the capital does not last 50 years");
    for (auto _ : state) {
        auto p = qv::ProjectFixedIncome(C("100000"), C("10"), C("700"));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProjectFixedIncome50Years);

// The year count is given directly here, as 50, rather than derived from the capital.
void BM_ProjectPercentageIncome50Years(benchmark::State& state) {
    for (auto _ : state) {
        auto p = qv::ProjectPercentageIncome(C("100000"), C("8"), C("5"), 50);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProjectPercentageIncome50Years);

// --- 401(k) ---

void BM_ProjectPlan50Years(benchmark::State& state) {
    // All eight plan fields are set, with years at 50, the largest the program allows.
    qv::PlanInputs in;
    in.balance = C("5000");
    in.salary = C("40000");
    in.contributionPercent = C("6");
    in.companyPercent = C("3");
    in.raisePercent = C("4");
    in.returnPercent = C("9");
    in.inflationPercent = C("3");
    in.years = 50;
    for (auto _ : state) {
        auto p = qv::ProjectPlan(in);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ProjectPlan50Years);

// --- Capital requirement ---

void BM_CapitalRequirement100Years(benchmark::State& state) {
    for (auto _ : state) {
        // This is the 100-year case, which is the largest size for this calculation.
        auto r = qv::ComputeCapitalRequirement(C("1000000"), C("8"), C("100"));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CapitalRequirement100Years);

// --- Masks and reading numbers ---

void BM_FormatMoney(benchmark::State& state) {
    // A seven-digit amount with four decimals, formatted through a grouped money mask.
    qv::Currency v = C("1234567.8912");
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(v, "####,,###.00"));
}
BENCHMARK(BM_FormatMoney);

void BM_FormatMoneyZero(benchmark::State& state) {
    // A value below one cent, with a mask that ends in 0.00, is timed apart from the large amount.
    qv::Currency v = C("0.004");
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(v, "####,,##0.00"));
}
BENCHMARK(BM_FormatMoneyZero);

void BM_FormatPercentDouble(benchmark::State& state) {
    double v = 0.0734512345;
    // The same kind of mask on a double, with a percent sign.
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(v, "#,,###.000%"));
}
BENCHMARK(BM_FormatPercentDouble);

void BM_FormatPlainDouble(benchmark::State& state) {
    double v = 1573.4226;
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(v, "###.00"));
}
BENCHMARK(BM_FormatPlainDouble);

void BM_FormatInteger(benchmark::State& state) {
    int16_t v = 1234;
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(v, "####"));
}
BENCHMARK(BM_FormatInteger);

void BM_FormatShortDate(benchmark::State& state) {
    // The same date is formatted both by a named format and by a day-month-year pattern.
    qv::Date d = qv::Date::FromYmd(1997, 1, 17);
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(d, "Short Date"));
}
BENCHMARK(BM_FormatShortDate);

void BM_FormatDmyDate(benchmark::State& state) {
    qv::Date d = qv::Date::FromYmd(1997, 1, 17);
    for (auto _ : state) benchmark::DoNotOptimize(qv::Format(d, "d-m-yy"));
}
BENCHMARK(BM_FormatDmyDate);

void BM_ReadNumber(benchmark::State& state) {
    // The text has leading spaces, so the skip over them is included in the time.
    const std::string text = "  1234567.8912";
    for (auto _ : state) benchmark::DoNotOptimize(qv::ReadNumber(text));
}
BENCHMARK(BM_ReadNumber);

// --- Trend files ---

// A full file: 1,000 weekly records, newest first, and five years of earnings.
qv::TrendData ThousandWeeks() {
    qv::TrendData d;
    d.name = "Weekly close";
    d.factor = 12.5f;
    // Earnings run one per year, from 1996 backwards, each 0.1 below the year before: 2.5, 2.4 and
    // so on.
    for (int y = 0; y < qv::kMaxFileEarnings; ++y)
        d.earnings.push_back({qv::Cell{int16_t(1996 - y)}, qv::Cell{2.5 - 0.1 * y}});
    const qv::Date newest = qv::Date::FromYmd(1997, 1, 17);
    // Record i has number i + 1 and falls 7·i days before the newest date. Its value is 100 + (i %
    // 37)·1.25 − (i % 11)·0.5; for example, i = 12 gives 100 + 15 − 0.5 = 114.5.
    for (int i = 0; i < qv::kMaxFileRecords; ++i) {
        const double value = 100.0 + (i % 37) * 1.25 - (i % 11) * 0.5;
        d.records.push_back({qv::Cell{int16_t(i + 1)}, qv::Cell{newest.AddDays(-7 * i)}, qv::Cell{value}});
    }
    return d;
}

std::string TempQrxPath() {
    // The process id in the name keeps runs started at the same time from sharing one file.
    return (std::filesystem::temp_directory_path() /
            ("quorvane-bench-" + std::to_string(::getpid()) + ".qrx"))
        .string();
}

void BM_QrxWrite1000(benchmark::State& state) {
    const qv::TrendData d = ThousandWeeks();
    const std::string path = TempQrxPath();
    for (auto _ : state) {
        // Each iteration both serialises and saves, so the time covers both steps. A failure stops
        // the loop with its message.
        auto bytes = qv::QrxBytes(d);
        if (!bytes) {
            state.SkipWithError(bytes.error.c_str());
            break;
        }
        auto err = qv::SaveFileAtomically(path, *bytes.value);
        if (err) {
            state.SkipWithError(err->c_str());
            break;
        }
    }
    // Removes the file and any .bak left beside it.
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".bak");
}
BENCHMARK(BM_QrxWrite1000);

void BM_QrxRead1000(benchmark::State& state) {
    const qv::TrendData d = ThousandWeeks();
    const std::string path = TempQrxPath();
    // The file is written once, outside the loop, so only reading is timed.
    if (auto err = qv::SaveFileAtomically(path, *qv::QrxBytes(d).value)) state.SkipWithError(err->c_str());
    for (auto _ : state) {
        auto r = qv::ReadQrxFile(path);
        // A read that fails, or that gives anything other than 1,000 records, stops the benchmark.
        if (!r || r.value->records.size() != 1000) {
            state.SkipWithError("the file did not read back");
            break;
        }
        benchmark::DoNotOptimize(r);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_QrxRead1000);

void BM_Averages1000(benchmark::State& state) {
    // The input is built once, so only the averages and ratios are timed.
    const qv::RatiosInput in = qv::RatiosInputFromData(ThousandWeeks(), "$");
    for (auto _ : state) {
        auto out = qv::ComputeAveragesAndRatios(in);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Averages1000);

// What the user waits for on "Open": the file read, then its averages.
void BM_QrxRead1000AndAverages(benchmark::State& state) {
    const std::string path = TempQrxPath();
    if (auto err = qv::SaveFileAtomically(path, *qv::QrxBytes(ThousandWeeks()).value))
        state.SkipWithError(err->c_str());
    for (auto _ : state) {
        auto r = qv::ReadQrxFile(path);
        if (!r) {
            state.SkipWithError("the file did not read back");
            break;
        }
        // Unlike the two benchmarks above, this times the read and the averages together on every
        // iteration.
        auto out = qv::ComputeAveragesAndRatios(qv::RatiosInputFromData(*r.value, "$"));
        if (!out.computed) state.SkipWithError("no averages");
        benchmark::DoNotOptimize(out);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_QrxRead1000AndAverages);

// --- The command line, in-process ---

void BM_RunCliGrowth50Json(benchmark::State& state) {
    std::vector<std::string> args = {"quorvane", "calc",   "growth", "--lump",  "1000", "--annual",
                                     "100",      "--rate", "7",      "--years", "50",   "--json"};
    // argv points into the strings held by args, which must outlive it. The closing nullptr makes
    // it end the way main's argv does.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        // Fresh streams for each run keep the output from growing across iterations.
        std::ostringstream out, err;
        const int rc = qv::RunCli(static_cast<int>(args.size()), argv.data(), out, err);
        if (rc != 0) {
            // The command line's own error text becomes the skip message.
            state.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_RunCliGrowth50Json);

}  // namespace
