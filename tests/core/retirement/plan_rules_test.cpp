#include "core/retirement/plan_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_report.h"
#include "core/retirement/plan401k_sheet.h"
#include "support/retirement_test_util.h"

namespace qv {
namespace {

using test::Cur;

PlanRules Rules(const PlanRuleTexts& texts) {
    for (const auto& [option, text] : texts) EXPECT_EQ(PlanRuleError(option, text), "") << option;
    return ReadPlanRules(texts);
}

// One plan year, every figure worked by hand (see each case's comment).
TEST(PlanRules, OnePlanYear) {
    struct Case {
        const char* why;
        PlanRuleTexts rules;
        int year;
        const char *pay, *contribution, *company;
        const char *counted, *employee, *employer;
        unsigned bound;
    };
    const Case cases[] = {
        // 30 % of 300,000 is 90,000: 402(g) of 2026 holds it to 24,500; 4 % flat of 300,000.
        {"30 % of 300,000",
         {{"limits", "2026"}},
         1,
         "300000",
         "30",
         "4",
         "300000",
         "24500",
         "12000",
         kBoundDeferral},
        // 400,000 counts as 350,000 in 2025: 30 % is 105,000, held to 23,500; 4 % of 350,000.
        {"pay above 401(a)(17)",
         {{"limits", "2025"}},
         1,
         "400000",
         "30",
         "4",
         "350000",
         "23500",
         "14000",
         kBoundCompensation | kBoundDeferral},
        // Year 2 of 2025 is 2026, from the table: 360,000 and 24,500; 4 % of 360,000.
        {"second year from the table",
         {{"limits", "2025"}},
         2,
         "400000",
         "30",
         "4",
         "360000",
         "24500",
         "14400",
         kBoundCompensation | kBoundDeferral},
        // Year 3 of 2026 is 2028: 24,500 × 1.025² = 25,740.31 → 25,500; 360,000 × 1.025² = 378,225 → 375,000.
        {"indexed year",
         {{"limits", "2026"}},
         3,
         "400000",
         "30",
         "4",
         "375000",
         "25500",
         "15000",
         kBoundCompensation | kBoundDeferral},
        // basic: 6 % of 100,000 deferred gets 100 % of 3 % and 50 % of 2 %: 3,000 + 1,000.
        {"basic at 6 %", {{"match", "basic"}}, 1, "100000", "6", "0", "100000", "6000", "4000", 0},
        // 2 % deferred lies in the first tier: matched in full.
        {"basic at 2 %", {{"match", "basic"}}, 1, "100000", "2", "0", "100000", "2000", "2000", 0},
        {"tiers as written", {{"match", "100:3,50:2"}}, 1, "100000", "6", "9", "100000", "6000", "4000", 0},
        {"enhanced at 6 %", {{"match", "enhanced"}}, 1, "100000", "6", "0", "100000", "6000", "4000", 0},
        // qaca: 100 % of 1 % and 50 % of the next 5 %: 1,000 + 2,500; at 3 %: 1,000 + 1,000.
        {"qaca at 6 %", {{"match", "qaca"}}, 1, "100000", "6", "0", "100000", "6000", "3500", 0},
        {"qaca at 3 %", {{"match", "qaca"}}, 1, "100000", "3", "0", "100000", "3000", "2000", 0},
        // The cap holds the match of 4,000 to 2.5 % of pay.
        {"match cap",
         {{"match", "basic"}, {"match-cap", "2.5"}},
         1,
         "100000",
         "6",
         "0",
         "100000",
         "6000",
         "2500",
         0},
        {"cap on the flat rate", {{"match-cap", "3"}}, 1, "100000", "6", "4", "100000", "6000", "3000", 0},
        // The match follows the deferral without catch-up: 24,500 of 360,000 is 6.8 %, so both
        // tiers are full: 10,800 + 3,600. Age 55: 402(g) plus 8,000 holds 36,000 to 32,500.
        {"match with catch-up",
         {{"match", "basic"}, {"age", "55"}},
         1,
         "400000",
         "10",
         "0",
         "360000",
         "32500",
         "14400",
         kBoundCompensation | kBoundDeferral},
        // 415(c): 24,000 + 56,000 = 80,000 against 72,000: the employer's part loses 8,000.
        {"415(c) cuts the employer",
         {{"limits", "2026"}},
         1,
         "80000",
         "30",
         "70",
         "80000",
         "24000",
         "48000",
         kBoundAdditions},
        // 415(c) leaves catch-up out: (32,500 - 8,000) + 50,000 = 74,500, 2,500 over 72,000.
        {"415(c) without catch-up",
         {{"age", "55"}},
         1,
         "100000",
         "40",
         "50",
         "100000",
         "32500",
         "47500",
         kBoundDeferral | kBoundAdditions},
        // 100 % of pay is the other bound of 415(c): 20,000 + 24,000 against 40,000.
        {"415(c) at pay",
         {{"limits", "2026"}},
         1,
         "40000",
         "50",
         "60",
         "40000",
         "20000",
         "20000",
         kBoundAdditions},
        // Without limits nothing caps: 90,000 and 12,000 (the match formula alone changes nothing).
        {"no limits", {{"match", "flat"}}, 1, "300000", "30", "4", "300000", "90000", "12000", 0},
        // Cents are rounded half to even: 3 % of 50,000.50 is 1,500.015.
        {"cents", {{"match", "flat"}}, 1, "50000.50", "3", "0", "50000.50", "1500.02", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const PlanYear y =
            PlanYearOf(Rules(c.rules), c.year, Cur(c.pay), Cur(c.contribution), Cur(c.company));
        EXPECT_EQ(y.countedPay, Cur(c.counted));
        EXPECT_EQ(y.employee, Cur(c.employee));
        EXPECT_EQ(y.employer, Cur(c.employer));
        EXPECT_EQ(y.bound, c.bound);
    }
}

TEST(PlanRules, LimitsIndexedFromTheLastYearRoundDownToTheirSteps) {
    struct Case {
        int year;
        const char* growth;
        int64_t deferral, catchUp50, catchUp60, additions, compensation;
    };
    const Case cases[] = {
        {2025, "2.5", 23500, 7500, 11250, 70000, 350000},
        {2026, "2.5", 24500, 8000, 11250, 72000, 360000},
        // × 1.025: 25,112.50, 8,200, 11,531.25, 73,800, 369,000.
        {2027, "2.5", 25000, 8000, 11500, 73000, 365000},
        // × 1.050625: 25,740.31, 8,405, 11,819.53, 75,645, 378,225.
        {2028, "2.5", 25500, 8000, 11500, 75000, 375000},
        // × 1.10381289: 27,043.42, 8,830.50, 12,417.90, 79,474.53, 397,372.64.
        {2030, "2.5", 27000, 8500, 12000, 79000, 395000},
        // × 1.28008454: 31,362.07, 10,240.68, 14,400.95, 92,166.09, 460,830.43.
        {2036, "2.5", 31000, 10000, 14000, 92000, 460000},
        // No growth keeps the last year's, rounded down to the step like any later year's.
        {2040, "0", 24500, 8000, 11000, 72000, 360000},
        // A growth landing on a step keeps the step.
        {2027, "100", 49000, 16000, 22500, 144000, 720000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " at " + c.growth);
        const PlanLimits l = LimitsOf(c.year, Cur(c.growth));
        EXPECT_EQ(l.deferral, Currency::Units(c.deferral));
        EXPECT_EQ(l.catchUp50, Currency::Units(c.catchUp50));
        EXPECT_EQ(l.catchUp60, Currency::Units(c.catchUp60));
        EXPECT_EQ(l.additions, Currency::Units(c.additions));
        EXPECT_EQ(l.compensation, Currency::Units(c.compensation));
    }
}

// Age 49 in year 1: catch-up from year 2 (50), the higher one in years 12 to 15 (60 to 63), the
// usual one again in year 16 (64). No growth: every later year has the 2026 figures rounded
// down to their steps (the 11,250 of 60 to 63 becomes 11,000).
TEST(PlanRules, CatchUpFollowsTheAgeOfEachYear) {
    const PlanRules rules = Rules({{"age", "49"}, {"limit-growth", "0"}});
    ASSERT_EQ(rules.limitsYear, 2026);  // an age alone takes the latest limits
    const PlanInputs in{Cur("0"), Cur("1000000"), Cur("30"), Cur("0"), Cur("0"), Cur("0"), Cur("0"), 16};
    const PlanProjection p = ProjectPlan(in, rules);
    ASSERT_EQ(p.rows.size(), 16u);
    const struct {
        int year;
        const char* employee;
    } expected[] = {{1, "24500"}, {2, "32500"}, {11, "32500"}, {12, "35500"}, {15, "35500"}, {16, "32500"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.year);
        EXPECT_EQ(p.rows[static_cast<size_t>(e.year - 1)].parts.employee, Cur(e.employee));
    }
    // Without an age no year has catch-up.
    const PlanProjection none = ProjectPlan(in, Rules({{"limits", "2026"}, {"limit-growth", "0"}}));
    for (const PlanRow& row : none.rows) EXPECT_EQ(row.parts.employee, Cur("24500")) << row.year;
}

TEST(PlanRules, EveryProductIsCheckedAndTheLimitsHeldInRange) {
    PlanRules flat;
    flat.match = "flat";
    PlanRules tiers = ReadPlanRules({{"match", "1000:100"}});
    PlanRules capped = ReadPlanRules({{"match-cap", "100"}});
    const Currency trillion = Currency::Units(1'000'000'000'000);
    for (const PlanRules& r : {flat, tiers, capped})
        EXPECT_THROW(PlanYearOf(r, 1, trillion, Currency::Units(100000), Currency{}), RuntimeError);
    // The company's rate counts where no tiers replace it.
    for (const PlanRules& r : {flat, capped})
        EXPECT_THROW(PlanYearOf(r, 1, trillion, Currency{}, Currency::Units(100000)), RuntimeError);
    // No pay, or less, gives a tiered match of nothing.
    for (const int64_t pay : {0, -1000})
        EXPECT_EQ(PlanYearOf(ReadPlanRules({{"match", "basic"}}), 1, Currency::Units(pay), Currency::Units(5),
                             Currency{})
                      .employer,
                  Currency{});
    // Limits grown 100 % a year for 49 years leave the range of money: they no longer bind.
    const PlanLimits far = LimitsOf(LatestLimitsYear() + 49, Currency::Units(100));
    EXPECT_GT(far.deferral, Currency::Units(1'000'000'000'000));
    EXPECT_GT(far.compensation, Currency::Units(1'000'000'000'000));
    PlanRules limits = ReadPlanRules({{"limits", "2026"}, {"limit-growth", "100"}, {"age", "55"}});
    const PlanYear y =
        PlanYearOf(limits, 50, Currency::Units(1'000'000), Currency::Units(10), Currency::Units(5));
    EXPECT_EQ(y.employee, Currency::Units(100'000));
    EXPECT_EQ(y.employer, Currency::Units(50'000));
    EXPECT_EQ(y.bound, 0u);
}

TEST(PlanRules, BadTextsAreNamed) {
    const struct {
        const char *option, *text, *says;
    } cases[] = {
        {"match", "100:3,50", "wants tiers"},
        {"match", "100:3;50:2", "wants tiers"},
        {"match", "gold", "wants tiers"},
        {"match", "100:0", "wants tiers"},
        {"match", "100:60,50:41", "more than 100 % of pay"},
        {"match-cap", "101", "from 0 to 100"},
        {"match-cap", "-1", "from 0 to 100"},
        {"age", "121", "from 0 to 120"},
        {"age", "-1", "from 0 to 120"},
        {"age", "45.5", "from 0 to 120"},
        {"limits", "2024", "2025 or 2026"},
        {"limit-growth", "x", "yearly growth"},
        {"match", "", "needs a value"},
        {"match-cap", "", "needs a value"},
        {"age", "", "needs a value"},
        {"limits", "", "needs a value"},
        {"limit-growth", "", "needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text);
        EXPECT_NE(PlanRuleError(c.option, c.text).find(c.says), std::string::npos)
            << PlanRuleError(c.option, c.text);
    }
    for (const auto& [option, text] :
         std::vector<std::pair<const char*, const char*>>{{"match", "flat"},
                                                          {"match", "100:60,50:40"},
                                                          {"age", "0"},
                                                          {"age", "120"},
                                                          {"limits", "2025"},
                                                          {"match-cap", "0"},
                                                          {"limit-growth", "2.5%"}})
        EXPECT_EQ(PlanRuleError(option, text), "") << option << " " << text;
}

// The year step is the old one around the new contribution, in every year, year 1 included.
// Year 1 by hand: 400,000 counts as 360,000; 10 % is 36,000, held to 24,500 + 8,000 = 32,500;
// the basic match on 24,500 (6.8 %) is 10,800 + 3,600 = 14,400; contribution 46,900; interest on
// 10,000 + 46,900 at the single 0.1 is 5,690.0001; value 62,590.0001.
TEST(PlanRules, ProjectionUnderRules) {
    const PlanInputs in{Cur("10000"), Cur("400000"), Cur("10"), Cur("4"), Cur("4"), Cur("10"), Cur("0"), 3};
    const PlanProjection p = ProjectPlan(in, Rules({{"match", "basic"}, {"age", "58"}}));
    ASSERT_TRUE(p.rules);
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(std::get<Currency>(p.rows[0].contributions), Cur("46900"));
    EXPECT_EQ(p.rows[0].interest, Cur("5690.0001"));
    EXPECT_EQ(p.rows[0].value, Cur("62590.0001"));
    // Year 2 (2027, age 59): 416,000 counts as 365,000; 36,500 held to 25,000 + 8,000; match
    // 10,950 + 3,650. Year 3 (2028, age 60): 375,000; 37,500 held to 25,500 + 11,500; 11,250 + 3,750.
    EXPECT_EQ(p.rows[1].salary, Cur("416000"));
    EXPECT_EQ(std::get<Currency>(p.rows[1].contributions), Cur("47600"));
    EXPECT_EQ(std::get<Currency>(p.rows[2].contributions), Cur("52000"));
    EXPECT_EQ(p.totals.employee, Cur("102500"));
    EXPECT_EQ(p.totals.employer, Cur("44000"));
    EXPECT_EQ(p.totals.invested, Cur("156500"));
    EXPECT_EQ(PlanFinalValue(in, Rules({{"match", "basic"}, {"age", "58"}})), p.totals.value);
    EXPECT_EQ(PlanLimitNote(p),
              "From year 1 the 360,000.00 compensation limit caps the pay that counts. From year 1 the "
              "32,500.00 deferral limit caps the employee's part.");
    EXPECT_EQ(PlanRulesLine(Rules({{"match", "basic"}, {"age", "58"}})),
              "Plan rules: basic 100:3,50:2; IRS limits 2026 +2.50%/yr; age 58");
}

TEST(PlanRules, NoRuleKeepsTheOldProjection) {
    const PlanInputs in{Cur("10000"), Cur("50000"), Cur("5"), Cur("4"), Cur("4"), Cur("10"), Cur("3"), 25};
    const PlanProjection old = ProjectPlan(in);
    const PlanProjection none = ProjectPlan(in, ReadPlanRules({}));
    EXPECT_FALSE(none.rules);
    ASSERT_EQ(old.rows.size(), none.rows.size());
    for (size_t i = 0; i < old.rows.size(); ++i) {
        EXPECT_EQ(old.rows[i].contributions, none.rows[i].contributions);
        EXPECT_EQ(old.rows[i].value, none.rows[i].value);
    }
    EXPECT_EQ(PlanFinalValue(in, {}), old.totals.value);
}

TEST(PlanRules, NoteSaysWhenALimitBinds) {
    // 20,000 a year rising 4 % meets the deferral limit (no growth: 24,500) in year 7
    // (20,000 × 1.04⁶ = 25,306.38) and stays there.
    const PlanInputs in{Cur("0"), Cur("200000"), Cur("10"), Cur("0"), Cur("4"), Cur("5"), Cur("0"), 10};
    const PlanProjection p = ProjectPlan(in, Rules({{"limits", "2026"}, {"limit-growth", "0"}}));
    EXPECT_EQ(PlanLimitNote(p), "From year 7 the 24,500.00 deferral limit caps the employee's part.");
    // Falling pay: 30,000 and 27,000 are held, 24,300 in year 3 is not.
    const PlanInputs falling{Cur("0"), Cur("300000"), Cur("10"), Cur("0"), Cur("-10"), Cur("5"), Cur("0"), 6};
    EXPECT_EQ(PlanLimitNote(ProjectPlan(falling, Rules({{"limits", "2026"}, {"limit-growth", "0"}}))),
              "In years 1 to 2 the 24,500.00 deferral limit caps the employee's part.");
}

}  // namespace
}  // namespace qv
