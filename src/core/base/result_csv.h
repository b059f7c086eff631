// A calculator's results as CSV, the same text from the window's export and from `calc --csv`:
// the heading row in plain words, one row per result with its values as the grid shows them (or
// the calculator's own, see csv.h) and the totals row marked "Total".
#pragma once

#include <string>
#include <vector>

#include "core/base/calc_outcome.h"
#include "core/base/csv.h"
#include "core/base/sheet.h"

namespace qv {

// The texts an outcome writes to the grid, rows 1 on (the heading row left out), as many columns
// as the layout has, up to the last row it writes.
using GridTexts = std::vector<std::vector<std::string>>;
GridTexts GridTextsOf(const CalcOutcome& o, size_t cols);
// Blanks at the ends dropped and runs of blanks made one, for a heading on one line.
std::string OneLine(const std::string& text);

// The results as the grid shows them, in plain form, a column's figures all of one type: money
// as text in cents ("1573.42"), a percent as text with the grid's decimals ("3.506"), years and
// counts whole numbers; the totals' count is the number of year rows. Names, extra columns (money)
// and the limits that bound are kept.
ResultRows ShownResults(const GridLayout& layout, const ResultRows& raw);

// The heading row (the grid's columns, then the results' extra ones), then the rows, then the totals row:
// "Total" and the totals' values after their label, in the last columns.
std::string ResultCsv(const GridLayout& layout, const ResultRows& r,
                      ExportValues values = ExportValues::Shown);

}  // namespace qv
