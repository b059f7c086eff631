// What each calculator can be solved for: the result a target is set on (the goal), the inputs
// that move it and which way, and how an answer or a refusal is told. The command line and the
// windows' "S&olve for…" both read this list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calculator.h"
#include "core/solve/solver.h"

namespace qv {

struct SolvableInput {
    std::string option;  // the input's option in the calculator's description
    SolveDirection direction;
    std::string noun;  // "annual amount"
};

struct SolveGoal {
    const CalculatorDescription* calculator = nullptr;
    int16_t mode = 0;                          // the AppMode the calculator is solved in
    std::string name;                          // "value", "value in today's money", "full years"
    std::string label;                         // the dialog's choice
    std::string result;                        // what a message calls the result: "final value"
    std::string targetOption;                  // on the command line: "target", "target-today", "years"
    std::string targetHelp;                    // its line in the command line's help
    std::string targetWords;                   // after the target in a sentence: " nominal"
    InputKind targetKind = InputKind::Amount;  // an amount, or a count of years
    std::vector<SolvableInput> inputs;
    // The goal's inputs beside the record's (nullptr: the record's): the nominal value is the
    // plan without its inflation step.
    void (*prepare)(AppState&) = nullptr;
    // The goal's figure in the calculator's own outcome, the record as the calculation left it;
    // nullopt where the calculation refuses.
    std::optional<Currency> (*figure)(const CalcOutcome&, const AppState&) = nullptr;
    // The same figure from the calculator's own projection alone, without the grid's texts: what
    // the search runs at each trial, on a record a calculation has set up (nullptr: the whole
    // calculation). The answer's figure is always the whole calculation's.
    std::optional<Currency> (*quick)(const AppState&) = nullptr;
    // Why the result stops growing, where a rule caps it ("" where none does), after a calculation.
    std::string (*capNote)(const AppState&) = nullptr;
    // Where the calculator has several modes: the one solved, as the windows name it.
    std::string modeName;
};

// The goals of a calculator (none for a calculator that is not solved), the plain one first.
std::vector<const SolveGoal*> SolveGoalsOf(const CalculatorDescription& calculator);
const SolvableInput* SolvableNamed(const SolveGoal& goal, const std::string& option);

// The goal's figure at the record's inputs: the very calculation calc runs, with `run` giving
// its text inputs (the 401(k)'s plan rules), on a copy of the record.
std::optional<Currency> GoalFigure(const SolveGoal& goal, const AppState& s, const CalcRun& run = {});

// Solves the record's calculator for one input of the goal, every trial the calculation calc
// runs with `run` (the record is left as it was).
SolveResult SolveFor(const AppState& s, const SolveGoal& goal, const SolvableInput& input, Currency target,
                     const CalcRun& run = {});

// The answer in one line, from the record with the answer in its slot:
// "Invest 14,776.19 a year to reach 1,000,000.00 in 25 years at 7.00 %."
std::string SolvedSentence(const AppState& s, const SolveGoal& goal, const SolvableInput& input,
                           Currency target);
// Where every value from the input's open end meets the target:
// "Any yearly increase from -99.99 % meets 100,000.00 nominal in 10 years at 5.00 %."
std::string EverywhereSentence(const AppState& s, const SolveGoal& goal, const SolvableInput& input,
                               const SolveResult& r, Currency target);
// Why there is no answer: the limit reached, the values that run the wrong way, or the failure.
std::string SolveRefusal(const SolveGoal& goal, const SolvableInput& input, const SolveResult& r,
                         Currency target);

// A value as the messages show it: an amount "1,000,000.00", a rate "7.05 %", a term "25 years".
std::string SolveFigure(InputKind kind, Currency value);

}  // namespace qv
