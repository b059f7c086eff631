#include "core/solve/solve_goals.h"

// The goals are designated initializers that leave the members they skip at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "core/base/format.h"
#include "core/base/sheet.h"
#include "core/growth/growth_description.h"
#include "core/growth/growth_projection.h"
#include "core/growth/growth_sheet.h"
#include "core/retirement/income_sheet.h"
#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/retirement_description.h"
#include "core/retirement/retirement_income.h"

namespace qv {

namespace {

constexpr int16_t kYearLimit = 50;

// The planner's final value as its "&Calculate" reaches it; nullopt where it refuses.
std::optional<Currency> GrowthValue(GrowthInputs in) {
    if (ToInt16(in.years) > kYearLimit) return std::nullopt;
    if (in.inflation <= Currency::Units(-100) || in.increase <= Currency::Units(-100)) return std::nullopt;
    return ProjectGrowth(in).totals.value;
}

std::optional<Currency> GrowthBeforeInflation(const AppState& s) {
    GrowthInputs in = GrowthInputsOf(s);
    in.inflation = Currency{};
    return GrowthValue(in);
}

std::optional<Currency> GrowthAfterInflation(const AppState& s) {
    return GrowthValue(GrowthInputsOf(s));
}

bool InflationSet(const AppState& s) {
    return Input(s, GrowthInput::Inflation) != Currency{};
}

// The rows of the fixed-amount table that pay the whole yearly amount.
std::optional<Currency> FullIncomeYears(const AppState& s) {
    const IncomeProjection p = ProjectFixedIncome(Input(s, IncomeInput::Capital), Input(s, IncomeInput::Rate),
                                                  Input(s, IncomeInput::Withdrawal));
    if (p.cannotWithdraw) return Currency{};
    const double yearly = 12 * (DivDbl(Input(s, IncomeInput::Withdrawal).ToDouble(), 100) * 100);
    int64_t full = 0;
    for (const IncomeRow& row : p.rows)
        if (CellToDouble(row.withdrawn) >= yearly) ++full;
    return Currency::Units(full);
}

std::optional<Currency> PlanValue(const AppState& s) {
    const int16_t years = ToInt16(Input(s, PlanInput::Years));
    if (years > kYearLimit) return std::nullopt;
    return ProjectPlan(
               {Input(s, PlanInput::Balance), Input(s, PlanInput::Salary), Input(s, PlanInput::Contribution),
                Input(s, PlanInput::Company), Input(s, PlanInput::Raise), Input(s, PlanInput::Return),
                Input(s, PlanInput::Inflation), years},
               PlanRulesOf(s))
        .totals.value;
}

const std::vector<SolvableInput> kGrowthInputs = {
    {"lump", SolveDirection::Smallest, "lump sum"},
    {"annual", SolveDirection::Smallest, "annual amount"},
    {"rate", SolveDirection::Smallest, "rate"},
    {"years", SolveDirection::Smallest, "term"},
    {"increase", SolveDirection::Smallest, "yearly increase"},
};

const SolveGoal& GrowthGoal() {
    static const SolveGoal g{.calculator = &GrowthDescription(),
                             .mode = kGrowthPlanning,
                             .name = "value",
                             .label = "Final value",
                             .result = "final value",
                             .targetOption = "target",
                             .inputs = kGrowthInputs,
                             .measure = &GrowthBeforeInflation};
    return g;
}

const SolveGoal& GrowthRealGoal() {
    static const SolveGoal g{.calculator = &GrowthDescription(),
                             .mode = kGrowthPlanning,
                             .name = "real value",
                             .label = "Final value in today's money",
                             .result = "final value in today's money",
                             .targetOption = "target",
                             .inputs = kGrowthInputs,
                             .measure = &GrowthAfterInflation,
                             .offered = &InflationSet};
    return g;
}

const SolveGoal& IncomeGoal() {
    static const SolveGoal g{.calculator = &IncomeDescription(),
                             .mode = kIncomeFixed,
                             .name = "full years",
                             .label = "Years of the full monthly amount",
                             .result = "years of the full yearly withdrawal",
                             .targetOption = "years",
                             .targetKind = InputKind::Years,
                             .inputs = {{"monthly", SolveDirection::Largest, "monthly amount"},
                                        {"capital", SolveDirection::Smallest, "capital"},
                                        {"rate", SolveDirection::Smallest, "rate"}},
                             .measure = &FullIncomeYears,
                             .modeName = "the Fixed Amount choice"};
    return g;
}

const SolveGoal& PlanGoal() {
    static const SolveGoal g{.calculator = &PlanDescription(),
                             .name = "value",
                             .label = "Final value",
                             .result = "final value",
                             .targetOption = "target",
                             .inputs = {{"contribution", SolveDirection::Smallest, "contribution rate"},
                                        {"years", SolveDirection::Smallest, "term"},
                                        {"balance", SolveDirection::Smallest, "balance"}},
                             .measure = &PlanValue};
    return g;
}

std::string Money(Currency value) {
    return Format(value, "####,,##0.00");
}

// Two decimals, or as many of the four as the rate has.
std::string Rate(Currency value) {
    std::string text = Format(value, "##0.00");
    if (value.Raw() % 100 != 0) {
        text = value.ToString();
        while (text.back() == '0') text.pop_back();
    }
    return text;
}

std::string Years(Currency value, const char* kind = "") {
    const int64_t n = value.Raw() / Currency::kScale;
    return std::to_string(n) + kind + (n == 1 ? " year" : " years");
}

Currency Slot(const AppState& s, const SolveGoal& goal, const char* option) {
    return s.InputValues[goal.calculator->InputNamed(option)->slot];
}

std::string GrowthSentence(const AppState& s, const SolveGoal& goal, const std::string& option,
                           const std::string& target) {
    const auto get = [&](const char* o) { return Slot(s, goal, o); };
    const std::string in = " in " + Years(get("years"));
    const std::string at = " at " + Rate(get("rate")) + " %";
    if (option == "lump")
        return "Invest a lump sum of " + Money(get("lump")) + " to reach " + target + in + at + ".";
    if (option == "annual")
        return "Invest " + Money(get("annual")) + " a year to reach " + target + in + at + ".";
    if (option == "rate") return "A rate of " + Rate(get("rate")) + " % reaches " + target + in + ".";
    if (option == "years") return "It takes " + Years(get("years")) + " to reach " + target + at + ".";
    return "Raise the annual amount by " + Rate(get("increase")) + " % a year to reach " + target + in + at +
           ".";
}

std::string IncomeSentence(const AppState& s, const SolveGoal& goal, const std::string& option,
                           Currency target) {
    const std::string monthly = Money(Slot(s, goal, "monthly"));
    const std::string capital = Money(Slot(s, goal, "capital"));
    const std::string rate = Rate(Slot(s, goal, "rate")) + " %";
    const std::string years = " for " + Years(target, " full");
    if (option == "monthly")
        return "Withdraw " + monthly + " a month" + years + " from " + capital + " at " + rate + ".";
    if (option == "capital")
        return "A capital of " + capital + " pays " + monthly + " a month" + years + " at " + rate + ".";
    return "A rate of " + rate + " pays " + monthly + " a month from " + capital + years + ".";
}

std::string PlanSentence(const AppState& s, const SolveGoal& goal, const std::string& option,
                         const std::string& target) {
    const std::string in = " in " + Years(Slot(s, goal, "years"));
    if (option == "contribution")
        return "Contribute " + Rate(Slot(s, goal, "contribution")) + " % of your salary to reach " + target +
               in + ".";
    if (option == "years") return "It takes " + Years(Slot(s, goal, "years")) + " to reach " + target + ".";
    return "Start from a balance of " + Money(Slot(s, goal, "balance")) + " to reach " + target + in + ".";
}

}  // namespace

std::string SolveFigure(InputKind kind, Currency value) {
    switch (kind) {
        case InputKind::Rate:
            return Rate(value) + " %";
        case InputKind::Years:
            return Years(value);
        case InputKind::Amount:
        case InputKind::Text:
            break;
    }
    return Money(value);
}

std::vector<const SolveGoal*> SolveGoalsOf(const CalculatorDescription& calculator) {
    if (&calculator == &GrowthDescription()) return {&GrowthGoal(), &GrowthRealGoal()};
    if (&calculator == &IncomeDescription()) return {&IncomeGoal()};
    if (&calculator == &PlanDescription()) return {&PlanGoal()};
    return {};
}

const SolvableInput* SolvableNamed(const SolveGoal& goal, const std::string& option) {
    for (const SolvableInput& i : goal.inputs)
        if (i.option == option) return &i;
    return nullptr;
}

SolveResult SolveFor(AppState& s, const SolveGoal& goal, const SolvableInput& input, Currency target) {
    SolveRequest r;
    r.input = goal.calculator->InputNamed(input.option);
    r.direction = input.direction;
    r.target = target;
    r.measure = goal.measure;
    return Solve(s, r);
}

std::string SolvedSentence(const AppState& s, const SolveGoal& goal, const SolvableInput& input,
                           Currency target) {
    if (goal.targetKind == InputKind::Years) return IncomeSentence(s, goal, input.option, target);
    std::string t = Money(target);
    if (goal.offered)
        t += " in today's money";
    else if (goal.calculator == &GrowthDescription() && InflationSet(s))
        t += " before inflation";
    if (goal.calculator == &GrowthDescription()) return GrowthSentence(s, goal, input.option, t);
    return PlanSentence(s, goal, input.option, t);
}

std::string SolveRefusal(const SolveGoal& goal, const SolvableInput& input, const SolveResult& r,
                         Currency target) {
    const InputRow& row = *goal.calculator->InputNamed(input.option);
    const auto figure = [&row](Currency v) { return SolveFigure(row.kind, v); };
    const auto result = [&goal](Currency v) { return SolveFigure(goal.targetKind, v); };
    const std::string wanted = goal.targetKind == InputKind::Years ? Years(target, " full") : Money(target);
    const InputGrid grid = GridOf(row);
    switch (r.status) {
        case SolveStatus::Unreachable:
            return "No " + input.noun + " from " + figure(grid.low) + " to " + figure(grid.high) +
                   " reaches " + wanted + ": at " + figure(r.at) + " the " + goal.result + " is " +
                   result(r.result) + ".";
        case SolveStatus::NotMonotonic:
            return "The " + goal.result + " does not move one way with the " + input.noun + ": " +
                   figure(r.at) + " gives " + result(r.result) + " but " + figure(r.otherAt) + " gives " +
                   result(r.otherResult) + ", so there is no single answer.";
        case SolveStatus::Fails:
            return "The calculation fails at a " + input.noun + " of " + figure(r.at) +
                   " (its figures overflow), before any reaches " + wanted + ".";
        case SolveStatus::Found:
            break;
    }
    return {};
}

}  // namespace qv
