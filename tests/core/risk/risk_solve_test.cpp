/*
 * Tests SolveRisk, which searches for the monthly or annual amount that lets a requested share of
 * simulated paths succeed. Income and Growth build fixed-income and growth requests from text
 * amounts. SuccessesAt reruns RunRisk with one amount replaced, so each answer is checked from
 * outside the search: it must meet the rate, and one cent further must not. Other cases check the
 * thread count, the no-spread answer, the share shown, the messages when no amount qualifies, and
 * cancellation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>

#include "core/risk/risk.h"

namespace qv {
namespace {

Currency Cy(const char* text) {
    return Currency::Parse(text);
}

RiskRequest Income(const char* capital, int years, const char* mean, const char* stdev, int64_t paths) {
    RiskRequest rq;
    rq.plan.kind = RiskPlanKind::IncomeFixed;
    rq.plan.capital = Cy(capital);
    rq.plan.monthly = Cy("1000");
    rq.plan.years = years;
    rq.source.mean = Cy(mean);
    rq.source.stdev = Cy(stdev);
    rq.paths = paths;
    return rq;
}

RiskRequest Growth(const char* target, int years, const char* mean, const char* stdev, int64_t paths) {
    RiskRequest rq;
    rq.plan.kind = RiskPlanKind::Growth;
    rq.plan.annual = Cy("1000");
    rq.plan.years = years;
    rq.plan.target = Cy(target);
    rq.source.mean = Cy(mean);
    rq.source.stdev = Cy(stdev);
    rq.paths = paths;
    return rq;
}

// The solved input decides which amount is overwritten. Any run error fails the test, and the
// count of successful paths is returned.
int64_t SuccessesAt(RiskRequest rq, RiskSolveFor input, Currency value) {
    (input == RiskSolveFor::Monthly ? rq.plan.monthly : rq.plan.annual) = value;
    const RiskResult r = RunRisk(rq);
    EXPECT_FALSE(r.error) << *r.error;
    return r.successCount;
}

TEST(RiskSolve, TheAnswerMeetsTheRateAndTheNextCentDoesNot) {
    const struct {
        RiskRequest rq;
        RiskSolveFor input;
        double percent;
    } cases[] = {
        {Income("1000000", 30, "5", "12", 2000), RiskSolveFor::Monthly, 90},
        {Income("250000", 20, "4", "8", 1000), RiskSolveFor::Monthly, 75.5},
        {Growth("1000000", 25, "7", "15", 2000), RiskSolveFor::Annual, 90},
        {Growth("50000", 10, "3", "20", 1000), RiskSolveFor::Annual, 50},
    };
    for (const auto& c : cases) {
        RiskSolveRequest sq{c.rq, c.input, c.percent};
        sq.request.threads = 1;
        const RiskSolveResult one = SolveRisk(sq);
        ASSERT_FALSE(one.error) << *one.error;
        ASSERT_FALSE(one.noValue) << *one.noValue;
        // This is the least success count that meets the rate: 90 % of 2000 paths needs 1800, and
        // 75.5 % of 1000 needs 755.
        const int64_t need =
            static_cast<int64_t>(std::ceil(c.percent * static_cast<double>(c.rq.paths) / 100));
        const Currency cent = Cy("0.01");
        const bool monthly = c.input == RiskSolveFor::Monthly;
        EXPECT_GE(SuccessesAt(c.rq, c.input, one.value), need);
        // For income a cent more a month must fall short, and for growth a cent less a year must.
        // A larger withdrawal lowers success, while a larger saving raises it.
        EXPECT_LT(SuccessesAt(c.rq, c.input, monthly ? one.value + cent : one.value - cent), need);
        // The result returned with the answer must equal a fresh run at that amount.
        EXPECT_EQ(one.result.successCount, SuccessesAt(c.rq, c.input, one.value));
        EXPECT_GT(one.trials, 10);

        // The same answer on two threads: the same paths serve every trial.
        sq.request.threads = 2;
        const RiskSolveResult two = SolveRisk(sq);
        EXPECT_EQ(two.value, one.value);
        EXPECT_EQ(two.result.percentiles, one.result.percentiles);
    }
}

TEST(RiskSolve, WithoutSpreadItIsThePlannersOwnAnswer) {
    // 25 years at 7 % to 1,000,000 from nothing: 14,776.19 a year, and 14,776.18 falls short.
    RiskSolveRequest sq{Growth("1000000", 25, "7", "0", 10), RiskSolveFor::Annual, 100};
    const RiskSolveResult r = SolveRisk(sq);
    ASSERT_FALSE(r.noValue);
    EXPECT_EQ(r.value, Cy("14776.19"));
}

TEST(RiskSolve, TheShareShownIsNeverBelowTheRateAskedFor) {
    const struct {
        RiskSolveRequest sq;
        const char* share;  // at the least count that meets the rate
    } cases[] = {
        {{Income("1000000", 30, "5", "12", 2000), RiskSolveFor::Monthly, 75.55}, "(75.55 %)"},
        {{Growth("1000000", 25, "7", "15", 10'000), RiskSolveFor::Annual, 99.99}, "(99.99 %)"},
    };
    for (const auto& c : cases) {
        const RiskSolveResult r = SolveRisk(c.sq);
        ASSERT_FALSE(r.error) << *r.error;
        ASSERT_FALSE(r.noValue) << *r.noValue;
        const std::string& v = r.result.verdict;
        // The share is read from the digits after " paths (" in the verdict. Even rounded to its
        // shown decimals, it must not fall below the rate asked for.
        const size_t open = v.find(" paths (");
        ASSERT_NE(open, std::string::npos) << v;
        EXPECT_GE(std::stod(v.substr(open + 8)), c.sq.successPercent) << v;
        // Subtracting 1e-9 keeps a product such as 75.55 × 2000 / 100 = 1511 from rounding up to
        // 1512 if floating point gives it as slightly more.
        const auto least = static_cast<int64_t>(
            std::ceil(c.sq.successPercent * static_cast<double>(c.sq.request.paths) / 100 - 1e-9));
        EXPECT_EQ(r.result.successCount, least) << v;
        EXPECT_NE(v.find(c.share), std::string::npos) << v;
    }
}

TEST(RiskSolve, SaysSoWhenNothingReachesTheRate) {
    // At -50 % a year with no spread, even 0.01 a month fails in every path, so the search reports
    // no value rather than an error.
    RiskSolveRequest shrinking{Income("1000", 50, "-50", "0", 10), RiskSolveFor::Monthly, 100};
    const RiskSolveResult a = SolveRisk(shrinking);
    ASSERT_TRUE(a.noValue);
    EXPECT_EQ(*a.noValue, "Not even 0.01 a month lasts 50 years in 100 % of the paths.");

    // The annual search stops at 100,000,000,000.00, and one year at 0 % cannot reach ten trillion
    // with that.
    RiskSolveRequest huge{Growth("10000000000000", 1, "0", "0", 10), RiskSolveFor::Annual, 90};
    const RiskSolveResult b = SolveRisk(huge);
    ASSERT_TRUE(b.noValue);
    EXPECT_EQ(
        *b.noValue,
        "No annual amount up to 100,000,000,000.00 reaches 10,000,000,000,000.00 in 90 % of the paths.");

    // Solving a growth plan for a monthly amount is an error, not a missing value.
    RiskSolveRequest wrong{Growth("1000", 1, "0", "0", 10), RiskSolveFor::Monthly, 90};
    EXPECT_TRUE(SolveRisk(wrong).error);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The cancel flag is set before the search starts. The result is marked cancelled and carries
// neither a no-value message nor an error.
TEST(RiskSolve, AGivenUpSearchSaysSoAndGivesNoAmount) {
    std::atomic<bool> cancel{true};
    RiskSolveRequest sq{Income("1000000", 30, "5", "12", 2000), RiskSolveFor::Monthly, 90};
    sq.request.cancel = &cancel;
    const RiskSolveResult r = SolveRisk(sq);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.noValue);
    EXPECT_FALSE(r.error);
}

}  // namespace
}  // namespace qv
