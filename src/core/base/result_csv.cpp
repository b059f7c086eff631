/*
 * Turns a calculation's results into the forms the grid shows and into CSV text. ShownResults
 * converts each numeric cell by its column's figure kind. ResultCsv writes the heading row, the
 * rows (raw or shown) and a totals row. Both place a row's values on the last columns, counting
 * the layout's columns plus the extra ones, so the two line up. GridTextsOf and OneLine stand
 * apart, shaping grid writes and headings.
 */
#include "core/base/result_csv.h"

#include <algorithm>

#include "core/base/csv.h"
#include "core/base/format.h"

namespace qv {

GridTexts GridTextsOf(const CalcOutcome& o, size_t cols) {
    // The grid is as tall as the highest row written, and empty when nothing is written. Row r
    // lands at index r-1; writes to row 0 or outside the columns are dropped.
    int last = 0;
    for (const GridWrite& w : o.writes) last = std::max(last, w.row);
    GridTexts grid(static_cast<size_t>(last), std::vector<std::string>(cols));
    for (const GridWrite& w : o.writes)
        if (w.row >= 1 && w.col >= 0 && static_cast<size_t>(w.col) < cols)
            grid[static_cast<size_t>(w.row - 1)][static_cast<size_t>(w.col)] = w.text;
    return grid;
}

std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A blank is kept only after a non-blank, so "  Net   rate " becomes "Net rate" once the
        // trailing blank goes; tabs and line breaks stay as they are.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

namespace {

// Numeric cells take their shown form by the column's figure; any other cell type comes back
// unchanged.
Cell ShownCell(const Cell& cell, ColumnFigure figure, int percentDecimals) {
    return std::visit(
        [&](const auto& v) -> Cell {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, Currency> ||
                          std::is_same_v<T, double>) {
                switch (figure) {
                    case ColumnFigure::Whole:
                        if constexpr (std::is_same_v<T, int16_t>)
                            return v;
                        else
                            return ToInt16(v);
                    case ColumnFigure::Percent:
                        if constexpr (std::is_same_v<T, int16_t>)
                            return PlainFixed(int64_t{v}, percentDecimals);
                        else
                            return PlainFixed(v, percentDecimals);
                    case ColumnFigure::Fraction:
                        if constexpr (std::is_same_v<T, double>)
                            return PlainFractionPercent(v, percentDecimals);
                        // Fraction applies to doubles only; an int16_t or Currency falls out of
                        // the switch and is shown as money with two decimals, as Money columns
                        // are.
                        break;
                    case ColumnFigure::Money:
                        break;
                }
                if constexpr (std::is_same_v<T, int16_t>)
                    return PlainFixed(int64_t{v}, 2);
                else
                    return PlainFixed(v, 2);
            } else {
                return v;
            }
        },
        cell);
}

}  // namespace

ResultRows ShownResults(const GridLayout& layout, const ResultRows& raw) {
    ResultRows shown = raw;
    const size_t cols = layout.columns.size() + raw.extraColumns.size();
    // A row's values fill the last columns, as in the CSV; the extra columns hold money.
    const auto convert = [&](std::vector<Cell>& row, size_t from) {
        // A row of n values fills the last n columns: with 5 columns and 3 values, indexes 0, 1
        // and 2 go to columns 2, 3 and 4. Leading values beyond the column count are skipped.
        for (size_t i = from; i < row.size() && row.size() - i <= cols; ++i) {
            const size_t col = cols - (row.size() - i);
            // Columns past the layout's own are the extra ones and are always money.
            if (col < layout.columns.size())
                row[i] = ShownCell(row[i], layout.columns[col].figure, layout.columns[col].percentDecimals);
            else
                row[i] = ShownCell(row[i], ColumnFigure::Money, 2);
        }
    };
    for (std::vector<Cell>& row : shown.rows) convert(row, 0);
    if (shown.totals) {
        // Index 0 of the totals is their label, so conversion starts at 1.
        convert(*shown.totals, 1);
        // The count of years the totals add up, whatever counter the calculation ended on.
        if (!shown.totals->empty() && std::holds_alternative<int16_t>(shown.totals->front()))
            shown.totals->front() = static_cast<int16_t>(shown.rows.size());
    }
    return shown;
}

std::string ResultCsv(const GridLayout& layout, const ResultRows& raw, ExportValues values) {
    const ResultRows& r = values == ExportValues::Raw ? raw : ShownResults(layout, raw);
    const size_t cols = layout.columns.size() + r.extraColumns.size();
    std::vector<std::string> line;
    for (const GridColumn& column : layout.columns) line.push_back(OneLine(column.heading));
    line.insert(line.end(), r.extraColumns.begin(), r.extraColumns.end());
    std::string out = CsvLine(line);
    // The raw values fill the last columns.
    const auto place = [cols](const std::vector<Cell>& raw, size_t from, std::vector<std::string> line) {
        // The same right alignment as ShownResults. The line comes in by value, so each call
        // starts from the caller's line with its name or label already set.
        for (size_t i = from; i < raw.size() && raw.size() - i <= cols; ++i)
            line[cols - (raw.size() - i)] = CsvCellText(raw[i]);
        return line;
    };
    for (size_t i = 0; i < r.rows.size(); ++i) {
        std::vector<std::string> line(cols);
        // A row without a name leaves column 0 blank unless its values reach that far.
        if (i < r.names.size()) line[0] = r.names[i];
        out += CsvLine(place(r.rows[i], 0, line));
    }
    if (r.totals) {
        std::vector<std::string> totals(cols);
        totals[0] = "Total";
        out += CsvLine(place(*r.totals, 1, totals));
    }
    return out;
}

}  // namespace qv
