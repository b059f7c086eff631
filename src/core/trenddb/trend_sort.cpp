/*
 * Orders the trend records newest date first with a gap-halving Shell sort over WorkTable rows
 * 1..RecordCount, swapping all three columns of a row together.
 */
#include "core/trenddb/trend_sort.h"

#include <utility>

#include "core/trenddb/trend_records.h"

namespace qv {

std::optional<Message> SortRecordsByDate(AppState& s) {
    const int count = s.RecordCount;
    bool swapped = false;
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = gap; i <= count - 1; ++i) {
            // The indices are shifted for 1-based rows: with count 5 and gap 2, i runs 2..4 and
            // compares rows 1/3, 2/4, then 3/5 and back to 1/3.
            for (int j = i - gap + 1; j > 0; j -= gap) {
                const auto upper = CellToDate(s.WorkTable(1, j));
                const auto lower = CellToDate(s.WorkTable(1, j + gap));
                if (!upper || !lower) {
                    // Swaps already made stay, so a sort that stops part way still marks the file
                    // changed.
                    if (swapped) s.FileChanged = 1;
                    return Message{"Cannot sort file as dates are different format.", "Help", Buttons::Ok,
                                   Icon::None};
                }
                if (*upper >= *lower) break;
                for (int col = 0; col <= 2; ++col) std::swap(s.WorkTable(col, j), s.WorkTable(col, j + gap));
                swapped = true;
            }
        }
    }
    if (swapped) s.FileChanged = 1;
    return std::nullopt;
}

}  // namespace qv
