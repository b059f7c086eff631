// What a calculator's "&Calculate" does to its window, computed without the window: the
// window (or the command line) applies it. The shared record is already updated when the
// procedure returns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/cell.h"
#include "core/base/messages.h"
#include "core/base/numbers.h"

namespace qv {

struct GridWrite {
    int row = 0;
    int col = 0;
    std::string text;
    friend bool operator==(const GridWrite&, const GridWrite&) = default;
};

// The raw values of a calculation, one row per grid row in the grid's column order, and the
// totals row where the grid shows one (its first column is the totals' label). A row may leave
// out the grid's first column, a name: its text is then in `names`.
struct ResultRows {
    std::vector<std::vector<Cell>> rows;
    std::optional<std::vector<Cell>> totals;
    std::vector<std::string> names;  // empty, or one per row
    // Values past the grid's columns at the end of each row and of the totals (the CSV and the
    // JSON have them, the grid not), by heading.
    std::vector<std::string> extraColumns;
    // Where a calculation applies legal limits: the rows (by year) in which one bound, and which.
    struct BoundLimits {
        int16_t year = 0;
        std::vector<std::string> limits;
    };
    std::optional<std::vector<BoundLimits>> limitsApplied;
};

struct CalcOutcome {
    // Set the grid's row count first (heading row included), when given.
    std::optional<int> gridRows;
    // Clear every cell below the heading row (after gridRows, before writes).
    bool clearGrid = false;
    // Cells to write, in order.
    std::vector<GridWrite> writes;
    // A message to show after the grid was updated (a refusal or an error); nullopt on success.
    std::optional<Message> message;
    // What the writes show, as values: the rows this calculation made.
    ResultRows results;
};

// A calculator's "&Calculate": the help and the last results go first; an entry the arithmetic
// cannot take (a runtime error) ends it with "Wrong entry, try again" and no results.
template <class Body>
CalcOutcome RunCalculation(AppState& s, Body body) {
    s.HelpShown = 0;
    s.ResultRows = 0;
    s.EntryFlag = 0;
    CalcOutcome out;
    try {
        body(out);
    } catch (const RuntimeError&) {
        out.message = Message{"Wrong entry, try again", "Help"};
        s.ResultRows = 0;
    }
    return out;
}

}  // namespace qv
