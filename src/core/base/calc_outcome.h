// What a calculator's "&Calculate" does to its window, computed without the window: the
// window (or the command line) applies it. The shared record is already updated when the
// procedure returns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/messages.h"

namespace qv {

struct GridWrite {
    int row = 0;
    int col = 0;
    std::string text;
    friend bool operator==(const GridWrite&, const GridWrite&) = default;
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
};

}  // namespace qv
