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

std::string ResultCsv(const GridLayout& layout, const ResultRows& r) {
    const size_t cols = layout.columns.size() + r.extraColumns.size();
    std::vector<std::string> line;
    for (const GridColumn& column : layout.columns) line.push_back(OneLine(column.heading));
    line.insert(line.end(), r.extraColumns.begin(), r.extraColumns.end());
    std::string out = CsvLine(line);
    // The raw values fill the last columns.
    const auto place = [cols](const std::vector<Cell>& raw, size_t from, std::vector<std::string> line) {
        for (size_t i = from; i < raw.size() && raw.size() - i <= cols; ++i)
            line[cols - (raw.size() - i)] = CsvCellText(raw[i]);
        return line;
    };
    for (size_t i = 0; i < r.rows.size(); ++i) {
        std::vector<std::string> line(cols);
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
