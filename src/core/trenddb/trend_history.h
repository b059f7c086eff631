// Undo and redo of the trend database. The data is small (at most 1000 records), so each step
// keeps whole snapshots of it from before and after. Changes made outside a named step (records
// typed, the title or earnings edited) are noticed at the next step, undo or redo and become a
// step of their own, so that undoing never throws away work done since.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/cell.h"

namespace qv {

struct TrendSnapshot {
    std::string name;
    float factor = 10.0f;
    int16_t earningsCount = 0;
    std::vector<std::array<Cell, 3>> records;     // rows 1..RecordCount: number, date, value
    std::array<std::array<Cell, 2>, 5> earnings;  // rows 1..5 as the boxes left them; 0 kept empty
    // The file the data belongs to; a step may start a new database ("&Delete All", an import).
    std::string fileName;
    std::string filePath;
};

// Whether two snapshots hold the same data. The record numbers are left out: listing the
// records renumbers them, which is no change of the data.
bool SameTrendData(const TrendSnapshot& a, const TrendSnapshot& b);

TrendSnapshot TakeTrendSnapshot(const AppState& s);
// Puts the data back; the file it belongs to only when `withFile`. A pending correction ends.
void RestoreTrendSnapshot(AppState& s, const TrendSnapshot& snapshot, bool withFile);

class TrendHistory {
public:
    // At most this many steps are kept; the oldest go first.
    static constexpr size_t kMaxSteps = 50;
    // The name of changes made outside a named step.
    static constexpr const char* kTyping = "Typing";

    // Forgets every step: `now` is the data as a file or a new database brings it.
    void Reset(const TrendSnapshot& now);
    // A step took the data from `before` to `after`; a step that changed nothing is not kept.
    // What can be redone is dropped.
    void Done(const std::string& name, const TrendSnapshot& before, const TrendSnapshot& after);

    // The step Undo (Redo) would take the data in `now` back (forward) over; nothing when none.
    std::optional<std::string> UndoName(const TrendSnapshot& now) const;
    std::optional<std::string> RedoName(const TrendSnapshot& now) const;
    // The data to put in memory, and whether the file it belongs to changes with it.
    struct Move {
        TrendSnapshot data;
        bool withFile = false;
    };
    std::optional<Move> Undo(const TrendSnapshot& now);
    std::optional<Move> Redo(const TrendSnapshot& now);

private:
    struct Step {
        std::string name;
        TrendSnapshot before;
        TrendSnapshot after;
    };
    // Changes since the last step become a step of their own.
    void CatchUp(const TrendSnapshot& now);
    bool Unrecorded(const TrendSnapshot& now) const;
    // Moves the newest step of `from` onto `to`; the data goes from its `leaving` side to
    // its `arriving` side.
    std::optional<Move> Shift(const TrendSnapshot& now, std::vector<Step>& from, std::vector<Step>& to,
                              TrendSnapshot Step::*leaving, TrendSnapshot Step::*arriving);
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    std::optional<TrendSnapshot> known_;  // the data as the last step, undo or redo left it
};

}  // namespace qv
