/*
 * Undo and redo hold whole snapshots of the shared record, taken by TakeTrendSnapshot and put back
 * by RestoreTrendSnapshot. TrendHistory remembers in known_ the data as its last step, undo or
 * redo left it. Before each Done, Undo or Redo, CatchUp compares the caller's current snapshot
 * with known_ and records any difference as a Typing step. SameTrendData and SameFile decide which
 * steps are worth keeping.
 */
#include "core/trenddb/trend_history.h"

#include <algorithm>

#include "core/trenddb/trend_records.h"

namespace qv {

namespace {

// An earnings cell of 0 is as good as an empty one: the boxes show both as empty.
Cell EarningsCell(const Cell& c) {
    // TakeTrendSnapshot uses this, so a box holding 0 and an empty box compare equal and typing a
    // 0 is never a change.
    const auto n = CellNumber(c);
    if (IsEmpty(c) || (n && *n == 0)) return Cell{};
    return c;
}

// A change of file alone still makes a step in Done, and decides in Shift whether the file travels
// with the data.
bool SameFile(const TrendSnapshot& a, const TrendSnapshot& b) {
    return a.fileName == b.fileName && a.filePath == b.filePath;
}

}  // namespace

bool SameTrendData(const TrendSnapshot& a, const TrendSnapshot& b) {
    if (a.name != b.name || a.factor != b.factor || a.earningsCount != b.earningsCount ||
        a.earnings != b.earnings || a.records.size() != b.records.size())
        return false;
    // Only columns 1 and 2 (date, value) are compared; column 0, the number, is skipped.
    for (size_t i = 0; i < a.records.size(); ++i)
        if (a.records[i][1] != b.records[i][1] || a.records[i][2] != b.records[i][2]) return false;
    return true;
}

TrendSnapshot TakeTrendSnapshot(const AppState& s) {
    TrendSnapshot t;
    t.name = s.DatabaseName;
    t.factor = s.EarningsFactor;
    t.earningsCount = s.EarningsCount;
    t.fileName = s.LoadedFileName;
    t.filePath = s.LoadedFilePath;
    // Clamped to the grid's last row, so a RecordCount above it never reads past the table; a grid
    // without three columns gives no records.
    const int rows = std::min<int>(s.RecordCount, s.WorkTable.LastRow());
    if (s.WorkTable.LastCol() >= 2)
        for (int i = 1; i <= rows; ++i)
            t.records.push_back({s.WorkTable(0, i), s.WorkTable(1, i), s.WorkTable(2, i)});
    if (s.EarningsTable.LastCol() >= 1)
        for (int k = 1; k <= kEarningsRows && k <= s.EarningsTable.LastRow(); ++k)
            t.earnings[k - 1] = {EarningsCell(s.EarningsTable(0, k)), EarningsCell(s.EarningsTable(1, k))};
    return t;
}

void RestoreTrendSnapshot(AppState& s, const TrendSnapshot& t, bool withFile) {
    // The grid only grows here: it keeps at least its current rows, kTrendRowsAfterRead and the
    // snapshot's records.
    const int rows =
        std::max({s.WorkTable.LastRow(), kTrendRowsAfterRead, static_cast<int>(t.records.size())});
    s.WorkTable.Redim(2, rows);
    for (size_t i = 0; i < t.records.size(); ++i)
        for (int c = 0; c <= 2; ++c) s.WorkTable(c, static_cast<int>(i) + 1) = t.records[i][c];
    s.RecordCount = static_cast<int16_t>(t.records.size());
    s.EarningsTable.Redim(1, kEarningsRows);
    for (int k = 1; k <= kEarningsRows; ++k)
        for (int c = 0; c <= 1; ++c) s.EarningsTable(c, k) = t.earnings[k - 1][c];
    s.EarningsCount = t.earningsCount;
    s.DatabaseName = t.name;
    s.EarningsFactor = t.factor;
    if (withFile) {
        s.LoadedFileName = t.fileName;
        s.LoadedFilePath = t.filePath;
    }
    // The record under correction may be gone or another one now.
    if (s.AppMode == 1) s.AppMode = 0;
    s.CorrectRecordNumber = 0;
    // Every restore counts as an unsaved change, whichever data comes back.
    s.FileChanged = 1;
}

void TrendHistory::Reset(const TrendSnapshot& now) {
    undo_.clear();
    redo_.clear();
    known_ = now;
}

// Before the first snapshot is known, nothing counts as unrecorded.
bool TrendHistory::Unrecorded(const TrendSnapshot& now) const {
    return known_ && !SameTrendData(*known_, now);
}

void TrendHistory::CatchUp(const TrendSnapshot& now) {
    if (!known_) {
        known_ = now;
        return;
    }
    if (!Unrecorded(now)) return;
    const TrendSnapshot was = *known_;
    // Done calls CatchUp(was) in turn, which returns at once because `was` equals known_, so this
    // recursion is one level deep.
    Done(kTyping, was, now);
}

void TrendHistory::Done(const std::string& name, const TrendSnapshot& before, const TrendSnapshot& after) {
    // A change since known_ that came before this step is recorded first as its own Typing step,
    // keeping the steps in order.
    CatchUp(before);
    if (!SameTrendData(before, after) || !SameFile(before, after)) {
        redo_.clear();
        undo_.push_back(Step{name, before, after});
    }
    known_ = after;
    // Every push is followed by this trim, so the 51st step drops the oldest.
    if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
}

std::optional<std::string> TrendHistory::UndoName(const TrendSnapshot& now) const {
    // Undo would first turn the unrecorded change into a Typing step and then undo that one.
    if (Unrecorded(now)) return std::string(kTyping);
    if (undo_.empty()) return std::nullopt;
    return undo_.back().name;
}

std::optional<std::string> TrendHistory::RedoName(const TrendSnapshot& now) const {
    // Catching up would clear the redo list, so nothing can be redone while a change is
    // unrecorded.
    if (Unrecorded(now) || redo_.empty()) return std::nullopt;
    return redo_.back().name;
}

std::optional<TrendHistory::Move> TrendHistory::Undo(const TrendSnapshot& now) {
    return Shift(now, undo_, redo_, &Step::after, &Step::before);
}

std::optional<TrendHistory::Move> TrendHistory::Redo(const TrendSnapshot& now) {
    return Shift(now, redo_, undo_, &Step::before, &Step::after);
}

std::optional<TrendHistory::Move> TrendHistory::Shift(const TrendSnapshot& now, std::vector<Step>& from,
                                                      std::vector<Step>& to, TrendSnapshot Step::*leaving,
                                                      TrendSnapshot Step::*arriving) {
    // This may push a Typing step, which clears redo_, so a Redo then returns nothing.
    CatchUp(now);
    if (from.empty()) return std::nullopt;
    Step step = std::move(from.back());
    from.pop_back();
    // A save since the step moved the data to its file: that file stays.
    Move move{step.*arriving, SameFile(now, step.*leaving)};
    known_ = step.*arriving;
    to.push_back(std::move(step));
    return move;
}

}  // namespace qv
