#include "core/solve/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/base/calc_outcome.h"
#include "core/base/cell.h"
#include "core/calculators/registry.h"
#include "core/solve/solve_goals.h"

namespace qv {
namespace {

using Inputs = std::map<std::string, std::string>;

const SolveGoal& GoalOf(const std::string& calculator, bool real = false) {
    const auto goals = SolveGoalsOf(*FindCalculator(calculator));
    return *goals.at(real ? 1 : 0);
}

AppState StateOf(const SolveGoal& goal, const Inputs& inputs) {
    AppState s;
    s.AppMode = goal.mode;
    s.CurrencySymbol = "$";
    goal.calculator->createTables(s);
    for (const auto& [option, value] : inputs)
        s.InputValues[goal.calculator->InputNamed(option)->slot] = Currency::Parse(value);
    return s;
}

Currency MeasureAt(AppState s, const SolveGoal& goal, const std::string& option, Currency value) {
    s.InputValues[goal.calculator->InputNamed(option)->slot] = value;
    return *GoalFigure(goal, s);
}

// The calculator's own table at the answer: the value of its totals row, or for the income
// the rows paying the whole yearly amount.
Currency TableAt(AppState s, const SolveGoal& goal, const std::string& option, Currency value) {
    s.InputValues[goal.calculator->InputNamed(option)->slot] = value;
    CalcRun run;
    run.caption = goal.calculator->caption(goal.mode);
    const CalcOutcome out = goal.calculator->calculate(s, run);
    EXPECT_FALSE(out.message) << out.message->text;
    if (goal.targetKind != InputKind::Years) return std::get<Currency>(out.results.totals->back());
    int64_t full = 0;
    const double monthly = s.InputValues[goal.calculator->InputNamed("monthly")->slot].ToDouble();
    for (const auto& row : out.results.rows)
        if (CellToDouble(row[2]) >= 12 * monthly) ++full;
    return Currency::Units(full);
}

struct Case {
    const char* calculator;
    bool real;
    const char* option;
    const char* target;
    Inputs inputs;
};

const Inputs kGrowth{{"lump", "10000"}, {"annual", "10000"}, {"rate", "7"},
                     {"years", "25"},   {"increase", "2"},   {"inflation", "0"}};
const Inputs kGrowthInflation{{"lump", "10000"}, {"annual", "10000"}, {"rate", "7"},
                              {"years", "25"},   {"increase", "2"},   {"inflation", "3"}};
const Inputs kIncome{{"capital", "1000000"}, {"rate", "5"}, {"monthly", "5000"}};
const Inputs kPlan{{"balance", "10000"}, {"salary", "50000"}, {"contribution", "5"}, {"company", "4"},
                   {"raise", "4"},       {"return", "10"},    {"inflation", "0"},    {"years", "25"}};

class EveryInput : public ::testing::TestWithParam<Case> {};

// The answer meets the target, and the next value on the input's grid, towards the side that
// makes the target harder, does not; the calculator's own table agrees with the measure.
TEST_P(EveryInput, AnswerMeetsTheTargetAndTheNextGridValueDoesNot) {
    const Case& c = GetParam();
    const SolveGoal& goal = GoalOf(c.calculator, c.real);
    const SolvableInput& input = *SolvableNamed(goal, c.option);
    AppState s = StateOf(goal, c.inputs);
    const Currency before = s.InputValues[goal.calculator->InputNamed(c.option)->slot];
    const Currency target = Currency::Parse(c.target);

    const SolveResult r = SolveFor(s, goal, input, target);
    ASSERT_EQ(r.status, SolveStatus::Found) << SolveRefusal(goal, input, r, target);
    EXPECT_EQ(s.InputValues[goal.calculator->InputNamed(c.option)->slot], before)
        << "the record is left as it was";

    const InputGrid grid = GridOf(*goal.calculator->InputNamed(c.option));
    const Currency next =
        input.direction == SolveDirection::Smallest ? r.value - grid.step : r.value + grid.step;
    EXPECT_EQ(MeasureAt(s, goal, c.option, r.value), r.achieved);
    EXPECT_GE(r.achieved, target);
    ASSERT_TRUE(r.beyond);
    EXPECT_EQ(*r.beyond, next);
    EXPECT_LT(MeasureAt(s, goal, c.option, next), target) << "at " << next.ToString();
    EXPECT_EQ(r.value.Raw() % grid.step.Raw(), grid.low.Raw() % grid.step.Raw()) << "on the grid";
    // Before inflation the planner's table shows other figures than the goal's.
    if (c.real || goal.calculator->name != "growth" || c.inputs.at("inflation") == "0") {
        EXPECT_EQ(TableAt(s, goal, c.option, r.value), r.achieved);
    }
    // A start far from the answer finds the same answer.
    s.InputValues[goal.calculator->InputNamed(c.option)->slot] = grid.high;
    const SolveResult far = SolveFor(s, goal, input, target);
    EXPECT_EQ(far.value, r.value) << SolveRefusal(goal, input, far, target);
}

INSTANTIATE_TEST_SUITE_P(Solve, EveryInput,
                         ::testing::Values(Case{"growth", false, "lump", "1000000", kGrowth},
                                           Case{"growth", false, "annual", "1000000", kGrowth},
                                           Case{"growth", false, "rate", "1000000", kGrowth},
                                           Case{"growth", false, "years", "1000000", kGrowth},
                                           Case{"growth", false, "increase", "1000000", kGrowth},
                                           Case{"growth", false, "annual", "1000000", kGrowthInflation},
                                           Case{"growth", true, "lump", "1000000", kGrowthInflation},
                                           Case{"growth", true, "annual", "1000000", kGrowthInflation},
                                           Case{"growth", true, "rate", "1000000", kGrowthInflation},
                                           Case{"growth", true, "years", "500000", kGrowthInflation},
                                           Case{"growth", true, "increase", "500000", kGrowthInflation},
                                           Case{"income", false, "monthly", "30", kIncome},
                                           Case{"income", false, "monthly", "12", kIncome},
                                           Case{"income", false, "capital", "30", kIncome},
                                           Case{"income", false, "rate", "30", kIncome},
                                           Case{"401k", false, "contribution", "1000000", kPlan},
                                           Case{"401k", false, "years", "1000000", kPlan},
                                           Case{"401k", false, "balance", "1000000", kPlan}));

// Figures worked by hand from the closed forms, then pinned to the cent the search gives.
TEST(SolveSpotCases, TwentyFiveYearsAtSevenPercentToAMillionFromNothing) {
    const SolveGoal& goal = GoalOf("growth");
    AppState s = StateOf(goal, {{"lump", "0"}, {"rate", "7"}, {"years", "25"}});
    const SolveResult r = SolveFor(s, goal, *SolvableNamed(goal, "annual"), Currency::Units(1000000));
    ASSERT_EQ(r.status, SolveStatus::Found);
    // Invested at the start of each year: A x 1.07 x (1.07^25 - 1) / 0.07 = 1,000,000.
    const double byHand = 1e6 / (1.07 * (std::pow(1.07, 25) - 1) / 0.07);
    EXPECT_NEAR(r.value.ToDouble(), byHand, 0.01);
    EXPECT_EQ(r.value, Currency::Parse("14776.19"));
    s.InputValues[goal.calculator->InputNamed("annual")->slot] = r.value;
    EXPECT_EQ(SolvedSentence(s, goal, *SolvableNamed(goal, "annual"), Currency::Units(1000000)),
              "Invest 14,776.19 a year to reach 1,000,000.00 in 25 years at 7.00 %.");
}

TEST(SolveSpotCases, ThirtyYearsOfMonthlyIncomeFromAMillionAtFivePercent) {
    const SolveGoal& goal = GoalOf("income");
    AppState s = StateOf(goal, {{"capital", "1000000"}, {"rate", "5"}});
    const SolveResult r = SolveFor(s, goal, *SolvableNamed(goal, "monthly"), Currency::Units(30));
    ASSERT_EQ(r.status, SolveStatus::Found);
    // 360 month-end payments at the monthly rate the table uses, 0.0041 (5 % a year):
    // P = 1,000,000 x i / (1 - (1 + i)^-360) = 5,319.55; the table's cents and its last-year
    // rule land a few cents lower.
    const double i = 0.0041;
    EXPECT_NEAR(r.value.ToDouble(), 1e6 * i / (1 - std::pow(1 + i, -360)), 0.5);
    EXPECT_EQ(r.value, Currency::Parse("5319.40"));
    EXPECT_EQ(r.achieved, Currency::Units(30));
    EXPECT_EQ(*r.beyondAchieved, Currency::Units(29));
}

TEST(SolveRefusals, NoValueWithinTheLimitsNamesTheLimit) {
    const SolveGoal& goal = GoalOf("growth");
    struct {
        const char* option;
        Inputs inputs;
        const char* target;
        const char* message;
    } cases[] = {
        {"rate",
         {{"annual", "1"}, {"years", "5"}},
         "1000000",
         "No rate from 0.00 % to 100.00 % reaches 1,000,000.00: at 100.00 % the final value is 62.00."},
        {"annual",
         {{"rate", "0"}, {"years", "1"}},
         "200000000000",
         "No annual amount from 0.00 to 100,000,000,000.00 reaches 200,000,000,000.00: at 100,000,000,000.00 "
         "the "
         "final value is 100,000,000,000.00."},
        {"years",
         {{"annual", "1000"}, {"rate", "0"}},
         "60000",
         "No term from 1 year to 50 years reaches 60,000.00: at 50 years the final value is 50,000.00."},
    };
    for (const auto& c : cases) {
        AppState s = StateOf(goal, c.inputs);
        const SolvableInput& input = *SolvableNamed(goal, c.option);
        const SolveResult r = SolveFor(s, goal, input, Currency::Parse(c.target));
        EXPECT_EQ(r.status, SolveStatus::Unreachable) << c.option;
        EXPECT_EQ(SolveRefusal(goal, input, r, Currency::Parse(c.target)), c.message);
    }
}

// An annual amount that halves each year while inflation takes 10 %: the value rises for three
// years, then falls. A target between is met at 3 years and missed at 4; no single answer.
TEST(SolveRefusals, ResultThatRisesThenFallsIsNotMonotonic) {
    const SolveGoal& goal = GoalOf("growth", true);
    AppState s =
        StateOf(goal, {{"annual", "10000"}, {"increase", "-50"}, {"inflation", "10"}, {"years", "1"}});
    const SolvableInput& input = *SolvableNamed(goal, "years");
    const SolveResult r = SolveFor(s, goal, input, Currency::Units(13500));
    EXPECT_EQ(r.status, SolveStatus::NotMonotonic);
    EXPECT_EQ(SolveRefusal(goal, input, r, Currency::Units(13500)),
              "The final value in today's money does not move one way with the term: 3 years gives 13,590.00 "
              "but 4 years gives 13,356.00, so there is no single answer.");
}

// A lump sum doubled fifty times leaves the Currency range beyond 0.81: a target above what 0.81
// reaches is refused at the value where the arithmetic fails.
TEST(SolveRefusals, FiguresThatOverflowAreAFailureNotAnAnswer) {
    const SolveGoal& goal = GoalOf("growth");
    AppState s = StateOf(goal, {{"rate", "100"}, {"years", "50"}});
    const SolvableInput& input = *SolvableNamed(goal, "lump");
    const Currency target = Currency::Parse("920000000000000");
    const SolveResult r = SolveFor(s, goal, input, target);
    EXPECT_EQ(r.status, SolveStatus::Fails);
    EXPECT_EQ(SolveRefusal(goal, input, r, target),
              "The calculation fails at a lump sum of 0.82 (its figures overflow), before any reaches "
              "920,000,000,000,000.00.");
}

TEST(SolveGrid, EachKindOfInputHasTheBoxsOwnSteps) {
    const CalculatorDescription& growth = *FindCalculator("growth");
    const InputGrid amount = GridOf(*growth.InputNamed("annual"));
    EXPECT_EQ(amount.step, Currency::Parse("0.01"));
    EXPECT_EQ(amount.low, Currency{});
    // A rate box shows hundredths of a percent.
    const InputGrid rate = GridOf(*growth.InputNamed("rate"));
    EXPECT_EQ(rate.step, Currency::Parse("0.01"));
    EXPECT_EQ(rate.low, Currency{});
    EXPECT_FALSE(rate.openLow);
    const InputGrid increase = GridOf(*growth.InputNamed("increase"));
    EXPECT_EQ(increase.low, Currency::Parse("-99.99"));
    EXPECT_TRUE(increase.openLow);
    EXPECT_EQ(GridOf(*FindCalculator("401k")->InputNamed("contribution")).step, Currency::Parse("0.01"));
    const InputGrid years = GridOf(*growth.InputNamed("years"));
    EXPECT_EQ(years.step, Currency::Units(1));
    EXPECT_EQ(years.low, Currency::Units(1));
    EXPECT_EQ(years.high, Currency::Units(50));
}

TEST(SolveGoals, OnlyThePlannerIncomeAnd401kAreSolvedAndTheirInputsAreInTheirDescriptions) {
    for (const CalculatorDescription* c : Calculators()) {
        const auto goals = SolveGoalsOf(*c);
        const bool solvable = c->name == "growth" || c->name == "income" || c->name == "401k";
        EXPECT_EQ(!goals.empty(), solvable) << c->name;
        for (const SolveGoal* g : goals)
            for (const SolvableInput& i : g->inputs) {
                const InputRow* row = c->InputNamed(i.option);
                ASSERT_NE(row, nullptr) << c->name << " " << i.option;
                EXPECT_TRUE(row->onlyMode < 0 || row->onlyMode == g->mode) << i.option;
            }
    }
}

}  // namespace
}  // namespace qv
