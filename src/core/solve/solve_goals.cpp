/*
 * Defines what each calculator can be solved for and how a solve runs and is reported. Each goal
 * pairs a calculator and mode with a figure read from the calculation's outcome, an optional
 * prepare step applied to a copy of the record, and an optional quick projection the search runs
 * instead of the whole calculation. SolveFor copies the record, prepares it, hands Solve a measure
 * built from those pieces, and, when the quick projection was used, checks the answer once more
 * against the whole calculation. The sentence builders then read the solved record's slots to say
 * the answer, the open-ended case or the refusal.
 */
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

// The final value in the totals row of the planner and of the 401(k): its grid's last column.
constexpr size_t kFinalValue = 3;

// Nullopt when the calculation gave a message or no totals row; a totals row shorter than four
// cells makes at() throw std::out_of_range, which Calculated does not catch.
std::optional<Currency> FinalValue(const CalcOutcome& out, const AppState&) {
    if (out.message || !out.results.totals) return std::nullopt;
    return CellToCurrency(out.results.totals->at(kFinalValue));
}

// Zeroing the inflation slot turns the planner's final value into the nominal one; it only ever
// touches the working copy made by GoalFigure or SolveFor.
void WithoutInflation(AppState& s) {
    s.InputValues[SlotIndex(GrowthInput::Inflation)] = Currency{};
}

// The rows of the fixed-amount table that pay the whole yearly amount; none where the amount
// is more than the capital.
std::optional<Currency> FullIncomeYears(const CalcOutcome& out, const AppState& s) {
    // The three inputs are read again here because a refused calculation leaves no rows to count.
    const Currency capital = Input(s, IncomeInput::Capital), rate = Input(s, IncomeInput::Rate),
                   monthly = Input(s, IncomeInput::Withdrawal);
    if (out.message) {
        // Only its refusal of the amount is a count; any other (an overflow) is a failure.
        if (ProjectFixedIncome(capital, rate, monthly).cannotWithdraw) return Currency{};
        return std::nullopt;
    }
    // The row's withdrawn cell (column 2) is compared with twelve times the monthly amount; with
    // 500 a month, a row withdrawing 6,000 or more counts and a shorter final row does not.
    const double yearly = 12 * (DivDbl(monthly.ToDouble(), 100) * 100);
    int64_t full = 0;
    for (const std::vector<Cell>& row : out.results.rows)
        if (CellToDouble(row.at(2)) >= yearly) ++full;
    // Returned as whole units so it compares directly with a target of type Years.
    return Currency::Units(full);
}

// The projection alone, without building the grid's texts, so each search trial costs less than a
// whole calculation.
std::optional<Currency> QuickGrowthValue(const AppState& s) {
    return ProjectGrowth(GrowthInputsOf(s)).totals.value;
}

// Builds three-cell rows (year, interest, withdrawn) so that FullIncomeYears counts them just as
// it counts the grid's rows.
std::optional<Currency> QuickFullIncomeYears(const AppState& s) {
    const IncomeProjection p = ProjectFixedIncome(Input(s, IncomeInput::Capital), Input(s, IncomeInput::Rate),
                                                  Input(s, IncomeInput::Withdrawal));
    if (p.cannotWithdraw) return Currency{};
    CalcOutcome rows;
    for (const IncomeRow& row : p.rows) rows.results.rows.push_back({row.year, row.interest, row.withdrawn});
    return FullIncomeYears(rows, s);
}

std::optional<Currency> QuickPlanValue(const AppState& s) {
    return ProjectPlan(PlanInputsOf(s), PlanRulesOf(s)).totals.value;
}

// Runs the projection again so that the note reflects the record as it stands after the
// calculation.
std::string PlanCapNote(const AppState& s) {
    return PlanLimitNote(ProjectPlan(PlanInputsOf(s), PlanRulesOf(s)));
}

// Shared by both growth goals; every input searches for its smallest value, counted from the
// grid's low end.
const std::vector<SolvableInput> kGrowthInputs = {
    {"lump", SolveDirection::Smallest, "lump sum"},
    {"annual", SolveDirection::Smallest, "annual amount"},
    {"rate", SolveDirection::Smallest, "rate"},
    {"years", SolveDirection::Smallest, "term"},
    {"increase", SolveDirection::Smallest, "yearly increase"},
};

// The prepare step strips inflation, so this goal's target is the nominal value, while the quick
// projection also runs on the prepared record.
const SolveGoal& GrowthGoal() {
    static const SolveGoal g{.calculator = &GrowthDescription(),
                             .mode = kGrowthPlanning,
                             .name = "value",
                             .label = "Final value, nominal (before inflation)",
                             .result = "final value",
                             .targetOption = "target",
                             .targetHelp =
                                 "the final value to reach, nominal: as the plan grows before any "
                                 "inflation adjustment (the plan with --inflation 0)",
                             .targetWords = " nominal",
                             .inputs = kGrowthInputs,
                             .prepare = &WithoutInflation,
                             .figure = &FinalValue,
                             .quick = &QuickGrowthValue};
    return g;
}

// Without a prepare step, the figure is the planner's value with the record's own inflation
// applied.
const SolveGoal& GrowthTodayGoal() {
    static const SolveGoal g{.calculator = &GrowthDescription(),
                             .mode = kGrowthPlanning,
                             .name = "value in today's money",
                             .label = "Final value in today's money (after inflation)",
                             .result = "final value in today's money",
                             .targetOption = "target-today",
                             .targetHelp =
                                 "the final value to reach in today's money: the table's value "
                                 "after the inflation adjustment",
                             .targetWords = " in today's money",
                             .inputs = kGrowthInputs,
                             .figure = &FinalValue,
                             .quick = &QuickGrowthValue};
    return g;
}

// Monthly is solved for its largest value, so the search counts from the top of its grid, where
// fewer years pass the full amount.
const SolveGoal& IncomeGoal() {
    static const SolveGoal g{.calculator = &IncomeDescription(),
                             .mode = kIncomeFixed,
                             .name = "full years",
                             .label = "Years of the full monthly amount",
                             .result = "years of the full yearly withdrawal",
                             .targetOption = "years",
                             .targetHelp = "years the table must show with the full yearly withdrawal",
                             .targetKind = InputKind::Years,
                             .inputs = {{"monthly", SolveDirection::Largest, "monthly amount"},
                                        {"capital", SolveDirection::Smallest, "capital"},
                                        {"rate", SolveDirection::Smallest, "rate"}},
                             .figure = &FullIncomeYears,
                             .quick = &QuickFullIncomeYears,
                             .modeName = "the Fixed Amount choice"};
    return g;
}

// The mode is left at its default of 0. capNote lets an unreachable target explain which plan rule
// capped the value.
const SolveGoal& PlanGoal() {
    static const SolveGoal g{.calculator = &PlanDescription(),
                             .name = "value",
                             .label = "Final value",
                             .result = "final value",
                             .targetOption = "target",
                             .targetHelp = "the final value to reach, as calc 401k shows it",
                             .inputs = {{"contribution", SolveDirection::Smallest, "contribution rate"},
                                        {"years", SolveDirection::Smallest, "term"},
                                        {"balance", SolveDirection::Smallest, "balance"}},
                             .figure = &FinalValue,
                             .quick = &QuickPlanValue,
                             .capNote = &PlanCapNote};
    return g;
}

std::string Money(Currency value) {
    return Format(value, "####,,##0.00");
}

// As the rate boxes show a rate.
std::string Rate(Currency value) {
    return Format(value, "##0.00");
}

// Integer division drops any fraction of a unit: a raw value worth 25.9 gives 25. The optional
// kind goes between the number and the noun, as in "3 full years".
std::string Years(Currency value, const char* kind = "") {
    const int64_t n = value.Raw() / Currency::kScale;
    return std::to_string(n) + kind + (n == 1 ? " year" : " years");
}

// The option must name an input of the goal's calculator, because the row InputNamed returns is
// dereferenced without a check.
Currency Slot(const AppState& s, const SolveGoal& goal, const char* option) {
    return s.InputValues[goal.calculator->InputNamed(option)->slot];
}

// Every input other than the solved one is read from the record, so it must already hold the
// answer in its slot.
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
    // Any option not matched above is taken as the yearly increase.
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
    // The fall-through case covers the rate option.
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

// The target as a sentence names it; which value it is only where inflation makes two.
std::string TargetText(const AppState& s, const SolveGoal& goal, Currency target) {
    // A count of years always reads as full years. An amount gets the goal's words only in the
    // growth planner with nonzero inflation, since only then do nominal and today's money differ.
    if (goal.targetKind == InputKind::Years) return Years(target, " full");
    const bool two =
        goal.calculator == &GrowthDescription() && Input(s, GrowthInput::Inflation) != Currency{};
    return Money(target) + (two ? goal.targetWords : "");
}

// The goal's figure after the calculation calc runs on the record as it stands.
std::optional<Currency> Calculated(const SolveGoal& goal, AppState& s, const CalcRun& run) {
    // A copy, so that the caller's run keeps its caption; the caption comes from the goal's mode.
    CalcRun trial = run;
    trial.caption = goal.calculator->caption(goal.mode);
    try {
        return goal.figure(goal.calculator->calculate(s, trial), s);
    } catch (const RuntimeError&) {
        // Only RuntimeError is turned into nullopt; the search then treats that trial as a
        // failure. Any other exception propagates.
        return std::nullopt;  // its figures overflow
    }
}

}  // namespace

// Amounts and text inputs share the money format.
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

// Compared by address against the descriptions' single instances. The growth planner lists its
// nominal goal before its today's-money goal.
std::vector<const SolveGoal*> SolveGoalsOf(const CalculatorDescription& calculator) {
    if (&calculator == &GrowthDescription()) return {&GrowthGoal(), &GrowthTodayGoal()};
    if (&calculator == &IncomeDescription()) return {&IncomeGoal()};
    if (&calculator == &PlanDescription()) return {&PlanGoal()};
    return {};
}

const SolvableInput* SolvableNamed(const SolveGoal& goal, const std::string& option) {
    for (const SolvableInput& i : goal.inputs)
        if (i.option == option) return &i;
    return nullptr;
}

std::optional<Currency> GoalFigure(const SolveGoal& goal, const AppState& s, const CalcRun& run) {
    // The copy keeps the prepare step from changing the caller's record.
    AppState work = s;
    if (goal.prepare) goal.prepare(work);
    return Calculated(goal, work, run);
}

SolveResult SolveFor(const AppState& s, const SolveGoal& goal, const SolvableInput& input, Currency target,
                     const CalcRun& run) {
    // Every trial is calculated on one copy of the record, as a window calculates again and again.
    AppState work = s;
    if (goal.prepare) goal.prepare(work);
    SolveRequest r;
    r.input = goal.calculator->InputNamed(input.option);
    r.direction = input.direction;
    r.target = target;
    r.measure = [&goal, &run](AppState& w) { return Calculated(goal, w, run); };
    // With a quick figure, one whole calculation runs first on the prepared copy, then every trial
    // uses only the projection.
    if (goal.quick) {
        // One whole calculation sets the record up as the trials read it (the 401(k)'s rules).
        Calculated(goal, work, run);
        r.measure = [&goal](AppState& w) { return goal.quick(w); };
    }
    SolveResult result = Solve(work, r);
    // The quick figure is checked against the whole calculation at the answer. Any difference, or
    // a whole calculation that fails, turns the answer into Fails at that value.
    if (goal.quick && (result.status == SolveStatus::Found || result.status == SolveStatus::Everywhere)) {
        // The answer's figure is the whole calculation's, as calc prints it.
        work.InputValues[r.input->slot] = result.value;
        const std::optional<Currency> whole = Calculated(goal, work, run);
        if (!whole || *whole != result.achieved) {
            result.status = SolveStatus::Fails;
            result.at = result.value;
        }
    }
    // The record is set to the last value tried and calculated once more, so that capNote reads
    // the record as that calculation left it; no cap is given if the calculation fails.
    if (result.status == SolveStatus::Unreachable && goal.capNote) {
        work.InputValues[r.input->slot] = result.at;
        if (Calculated(goal, work, run)) result.cap = goal.capNote(work);
    }
    return result;
}

std::string SolvedSentence(const AppState& s, const SolveGoal& goal, const SolvableInput& input,
                           Currency target) {
    // For goals counted in years, the raw target goes to the income sentence, which formats it
    // itself.
    if (goal.targetKind == InputKind::Years) return IncomeSentence(s, goal, input.option, target);
    const std::string t = TargetText(s, goal, target);
    if (goal.calculator == &GrowthDescription()) return GrowthSentence(s, goal, input.option, t);
    return PlanSentence(s, goal, input.option, t);
}

std::string EverywhereSentence(const AppState& s, const SolveGoal& goal, const SolvableInput& input,
                               const SolveResult& r, Currency target) {
    const InputRow& row = *goal.calculator->InputNamed(input.option);
    std::string where;
    if (goal.calculator == &GrowthDescription()) {
        // Only the growth planner names the term and rate, and it leaves out whichever one was
        // solved.
        if (input.option != "years") where += " in " + Years(Slot(s, goal, "years"));
        if (input.option != "rate") where += " at " + Rate(Slot(s, goal, "rate")) + " %";
    }
    const std::string wanted = TargetText(s, goal, target);
    // Smallest reads "from" and Largest reads "up to", because r.value is the open range's nearest
    // end.
    return "Any " + input.noun + (input.direction == SolveDirection::Smallest ? " from " : " up to ") +
           SolveFigure(row.kind, r.value) + " meets " + wanted + where + ".";
}

std::string SolveRefusal(const SolveGoal& goal, const SolvableInput& input, const SolveResult& r,
                         Currency target) {
    const InputRow& row = *goal.calculator->InputNamed(input.option);
    const auto figure = [&row](Currency v) { return SolveFigure(row.kind, v); };
    const auto result = [&goal](Currency v) { return SolveFigure(goal.targetKind, v); };
    // The target words are left out here, unlike in TargetText.
    const std::string wanted = goal.targetKind == InputKind::Years ? Years(target, " full") : Money(target);
    // The same grid the search walks, so the range in the message matches the values that were
    // tried.
    const InputGrid grid = GridOf(row);
    switch (r.status) {
        case SolveStatus::Unreachable:
            return "No " + input.noun + " from " + figure(grid.low) + " to " + figure(grid.high) +
                   " reaches " + wanted + ": at " + figure(r.at) + " the " + goal.result + " is " +
                   result(r.result) + "." + (r.cap.empty() ? "" : " " + r.cap);
        case SolveStatus::NotMonotonic:
            return "The " + goal.result + " does not move one way with the " + input.noun + ": " +
                   figure(r.at) + " gives " + result(r.result) + " but " + figure(r.otherAt) + " gives " +
                   result(r.otherResult) + ", so there is no single answer.";
        case SolveStatus::Fails:
            return "The calculation fails at a " + input.noun + " of " + figure(r.at) +
                   " (its figures overflow), before any reaches " + wanted + ".";
        case SolveStatus::Found:
        case SolveStatus::Everywhere:
            break;
    }
    // Found and Everywhere are not refusals, so they give an empty string.
    return {};
}

}  // namespace qv
