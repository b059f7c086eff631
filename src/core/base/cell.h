// A cell of the shared tables: empty, 16-bit integer, Currency, double, date or text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/dates.h"
#include "core/base/numbers.h"

namespace qv {

using Cell = std::variant<std::monostate, int16_t, Currency, double, Date, std::string>;

inline bool IsEmpty(const Cell& c) {
    return std::holds_alternative<std::monostate>(c);
}
// Arithmetic views; an empty cell counts as 0, a text that is no number throws.
double CellToDouble(const Cell& c);
Currency CellToCurrency(const Cell& c);
// Display text of a cell without a mask (empty cell gives "").
std::string CellToText(const Cell& c);

// A whole text (blanks around it allowed) as a decimal number: sign, digits with at most one
// period ("0.5" or ".5"), an exponent with E or D. Nothing for anything else.
std::optional<double> TextToNumber(std::string_view text);
// A cell as a number (empty is 0); nothing for a text that is no number.
std::optional<double> CellNumber(const Cell& c);

// A number as plain text, as the old program showed one in a box: "10", "1996", "12.345"
// (its shortest round-trip digits; single precision for a single).
std::string PlainNumber(double value);
std::string PlainNumber(float value);
// A cell's text with numbers written as PlainNumber.
std::string CellPlainText(const Cell& c);

// A date cell read as a date: a date value as it is, a text through the short-date parser.
// Nothing for an empty cell, a number or a text that is no date.
std::optional<Date> CellToDate(const Cell& c);
// A date cell under the "Short Date" mask; a text that is no date is shown as it is.
std::string ShortDateText(const Cell& c);
// A cell under a numeric mask; a text that is no number is shown as it is.
std::string MaskedCellText(const Cell& c, const std::string& mask);

// How a text cell reads as a number under a numeric mask; nothing keeps the text as it is.
using TextNumber = std::optional<double> (*)(std::string_view text);
// A cell under a display mask, whatever the calculation or the file left in it: an empty cell
// is 0, a date under a numeric mask its day number; under "Short Date" a text that is a date
// shows as that date, under a numeric mask a text goes through `textNumber`.
std::string FormatCell(const Cell& c, const std::string& mask, TextNumber textNumber = nullptr);

// A table with bounds 0..cols-1 by 0..rows-1, indexed (column, row) like the old arrays;
// an index outside the bounds throws RuntimeError ("Subscript out of range").
template <typename T>
class Table2 {
public:
    Table2() = default;
    // Re-create with columns 0..lastCol and rows 0..lastRow, every cell empty.
    void Redim(int lastCol, int lastRow) {
        cols_ = lastCol + 1;
        rows_ = lastRow + 1;
        cells_.assign(static_cast<size_t>(cols_) * rows_, T{});
    }
    void Erase() {
        cols_ = rows_ = 0;
        cells_.clear();
    }
    int LastCol() const { return cols_ - 1; }
    int LastRow() const { return rows_ - 1; }
    bool Empty() const { return cells_.empty(); }
    T& operator()(int col, int row) { return cells_[Index(col, row)]; }
    const T& operator()(int col, int row) const { return cells_[Index(col, row)]; }

private:
    size_t Index(int col, int row) const {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) throw RuntimeError("Subscript out of range");
        return static_cast<size_t>(row) * cols_ + col;
    }
    int cols_ = 0;
    int rows_ = 0;
    std::vector<T> cells_;
};

template <typename T>
class Table1 {
public:
    void Redim(int last) { cells_.assign(static_cast<size_t>(last + 1), T{}); }
    void Erase() { cells_.clear(); }
    int Last() const { return static_cast<int>(cells_.size()) - 1; }
    bool Empty() const { return cells_.empty(); }
    T& operator[](int i) { return cells_[Index(i)]; }
    const T& operator[](int i) const { return cells_[Index(i)]; }

private:
    size_t Index(int i) const {
        if (i < 0 || i >= static_cast<int>(cells_.size())) throw RuntimeError("Subscript out of range");
        return static_cast<size_t>(i);
    }
    std::vector<T> cells_;
};

}  // namespace qv
