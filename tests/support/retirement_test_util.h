// Reading back what a calculation wrote into its grid, and readable failures.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "core/base/calc_outcome.h"
#include "core/base/numbers.h"
#include "support/answers.h"

namespace qv {

inline void PrintTo(const Currency& c, std::ostream* os) {
    *os << c.ToString();
}

}  // namespace qv

namespace qv::test {

inline Currency Cur(const char* text) {
    return Currency::Parse(text);
}

// The last text written to a cell, or nullopt when the cell was not written.
inline std::optional<std::string> GridText(const CalcOutcome& o, int row, int col) {
    std::optional<std::string> text;
    for (const GridWrite& w : o.writes)
        if (w.row == row && w.col == col) text = w.text;
    return text;
}

inline std::set<int> WrittenRows(const CalcOutcome& o) {
    std::set<int> rows;
    for (const GridWrite& w : o.writes) rows.insert(w.row);
    return rows;
}

}  // namespace qv::test
