// Solving a calculator backwards: the one input, on its own grid of values, whose result meets a
// target. The search runs the calculation itself at every trial, so the answer is exact in the
// program's own arithmetic; it never answers with a value that misses the target.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/base/app_state.h"
#include "core/base/calculator.h"
#include "core/base/numbers.h"

namespace qv {

// The smallest value whose result reaches the target, or the largest whose result still meets it.
enum class SolveDirection { Smallest, Largest };

// The values an input can take, as its box shows them: amounts in whole cents from 0, rates in
// hundredths of a percent (from -99.99 % where the box takes a minus), terms in whole years from 1.
struct InputGrid {
    Currency low, high, step;
    // Whether the low end is only where the search stops (a rate could go lower but for -100 %),
    // rather than the least value the input has.
    bool openLow = false;
};
InputGrid GridOf(const InputRow& input);
// The largest amount the search tries.
inline constexpr int64_t kSolveAmountLimit = 100'000'000'000;
// The largest rate it tries, in percent.
inline constexpr int64_t kSolveRateLimit = 100;

// The result a trial is judged by, calculated from the inputs in the record (which it may use as
// a calculation does); nullopt where the calculation cannot be made (its figures overflow).
using SolveMeasure = std::function<std::optional<Currency>(AppState&)>;

struct SolveRequest {
    const InputRow* input = nullptr;
    SolveDirection direction = SolveDirection::Smallest;
    Currency target;  // met by a result at or above it
    SolveMeasure measure;
};

// Everywhere: already the grid's open end meets the target (Smallest: its low end, Largest: its
// high end), so every value on that side does and none is the answer; `value` is that end.
enum class SolveStatus { Found, Everywhere, Unreachable, NotMonotonic, Fails };

struct SolveResult {
    SolveStatus status = SolveStatus::Unreachable;
    Currency value;     // Found: the answer (Everywhere: the open end)
    Currency achieved;  // Found: its result (Everywhere: the end's)
    // The value one step beyond the answer, and its result, where that is within the limits.
    std::optional<Currency> beyond;
    std::optional<Currency> beyondAchieved;
    // NotMonotonic: two values whose results run the wrong way. Fails: where the calculation fails.
    Currency at, otherAt;
    Currency result, otherResult;
    int trials = 0;  // calculations made
    // Unreachable: why the result stops short, where a rule caps it ("" where none says).
    std::string cap;
};

// Searches the input's grid from the value the record holds (its slot is restored afterwards):
// doubling steps away from it until the target is bracketed, then halving. The results seen on
// the way, and a few samples across the bracket, must run one way with the input; otherwise the
// answer is NotMonotonic rather than a guess.
SolveResult Solve(AppState& s, const SolveRequest& request);

}  // namespace qv
