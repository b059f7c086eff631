/*
 * Tests RunRisk, which runs a growth or income plan over many paths of yearly returns and sums
 * them up as yearly percentiles, run-out counts, a success count and a verdict. Returns come from
 * a simulated distribution or from windows or bootstrap blocks of a history. With zero spread
 * every path must match the planners to the cent, and FixedIncomeByMonth replays the fixed-income
 * month step as a separate reference. Lower-level tests drive risk_detail directly: ReturnSampler
 * draws a path's returns, TermsOfYear turns each into YearTerms, and RunPaths steps up to kLanes
 * paths side by side. Further cases cover reproducibility across threads, lognormal theory, share
 * rounding, refusals, cancellation and memory limits.
 */
#include "core/risk/risk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/base/format.h"
#include "core/growth/growth_projection.h"
#include "core/retirement/retirement_income.h"
#include "core/risk/random.h"
#include "core/risk/risk_paths.h"

namespace qv {
namespace {

Currency Cy(const char* text) {
    return Currency::Parse(text);
}

// Sets a simulated source with the given mean and deviation, and 50 paths unless told otherwise.
RiskRequest Simulated(RiskPlan plan, const char* mean, const char* stdev, int64_t paths = 50) {
    RiskRequest rq;
    rq.plan = plan;
    rq.source.kind = RiskSourceKind::Simulated;
    rq.source.mean = Cy(mean);
    rq.source.stdev = Cy(stdev);
    rq.paths = paths;
    return rq;
}

// L, A, F and G fill lump, annual, inflation and increase, with F and G defaulting to 0.
RiskPlan Growth(const char* L, const char* A, int years, const char* F = "0", const char* G = "0") {
    RiskPlan p;
    p.kind = RiskPlanKind::Growth;
    p.lump = Cy(L);
    p.annual = Cy(A);
    p.years = years;
    p.inflation = Cy(F);
    p.increase = Cy(G);
    return p;
}

RiskPlan Fixed(const char* K, const char* M, int years) {
    RiskPlan p;
    p.kind = RiskPlanKind::IncomeFixed;
    p.capital = Cy(K);
    p.monthly = Cy(M);
    p.years = years;
    return p;
}

RiskPlan Percent(const char* K, const char* W, int years) {
    RiskPlan p;
    p.kind = RiskPlanKind::IncomePercent;
    p.capital = Cy(K);
    p.percent = Cy(W);
    p.years = years;
    return p;
}

// Every path of equal returns is the deterministic path: all five percentiles of a year agree.
void ExpectEveryPercentile(const RiskResult& r, int year, Currency v) {
    // Rows are indexed by year − 1, so year 1 is element 0.
    for (Currency p : r.percentiles[static_cast<size_t>(year - 1)]) EXPECT_EQ(p, v) << "year " << year;
    EXPECT_EQ(r.deterministic[static_cast<size_t>(year - 1)], v) << "year " << year;
}

// Fields give the lump, annual, return, inflation and increase as text, with the years apart.
struct GrowthCase {
    const char *L, *A, *R, *F, *G;
    int years;
};

// The cases mix four-decimal inputs, negative returns, negative inflation and increase, and a
// one-year run at 0.0001 %. Rounding in the risk run must therefore agree with the planner's. The
// fifth case is the amount the solver finds for 25 years at 7 %.
TEST(RiskEqualReturns, GiveThePlannersTableToTheCent) {
    const GrowthCase cases[] = {
        {"10000", "1000", "7", "0", "0", 30},  {"0", "5000", "8.25", "3", "2", 50},
        {"250000", "0", "-3.5", "0", "0", 25}, {"1234.56", "789.01", "12.3456", "-1.5", "-4", 17},
        {"0", "14776.19", "7", "0", "0", 25},  {"500", "100", "0.0001", "2.75", "10", 1},
    };
    for (const GrowthCase& c : cases) {
        const GrowthProjection p =
            ProjectGrowth({Cy(c.L), Cy(c.A), Cy(c.R), Currency::Units(c.years), Cy(c.F), Cy(c.G)});
        const RiskResult r = RunRisk(Simulated(Growth(c.L, c.A, c.years, c.F, c.G), c.R, "0"));
        ASSERT_FALSE(r.error) << *r.error;
        ASSERT_EQ(r.percentiles.size(), p.years.size());
        for (const GrowthRow& row : p.years) ExpectEveryPercentile(r, row.year, row.value);
        // The deterministic plan is its own target: every path reaches it.
        EXPECT_EQ(r.successCount, 50);
        // With inflation set, totals.value is in today's money, the meaning medianFinalToday
        // carries.
        EXPECT_EQ(r.medianFinalToday, p.totals.value);
    }
}

// Six years of 7 % and a 4-year plan give 6 − 4 + 1 = 3 windows, so 3 paths and 3 cycles, all
// alike.
TEST(RiskEqualReturns, AHistoryOfOneRepeatedReturnGivesThePlannersTable) {
    RiskRequest rq;
    rq.plan = Growth("1000", "100", 4);
    rq.source.kind = RiskSourceKind::History;
    rq.source.history =
        *ParseHistoryCsv("year,return %\n1990,7\n1991,7\n1992,7\n1993,7\n1994,7\n1995,7\n").history;
    const RiskResult r = RunRisk(rq);
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_EQ(r.method, "history windows");
    EXPECT_EQ(r.paths, 3);
    EXPECT_EQ(r.cycles, 3);
    const GrowthProjection p = ProjectGrowth({Cy("1000"), Cy("100"), Cy("7"), Cy("4"), {}, {}});
    for (const GrowthRow& row : p.years) ExpectEveryPercentile(r, row.year, row.value);
}

// A cell holds Currency, a double or an integer. A double is converted, and anything else counts
// as 0.
Currency CellMoney(const Cell& c) {
    if (const auto* v = std::get_if<Currency>(&c)) return *v;
    if (const auto* d = std::get_if<double>(&c)) return Currency::FromDouble(*d);
    return Currency{};  // the integer 0 after the last withdrawal
}

// One path of the fixed income on the calculator's own month step, one month after another:
// its year-end values and the year a month could not pay (0: every month paid).
struct MonthByMonth {
    std::vector<Currency> values;
    // runOut is the 1-based year of the first month that could not pay.
    int runOut = 0;
};
// Each year's monthly terms come from that year's return. Once a month takes V below 0, V is set
// to 0 and the year is recorded. Later years then push 0 without stepping. For example, 24,000 at
// 1,000 a month and 0 % pays 24 months, so a 2-year run keeps runOut at 0.
MonthByMonth FixedIncomeByMonth(Currency capital, Currency monthly, const std::vector<Currency>& returns) {
    MonthByMonth out;
    const double A = MonthlyAmountOf(monthly);
    Currency V = capital;
    for (size_t y = 0; y < returns.size(); ++y) {
        const MonthlyTerms t = MonthlyTermsOf(MonthlyGrowthRate(IncomeRateOf(returns[y])), A);
        // The runOut test stops all further month steps once the money is gone.
        for (int month = 0; month < 12 && out.runOut == 0; ++month) {
            FixedIncomeMonth(V, t);
            if (V < Currency{}) {
                V = Currency{};
                out.runOut = static_cast<int>(y) + 1;
            }
        }
        out.values.push_back(V);
    }
    return out;
}

TEST(RiskEqualReturns, GiveTheFixedIncomeTableToTheCentWhileItPaysWholeYears) {
    const struct {
        const char *K, *R, *M;
    } cases[] = {{"1000000", "5", "5368.22"}, {"100000", "5", "1000"}, {"100000", "0", "1000"},
                 {"50000", "-2", "250"},      {"12000", "3", "1000"},  {"300000", "8.5", "2000"},
                 {"70000", "30", "5500"}};
    for (const auto& c : cases) {
        const IncomeProjection p = ProjectFixedIncome(Cy(c.K), Cy(c.R), Cy(c.M));
        ASSERT_FALSE(p.cannotWithdraw);
        const int Y = 50;
        // Twenty paths with no spread over 50 years, each of which must be the month-step path.
        const RiskResult r = RunRisk(Simulated(Fixed(c.K, c.M, Y), c.R, "0", 20));
        ASSERT_FALSE(r.error) << *r.error;
        const MonthByMonth months = FixedIncomeByMonth(Cy(c.K), Cy(c.M), std::vector<Currency>(Y, Cy(c.R)));
        // The calculator's rows that pay a whole year are the month steps' years; its last row
        // takes what is left, where the month steps go on as long as a month can pay.
        const Currency year = Currency::FromDouble(12 * Cy(c.M).ToDouble());
        for (const IncomeRow& row : p.rows) {
            // Only rows that withdrew a whole year, 12 × monthly, and hold a money value are
            // compared. The calculator's last partial row and its integer rows differ from the
            // month steps.
            if (CellMoney(row.withdrawn) != year || std::holds_alternative<int16_t>(row.value)) continue;
            EXPECT_EQ(months.values[static_cast<size_t>(row.year - 1)], CellMoney(row.value))
                << c.K << " " << c.M << " year " << row.year;
        }
        for (int y = 1; y <= Y; ++y) ExpectEveryPercentile(r, y, months.values[static_cast<size_t>(y - 1)]);
        // With no spread all 20 paths run out in the same year, so that year counts 20 and every
        // other year counts 0.
        for (int y = 1; y <= Y; ++y)
            EXPECT_EQ(r.runOut[static_cast<size_t>(y - 1)], y == months.runOut ? 20 : 0)
                << c.K << " " << c.M << " year " << y;
        EXPECT_EQ(r.successCount, months.runOut == 0 ? 20 : 0);
    }
}

TEST(RiskEqualReturns, GiveThePercentageIncomeTableAndItsWithdrawals) {
    const struct {
        const char *K, *R, *W;
        int years;
    } cases[] = {{"1000000", "5", "4", 30}, {"123456.78", "-6.5", "10", 50}, {"500000", "9.75", "12.5", 20}};
    for (const auto& c : cases) {
        const IncomeProjection p =
            ProjectPercentageIncome(Cy(c.K), Cy(c.R), Cy(c.W), static_cast<int16_t>(c.years));
        const RiskResult r = RunRisk(Simulated(Percent(c.K, c.W, c.years), c.R, "0"));
        ASSERT_FALSE(r.error) << *r.error;
        for (const IncomeRow& row : p.rows) {
            ExpectEveryPercentile(r, row.year, CellMoney(row.value));
            // Every entry of the year's withdrawal row must equal the planner's withdrawn cell,
            // since all paths are the same.
            for (Currency w : r.withdrawals[static_cast<size_t>(row.year - 1)])
                EXPECT_EQ(w, CellMoney(row.withdrawn));
        }
        EXPECT_EQ(r.successCount, 50);
        EXPECT_NE(r.verdict.find("The withdrawals last"), std::string::npos) << r.verdict;
    }
}

TEST(RiskHistoryWindows, EachCycleIsComputedAsWrittenHere) {
    // Five years of returns 10, -10, 20, 0, 5 %: a 3-year plan has three cycles.
    RiskRequest rq;
    rq.plan = Growth("1000", "0", 3);
    rq.source.kind = RiskSourceKind::History;
    rq.source.history = *ParseHistoryCsv("2001;10,0\n2002;-10\n2003;20\n2004;0\n2005;5\n").history;
    // Paths are windows starting in 2001, 2002 and 2003, each taking three years in order.
    const RiskResult r = RunRisk(rq);
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_EQ(r.paths, 3);
    EXPECT_EQ(r.cycles, 3);
    // Cycle 2001: 1,100, 990, 1,188; 2002: 900, 1,080, 1,080; 2003: 1,200, 1,200, 1,260.
    const PercentileRow year1 = {Cy("900"), Cy("900"), Cy("1100"), Cy("1200"), Cy("1200")};
    const PercentileRow year2 = {Cy("990"), Cy("990"), Cy("1080"), Cy("1200"), Cy("1200")};
    const PercentileRow year3 = {Cy("1080"), Cy("1080"), Cy("1188"), Cy("1260"), Cy("1260")};
    EXPECT_EQ(r.percentiles, (std::vector<PercentileRow>{year1, year2, year3}));
    // At the mean of 5 %: 1,050, 1,102.50, 1,157.625; two cycles end above it.
    EXPECT_EQ(r.meanPercent, Cy("5"));
    EXPECT_EQ(r.deterministic, (std::vector<Currency>{Cy("1050"), Cy("1102.5"), Cy("1157.625")}));
    EXPECT_EQ(r.target, Cy("1157.625"));
    // Only the cycles ending at 1,188 and 1,260 pass 1,157.625; the one ending at 1,080 does not.
    EXPECT_EQ(r.successCount, 2);
    EXPECT_EQ(r.medianFinal, Cy("1188"));
    // The verdict shows the target to the cent, 1,157.63, and the share to a tenth, 66.7 %. The
    // worst-10 % figure is the lowest percentile, 1,080.
    EXPECT_EQ(
        r.verdict,
        "The plan reaches 1,157.63 after 3 years in 2 of 3 paths (66.7 %); in the worst 10 % it ends at "
        "1,080.00 or less.");
}

TEST(RiskNominal, IsThePlanWithInflationZeroAndTodaysMoneyThePlannersOwn) {
    // Lump 10,000, 5,000 a year rising 3 %, 7 % for 25 years, inflation 2 %.
    const GrowthProjection today =
        ProjectGrowth({Cy("10000"), Cy("5000"), Cy("7"), Cy("25"), Cy("2"), Cy("3")});
    const GrowthProjection nominal =
        ProjectGrowth({Cy("10000"), Cy("5000"), Cy("7"), Cy("25"), Cy("0"), Cy("3")});
    EXPECT_EQ(Format(today.totals.value, "#,,##0.00"), "365,792.01");
    EXPECT_EQ(Format(nominal.totals.value, "#,,##0.00"), "500,150.64");
    const RiskResult r = RunRisk(Simulated(Growth("10000", "5000", 25, "2", "3"), "7", "0", 10));
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_EQ(r.medianFinal, nominal.totals.value);
    EXPECT_EQ(r.medianFinalToday, today.totals.value);
    // inflationApart is set here with 2 % inflation and is unset below at 0.
    EXPECT_TRUE(r.inflationApart);

    // Over spread returns, the nominal figures are those of the same plan without inflation.
    for (RiskRequest rq : {Simulated(Growth("10000", "5000", 25, "2", "3"), "7", "15", 2'000),
                           Simulated(Growth("0", "1200", 40, "-1.5", "0"), "5", "25", 1'001)}) {
        const RiskResult with = RunRisk(rq);
        // Zeroing inflation must leave medianFinal unchanged, so inflation only changes the today
        // figures.
        rq.plan.inflation = Currency{};
        const RiskResult without = RunRisk(rq);
        ASSERT_FALSE(with.error || without.error);
        EXPECT_EQ(with.medianFinal, without.medianFinal);
        EXPECT_EQ(without.medianFinal, without.medianFinalToday);
        EXPECT_NE(with.medianFinalToday, with.medianFinal);
        EXPECT_FALSE(without.inflationApart);
    }
}

TEST(RiskNominal, ATargetIsReachedInTheMeaningItIsGiven) {
    const struct {
        const char* target;
        bool today;
        int64_t successes;
        const char* verdict;
    } cases[] = {
        {"500150.64", false, 10, "The plan reaches a nominal 500,150.64 after 25 years in 10 of 10 paths"},
        {"500150.65", false, 0, "The plan reaches a nominal 500,150.65 after 25 years in 0 of 10 paths"},
        {"365792.01", true, 10,
         "The plan reaches 365,792.01 in today's money after 25 years in 10 of 10 paths"},
        {"365792.02", true, 0,
         "The plan reaches 365,792.02 in today's money after 25 years in 0 of 10 paths"},
        // Nominal 500,150.64 is far above today's money: only the nominal meaning reaches it.
        {"400000", false, 10, "The plan reaches a nominal 400,000.00 after"},
        {"400000", true, 0, "The plan reaches 400,000.00 in today's money after"},
    };
    // With no spread all 10 paths end alike, so a target one cent above their end is met by none.
    for (const auto& c : cases) {
        RiskRequest rq = Simulated(Growth("10000", "5000", 25, "2", "3"), "7", "0", 10);
        rq.plan.target = Cy(c.target);
        rq.plan.targetToday = c.today;
        const RiskResult r = RunRisk(rq);
        ASSERT_FALSE(r.error) << *r.error;
        EXPECT_EQ(r.successCount, c.successes) << c.target;
        // rfind at position 0 checks that the verdict starts with the expected text.
        EXPECT_EQ(r.verdict.rfind(c.verdict, 0), 0u) << r.verdict;
        // The worst tenth is said in the target's meaning.
        EXPECT_NE(r.verdict.find(c.today ? "it ends at 365,792.01 or less" : "it ends at 500,150.64 or less"),
                  std::string::npos)
            << r.verdict;
    }
    // Without inflation the two meanings are one and the verdict names neither.
    RiskRequest plain = Simulated(Growth("10000", "5000", 25, "0", "3"), "7", "0", 10);
    // With 0 inflation the nominal total 500,150.64 is met in all 10 paths, and the verdict names
    // no meaning.
    plain.plan.target = Cy("500150.64");
    EXPECT_EQ(RunRisk(plain).verdict.rfind("The plan reaches 500,150.64 after 25 years in 10 of 10 paths", 0),
              0u);
}

TEST(RiskHistoryWindows, PairedInflationTakesEachYearsOwn) {
    // Returns 10, -10, 20 % with inflation 2.5, 1, 3 %: the planner's inflation step each year.
    RiskRequest rq;
    rq.plan = Growth("1000", "0", 3);
    rq.source.kind = RiskSourceKind::History;
    rq.source.history = *ParseHistoryCsv("2001;10;2,5\n2002;-10;1\n2003;20;3\n").history;
    // With pairedInflation set, each year's own inflation deflates that year's value.
    rq.source.pairedInflation = true;
    const RiskResult r = RunRisk(rq);
    ASSERT_FALSE(r.error) << *r.error;
    // Three years of history and a 3-year plan leave one window.
    ASSERT_EQ(r.paths, 1);
    // 1,100 less 2.5 % is 1,072.50; less 10 % is 965.25, less 1 % 955.5975; plus 20 % is
    // 1,146.717, less 3 % 1,112.31549, held to four decimals: 1,112.3155.
    EXPECT_EQ(r.percentiles[0][2], Cy("1072.5"));
    EXPECT_EQ(r.percentiles[1][2], Cy("955.5975"));
    EXPECT_EQ(r.percentiles[2][2], Cy("1112.3155"));
    // The today figure is the deflated path, and medianFinal stays the nominal 1,188.
    EXPECT_EQ(r.medianFinalToday, Cy("1112.3155"));
    // Without the inflation steps the nominal value is 1,100, 990, 1,188.
    EXPECT_EQ(r.medianFinal, Cy("1188"));

    // Once 2002 has no inflation, the paired run is refused, naming the year.
    rq.source.history[1].inflationPercent.reset();
    const RiskResult missing = RunRisk(rq);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(*missing.error, "the year 2002 has no inflation to pair with its return");
}

// Builds a fixed-income request over history windows parsed from CSV text.
RiskRequest FixedOverHistory(const char* K, const char* M, int years, const char* csv) {
    RiskRequest rq;
    rq.plan = Fixed(K, M, years);
    rq.source.kind = RiskSourceKind::History;
    rq.source.history = *ParseHistoryCsv(csv).history;
    return rq;
}

TEST(RiskHistoryWindows, AFixedIncomeRunsOutInTheYearAMonthCannotPay) {
    // 1,000 a month from 24,000: a loss of 90 % in the first year leaves too little within it;
    // at 0 % the money pays the last of its 24 months in year 2 and so lasts the two years.
    const RiskResult r = RunRisk(FixedOverHistory("24000", "1000", 2, "1,-90\n2,0\n3,0\n"));
    ASSERT_FALSE(r.error) << *r.error;
    // Three years and a 2-year plan give two windows, (−90, 0) and (0, 0). The first runs out in
    // year 1, and the second pays 12 × 1,000 to end year 1 at 12,000.
    ASSERT_EQ(r.paths, 2);
    EXPECT_EQ(r.runOut, (std::vector<int64_t>{1, 0}));
    EXPECT_EQ(r.successCount, 1);
    EXPECT_EQ(r.percentiles[0][0], Currency{});
    EXPECT_EQ(r.percentiles[0][4], Cy("12000"));
    EXPECT_EQ(r.percentiles[1][4], Currency{});
    EXPECT_EQ(r.verdict,
              "The money lasts 2 years in 1 of 2 paths (50.0 %); in the worst 10 % it runs out by year 1.");
}

TEST(RiskHistoryWindows, AYearStartingBelowTwelvePaymentsPaysThemFromItsGrowth) {
    // 66,000 a year from 125,250.224: year 1 at 0 % leaves 59,250.224, less than twelve
    // payments, but year 2's 30 % (2.21 % a month) pays all twelve and leaves 2,377.54.
    const RiskResult r = RunRisk(FixedOverHistory("125250.224", "5500", 2, "1969,0\n1970,30\n"));
    ASSERT_FALSE(r.error) << *r.error;
    ASSERT_EQ(r.paths, 1);
    EXPECT_EQ(r.runOut, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(r.successCount, 1);
    // Year 1 at 0 % pays 66,000 of 125,250.224 and leaves 59,250.224, short of twelve payments,
    // yet the path still lasts.
    EXPECT_EQ(r.percentiles[0][2], Cy("59250.224"));
    const MonthByMonth months = FixedIncomeByMonth(Cy("125250.224"), Cy("5500"), {Cy("0"), Cy("30")});
    EXPECT_EQ(months.runOut, 0);
    // Year 2 must match the month-step reference to the last raw unit.
    EXPECT_EQ(r.percentiles[1][2], months.values[1]);
    EXPECT_EQ(r.percentiles[1][2], Cy("2377.5379"));
    EXPECT_EQ(r.verdict.rfind("The money lasts 2 years in 1 of 1 paths (100.0 %)", 0), 0u) << r.verdict;
}

// A century of returns from -45 % to +45 %, with two decimals as a file holds them.
std::string CenturyOfReturns(int years) {
    // The fixed seed gives the same text each run. Below(9001) gives 0 to 9000, and each step of
    // 100 raw units is 0.01 %, so returns run from −45.00 to +45.00.
    Xoshiro256 g = Xoshiro256::ForPath(19690101, 0);
    std::string text;
    for (int y = 0; y < years; ++y)
        text += std::to_string(1900 + y) + "," +
                Currency::FromRaw(static_cast<int64_t>(g.Below(9001)) * 100 - 450'000).ToString() + "\n";
    return text;
}

TEST(RiskFixedIncome, EveryPathFollowsTheCalculatorsMonthStepMonthByMonth) {
    using namespace risk_detail;
    const int Y = 30;
    RiskRequest history;
    history.source.kind = RiskSourceKind::History;
    // Y + 99 years of history give 100 windows of 30 years, and the simulated source asks for 101
    // paths.
    history.source.history = *ParseHistoryCsv(CenturyOfReturns(Y + 99)).history;
    RiskRequest simulated = Simulated(Fixed("1", "1", Y), "6", "35", 101);
    const struct {
        const char *K, *M;
    } plans[] = {{"1000000", "5000"}, {"500000", "3600"}, {"125250.224", "5500"}, {"66000", "5500"}};
    for (RiskRequest rq : {history, simulated}) {
        std::set<int> years;
        for (const auto& c : plans) {
            rq.plan = Fixed(c.K, c.M, Y);
            // Draw fills path p's returns from p alone, so the paths here are the ones RunRisk
            // draws.
            const ReturnSampler sampler(rq);
            const PlanTerms plan = PlanTermsOf(rq.plan);
            const int64_t N = sampler.Paths();
            ASSERT_GE(N, 100);
            std::vector<std::vector<Currency>> returns(static_cast<size_t>(N), std::vector<Currency>(Y));
            std::vector<YearTerms> terms(static_cast<size_t>(N * Y));
            for (int64_t p = 0; p < N; ++p) {
                sampler.Draw(p, returns[static_cast<size_t>(p)].data(), nullptr);
                for (int y = 0; y < Y; ++y)
                    terms[static_cast<size_t>(p * Y + y)] =
                        TermsOfYear(plan, returns[static_cast<size_t>(p)][static_cast<size_t>(y)], nullptr);
            }
            std::vector<int64_t> values(static_cast<size_t>(N * Y));
            std::vector<PathOutcome> outcomes(static_cast<size_t>(N));
            // Paths run in groups of kLanes, and the last group may be partial. Values are written
            // year-major with stride N, at y × N + p.
            for (int64_t p = 0; p < N; p += kLanes) {
                const int lanes = static_cast<int>(std::min<int64_t>(kLanes, N - p));
                RunPaths(plan, lanes, terms.data() + p * Y, static_cast<size_t>(N), values.data() + p,
                         nullptr, outcomes.data() + p);
            }
            std::vector<int64_t> runOuts(Y);
            for (int64_t p = 0; p < N; ++p) {
                // Each path is replayed by FixedIncomeByMonth and must match raw value for raw
                // value in every year, along with its run-out year.
                const MonthByMonth m = FixedIncomeByMonth(Cy(c.K), Cy(c.M), returns[static_cast<size_t>(p)]);
                EXPECT_EQ(outcomes[static_cast<size_t>(p)].runOutYear, m.runOut) << c.K << " path " << p;
                for (int y = 0; y < Y; ++y)
                    ASSERT_EQ(values[static_cast<size_t>(y * N + p)], m.values[static_cast<size_t>(y)].Raw())
                        << c.K << " path " << p << " year " << y + 1;
                if (m.runOut) ++runOuts[static_cast<size_t>(m.runOut - 1)];
                years.insert(m.runOut);
            }
            // The run counts the same run-out years.
            const RiskResult r = RunRisk(rq);
            ASSERT_FALSE(r.error) << *r.error;
            EXPECT_EQ(r.runOut, runOuts) << c.K;
        }
        // Paths that last and paths that run out in many different years.
        EXPECT_TRUE(years.count(0));
        EXPECT_GT(years.size(), 10u) << static_cast<int>(rq.source.kind);
    }
}

// Gross returns of mean 1.07 and deviation 0.15 are matched by a lognormal with σ² = ln(1 +
// 0.15²/1.07²) ≈ 0.01946 and μ = ln 1.07 − σ²/2 ≈ 0.0579. The 30-year median is then about 100,000
// × e^1.738 ≈ 568,000. The 10th percentile sits at the normal's lower-decile point times √(30σ²)
// below it. Both must be within 2 %.
TEST(RiskLognormal, MedianAndTenthPercentileFollowTheTheory) {
    const double P0 = 100000, m = 0.07, s = 0.15;
    const int n = 30;
    RiskRequest rq = Simulated(Growth("100000", "0", n), "7", "15", 100'000);
    const RiskResult r = RunRisk(rq);
    ASSERT_FALSE(r.error) << *r.error;
    const double sigma2 = std::log(1 + s * s / ((1 + m) * (1 + m)));
    const double mu = std::log(1 + m) - sigma2 / 2;
    const double median = P0 * std::exp(mu * n);
    const double tenth = P0 * std::exp(mu * n - 1.2815515655446004 * std::sqrt(sigma2 * n));
    EXPECT_NEAR(r.percentiles.back()[2].ToDouble() / median, 1, 0.02);
    EXPECT_NEAR(r.percentiles.back()[0].ToDouble() / tenth, 1, 0.02);
    EXPECT_EQ(r.method, "lognormal");
    EXPECT_EQ(r.paths, 100'000);
}

// Compares every figure a run reports except method and path counts.
void ExpectSameFigures(const RiskResult& a, const RiskResult& b) {
    ASSERT_FALSE(a.error);
    ASSERT_FALSE(b.error);
    EXPECT_EQ(a.percentiles, b.percentiles);
    EXPECT_EQ(a.withdrawals, b.withdrawals);
    EXPECT_EQ(a.runOut, b.runOut);
    EXPECT_EQ(a.successCount, b.successCount);
    EXPECT_EQ(a.medianFinal, b.medianFinal);
    EXPECT_EQ(a.medianFinalToday, b.medianFinalToday);
    EXPECT_EQ(a.verdict, b.verdict);
}

TEST(RiskReproducible, TheSeedAloneFixesTheFiguresWhateverTheThreads) {
    RiskRequest normal = Simulated(Fixed("1000000", "5000", 30), "6", "14", 5'000);
    RiskRequest tails = Simulated(Percent("800000", "4.5", 40), "5", "12", 3'000);
    // Tails of 4 degrees of freedom draw from the scaled Student-t instead of the normal.
    tails.source.tails = 4;
    RiskRequest boot;
    boot.plan = Growth("10000", "2400", 20, "2", "1");
    boot.source.kind = RiskSourceKind::History;
    boot.source.history = *ParseHistoryCsv("1,12\n2,-8\n3,25\n4,3\n5,-20\n6,15\n7,7\n").history;
    boot.source.bootstrap = true;
    // The bootstrap draws 3-year blocks from the 7-year history.
    boot.source.block = 3;
    boot.paths = 4'000;
    for (RiskRequest rq : {normal, tails, boot}) {
        rq.seed = 20240611;
        rq.threads = 1;
        const RiskResult one = RunRisk(rq);
        rq.threads = 2;
        const RiskResult two = RunRisk(rq);
        rq.threads = 7;
        const RiskResult seven = RunRisk(rq);
        // Figures must not depend on how the paths are split among 1, 2 or 7 threads.
        ExpectSameFigures(one, two);
        ExpectSameFigures(one, seven);
        // Another seed gives other paths.
        rq.seed = 20240612;
        EXPECT_NE(RunRisk(rq).percentiles, one.percentiles) << one.method;
    }
}

TEST(RiskLanes, PathsRunSideBySideGiveWhatEachGivesAlone) {
    using namespace risk_detail;
    // Wide spreads, so that the lanes run out in different years and months, one lasts.
    for (const RiskRequest& rq :
         {Simulated(Fixed("100000", "900", 15), "5", "30"), Simulated(Percent("100000", "6", 15), "4", "60"),
          Simulated(Growth("5000", "1200", 15, "2.5", "3"), "7", "25")}) {
        const ReturnSampler sampler(rq);
        const PlanTerms plan = PlanTermsOf(rq.plan);
        const size_t Y = 15;
        std::vector<YearTerms> terms(kLanes * Y);
        std::vector<Currency> returns(Y);
        for (size_t j = 0; j < kLanes; ++j) {
            // Lane j takes path j + 11, showing any path index can be drawn on its own.
            sampler.Draw(static_cast<int64_t>(j) + 11, returns.data(), nullptr);
            for (size_t y = 0; y < Y; ++y) terms[j * Y + y] = TermsOfYear(plan, returns[y], nullptr);
        }
        // A run of kLanes − 1 lanes leaves the last lane unused, and the lanes in use must be
        // unaffected.
        for (int lanes : {kLanes, kLanes - 1}) {
            std::vector<int64_t> values(Y * kLanes), withdrawals(Y * kLanes);
            PathOutcome side[kLanes];
            // Here the stride is kLanes, so year y of lane j sits at y × kLanes + j.
            RunPaths(plan, lanes, terms.data(), kLanes, values.data(), withdrawals.data(), side);
            std::vector<int> runOuts;
            for (size_t j = 0; j < static_cast<size_t>(lanes); ++j) {
                std::vector<int64_t> v(Y), w(Y);
                // RunPath with stride 1 is the one-path reference each lane must equal.
                const PathOutcome alone = RunPath(plan, terms.data() + j * Y, 1, v.data(), w.data());
                for (size_t y = 0; y < Y; ++y) {
                    EXPECT_EQ(values[y * kLanes + j], v[y]) << "lane " << j << " year " << y + 1;
                    EXPECT_EQ(withdrawals[y * kLanes + j], w[y]) << "lane " << j << " year " << y + 1;
                }
                EXPECT_EQ(side[j].runOutYear, alone.runOutYear) << "lane " << j;
                EXPECT_EQ(side[j].final, alone.final) << "lane " << j;
                EXPECT_EQ(side[j].finalNominal, alone.finalNominal) << "lane " << j;
                EXPECT_EQ(side[j].finalToday, alone.finalToday) << "lane " << j;
                runOuts.push_back(alone.runOutYear);
            }
            // The income lanes differ in how long they last, so each lane's own year counted.
            if (rq.plan.kind == RiskPlanKind::IncomeFixed) {
                // More than two distinct run-out years among the lanes show they diverge within
                // the same group.
                EXPECT_GT(std::set<int>(runOuts.begin(), runOuts.end()).size(), 2u);
            }
        }
    }
}

TEST(RiskVerdict, SaysHowManyPathsLastAndWhenTheWorstTenthRunsOut) {
    const RiskResult r = RunRisk(Simulated(Fixed("1000000", "6000", 30), "5", "15", 10'000));
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_GT(r.successCount, 0);
    EXPECT_LT(r.successCount, 10'000);
    int64_t ranOut = 0;
    for (int64_t n : r.runOut) ranOut += n;
    // Each path either lasts or runs out in exactly one counted year.
    EXPECT_EQ(ranOut + r.successCount, 10'000);
    // The year by which the first 1,000 paths have run out.
    int year = 0;
    // year rises until the run-outs summed from year 1 reach 1000, a tenth of 10,000, and ends as
    // that 1-based year.
    for (int64_t gone = 0; gone < 1000;) gone += r.runOut[static_cast<size_t>(year++)];
    EXPECT_EQ(r.verdict.rfind("The money lasts 30 years in ", 0), 0u) << r.verdict;
    // The share rounded half-even to tenths of a percent: count / 10 tenths and a remainder.
    const int64_t rest = r.successCount % 10,
                  tenths = r.successCount / 10 + (rest > 5 || (rest == 5 && r.successCount / 10 % 2 == 1));
    const std::string ending = " of 10,000 paths (" + std::to_string(tenths / 10) + "." +
                               std::to_string(tenths % 10) + " %); in the worst 10 % it runs out by year " +
                               std::to_string(year) + ".";
    EXPECT_NE(r.verdict.find(ending), std::string::npos) << r.verdict;
}

TEST(RiskShare, RoundsHalfEvenAndShowsAllOrNoneOnlyWhenSo) {
    const struct {
        int64_t count, paths;
        int decimals;
        const char* text;
    } cases[] = {
        {46'588, 100'000, 1, "46.6 %"},
        {46'550, 100'000, 1, "46.6 %"},
        {46'450, 100'000, 1, "46.4 %"},
        {2, 3, 1, "66.7 %"},
        {1, 3, 4, "33.3333 %"},
        {1, 16, 1, "6.2 %"},
        {3, 16, 1, "18.8 %"},
        {10'000, 10'000, 1, "100.0 %"},
        {0, 10'000, 1, "0.0 %"},
        {0, 10'000, 2, "0.00 %"},
        {7, 10, 3, "70.000 %"},
        // Never 100 % for fewer than every path, nor 0 % for some.
        {9'999, 10'000, 1, "99.99 %"},
        {9'999, 10'000, 2, "99.99 %"},
        {99'996, 100'000, 1, "99.996 %"},
        {1, 10'000'000, 1, "0.00001 %"},
        {9'999'999, 10'000'000, 1, "99.99999 %"},
    };
    // Rounding is half-even, so 1/16 = 6.25 gives 6.2 and 3/16 = 18.75 gives 18.8. When rounding
    // would show 100 % or 0 % for fewer than all paths or for some, more decimals are shown, so
    // 9,999/10,000 gives 99.99 %.
    for (const auto& c : cases) EXPECT_EQ(PathShareText(c.count, c.paths, c.decimals), c.text) << c.count;
    // ShareDecimals gives the decimals of the rate asked for, at least one: 99.99 gives 2 and
    // 12.3456 gives 4.
    EXPECT_EQ(ShareDecimals(90), 1);
    EXPECT_EQ(ShareDecimals(75.5), 1);
    EXPECT_EQ(ShareDecimals(99.99), 2);
    EXPECT_EQ(ShareDecimals(12.3456), 4);
}

TEST(RiskRefusals, NameWhatIsWrong) {
    // Each case changes one field of this valid request and must be refused with exactly its
    // message.
    RiskRequest ok = Simulated(Growth("1000", "100", 10), "7", "15", 100);
    const struct {
        const char* what;
        void (*change)(RiskRequest&);
        const char* error;
    } cases[] = {
        {"no paths", [](RiskRequest& r) { r.paths = 0; }, "the paths must number from 1 to 10,000,000"},
        {"too many", [](RiskRequest& r) { r.paths = 10'000'001; },
         "the paths must number from 1 to 10,000,000"},
        {"stdev", [](RiskRequest& r) { r.source.stdev = Cy("-0.01"); },
         "the standard deviation may not be negative"},
        {"mean", [](RiskRequest& r) { r.source.mean = Cy("-100"); }, "the mean return must lie above -100 %"},
        {"tails", [](RiskRequest& r) { r.source.tails = 2; },
         "the tails need more than 2 degrees of freedom"},
        {"years", [](RiskRequest& r) { r.plan.years = 51; }, "the years must lie from 1 to 50"},
        {"short history",
         [](RiskRequest& r) {
             r.source.kind = RiskSourceKind::History;
             r.source.history = *ParseHistoryCsv("1,5\n2,6\n").history;
         },
         "the history series holds 2 years; a plan of 10 years needs at least 10 years"},
        {"block",
         [](RiskRequest& r) {
             r.source.kind = RiskSourceKind::Trend;
             r.source.history = *ParseHistoryCsv("1,5\n2,6\n").history;
             r.source.bootstrap = true;
             // A block of 3 is longer than the 2-year trend series.
             r.source.block = 3;
         },
         "the block must lie from 1 to 2 years, the length of the trend series"},
        {"income", [](RiskRequest& r) { r.plan = Fixed("1000", "100", 10); },
         "Cannot withdraw Annually more than you have in Savings."},
    };
    for (const auto& c : cases) {
        RiskRequest rq = ok;
        c.change(rq);
        const RiskResult r = RunRisk(rq);
        ASSERT_TRUE(r.error) << c.what;
        EXPECT_EQ(*r.error, c.error) << c.what;
    }
    EXPECT_FALSE(RunRisk(ok).error);
}

TEST(RiskCancel, StopsWithoutFigures) {
    // The flag is set before the run, so it stops before any percentile is filled.
    std::atomic<bool> cancel{true};
    RiskRequest rq = Simulated(Growth("1000", "100", 10), "7", "15", 100'000);
    rq.cancel = &cancel;
    const RiskResult r = RunRisk(rq);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.percentiles.empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The most paths a refusal says fit, read from its words.
int64_t PathsThatFit(const std::string& error) {
    const size_t at = error.find("at most ");
    if (at == std::string::npos) return -1;
    std::string digits;
    for (size_t i = at + 8; i < error.size() && error[i] != ' '; ++i)
        if (error[i] != ',') digits += error[i];
    return std::stoll(digits);
}

TEST(RiskMemory, ARunThatCannotBeHeldIsRefusedBeforeItStartsNamingWhatFits) {
    // The limit is at most 2 GiB, 2 << 30 bytes.
    EXPECT_LE(RiskMemoryLimit(), uint64_t{2} << 30);
    for (const RiskPlanKind kind :
         {RiskPlanKind::Growth, RiskPlanKind::IncomePercent, RiskPlanKind::IncomeFixed}) {
        for (const bool solve : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (solve ? " solve" : ""));
            RiskRequest rq;
            rq.plan.kind = kind;
            rq.plan.years = kMaxRiskYears;
            rq.plan.lump = rq.plan.annual = Currency::Units(1000);
            rq.plan.capital = Currency::Units(1'000'000);
            rq.plan.monthly = Currency::Units(1000);
            rq.plan.percent = Currency::Units(4);
            rq.paths = kMaxRiskPaths;
            // The largest request, at the most paths and most years, exceeds the limit for each
            // plan kind, with and without a search.
            ASSERT_GT(RiskMemoryNeeded(rq, solve), RiskMemoryLimit());
            const std::optional<std::string> fault = RiskMemoryFault(rq, solve);
            ASSERT_TRUE(fault);
            EXPECT_NE(fault->find("10,000,000 paths of 50 years"), std::string::npos) << *fault;
            const int64_t fit = PathsThatFit(*fault);
            // The count named in the message is the exact boundary: it fits, and one more path
            // does not.
            rq.paths = fit;
            EXPECT_LE(RiskMemoryNeeded(rq, solve), RiskMemoryLimit()) << *fault;
            rq.paths = fit + 1;
            EXPECT_GT(RiskMemoryNeeded(rq, solve), RiskMemoryLimit()) << *fault;
            if (!solve) {
                rq.paths = kMaxRiskPaths;
                const RiskResult r = RunRisk(rq);  // refused at once, nothing allocated
                EXPECT_EQ(r.error, fault);
            } else if (kind != RiskPlanKind::IncomePercent) {
                RiskSolveRequest sq;
                sq.request = rq;
                sq.request.paths = kMaxRiskPaths;
                sq.solveFor = kind == RiskPlanKind::Growth ? RiskSolveFor::Annual : RiskSolveFor::Monthly;
                EXPECT_TRUE(SolveRisk(sq).error);
            }
        }
    }
    // What the window allows, a million paths of 50 years, is held, the search's too.
    if (RiskMemoryLimit() == uint64_t{2} << 30) {
        RiskRequest rq;
        rq.plan.years = kMaxRiskYears;
        rq.paths = 1'000'000;
        EXPECT_FALSE(RiskMemoryFault(rq, true));
    }
}

}  // namespace
}  // namespace qv
