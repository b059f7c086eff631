#include "core/base/result_csv.h"

#include <algorithm>

#include "core/base/csv.h"

namespace qv {

GridTexts GridTextsOf(const CalcOutcome& o, size_t cols) {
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
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<Cell> WorkTableRow(const AppState& s, int row, std::initializer_list<int> cols) {
    std::vector<Cell> cells;
    for (int c : cols) cells.push_back(s.WorkTable(c, row));
    return cells;
}

ResultRows RowsAboveTotalLine(const AppState& s, const GridTexts& grid) {
    ResultRows r;
    int total = 0;  // the grid row of "Total:"
    for (size_t i = 0; i < grid.size(); ++i)
        if (!grid[i].empty() && grid[i][0] == "Total:") total = static_cast<int>(i) + 1;
    if (total < 2) return r;
    for (int row = 1; row <= total - 2; ++row) r.rows.push_back(WorkTableRow(s, row, {1, 2, 3, 4}));
    r.totals = WorkTableRow(s, total - 1, {1, 2, 3, 4});
    return r;
}

std::string ResultCsv(const GridLayout& layout, const ResultRows& r, const GridTexts& grid) {
    const size_t cols = layout.columns.size();
    std::vector<std::string> line;
    for (const GridColumn& column : layout.columns) line.push_back(OneLine(column.heading));
    std::string out = CsvLine(line);
    // The raw values fill the last columns.
    const auto place = [cols](const std::vector<Cell>& raw, size_t from, std::vector<std::string> line) {
        for (size_t i = from; i < raw.size() && raw.size() - i <= cols; ++i)
            line[cols - (raw.size() - i)] = CsvCellText(raw[i]);
        return line;
    };
    for (size_t i = 0; i < r.rows.size(); ++i) {
        std::vector<std::string> shown = i < grid.size() ? grid[i] : std::vector<std::string>(cols);
        shown.resize(cols);
        for (std::string& t : shown) t = OneLine(t);
        out += CsvLine(place(r.rows[i], 0, shown));
    }
    if (r.totals) {
        std::vector<std::string> totals(cols);
        totals[0] = "Total";
        out += CsvLine(place(*r.totals, 1, totals));
    }
    return out;
}

}  // namespace qv
