// A calculator's results as CSV, the same text from the window's export and from `calc --csv`:
// the heading row in plain words, one row per result with its raw values (see csv.h) and the
// totals row marked "Total".
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/cell.h"
#include "core/base/sheet.h"

namespace qv {

// The raw values of a calculation, in the grid's order. A row may leave out leading grid
// columns (the compound grid's name): those take the grid's text.
struct ResultRows {
    std::vector<std::vector<Cell>> rows;
    std::optional<std::vector<Cell>> totals;
};

// The grid's texts, rows 1 on (the heading row left out), as many columns as the layout has.
using GridTexts = std::vector<std::vector<std::string>>;

// The grid rows 1 to the last one the outcome writes.
GridTexts GridTextsOf(const CalcOutcome& o, size_t cols);
// Blanks at the ends dropped and runs of blanks made one, for a heading on one line.
std::string OneLine(const std::string& text);

// WorkTable cells of one row, in the order of `cols`.
std::vector<Cell> WorkTableRow(const AppState& s, int row, std::initializer_list<int> cols);
// Year rows 1..n and the totals row n + 1 of WorkTable, columns 1 to 4, for the calculators
// whose grid shows "Total:" two rows below the last year; nothing when the grid has no total.
ResultRows RowsAboveTotalLine(const AppState& s, const GridTexts& grid);

std::string ResultCsv(const GridLayout& layout, const ResultRows& r, const GridTexts& grid);

}  // namespace qv
