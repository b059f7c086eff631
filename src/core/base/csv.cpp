/*
 * Writes and reads comma-separated text. The writers quote a field only when needed, join fields
 * into CR LF lines and render each cell alternative as plain numbers or ISO dates. The reader is a
 * cursor over the whole text that splits rows at line ends outside quotes and keeps a line
 * counter, so each row and any error names the line it starts on. ReadCsv removes the byte-order
 * mark and settles the separator before the cursor starts.
 */
#include "core/base/csv.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "core/base/format.h"

namespace qv {

std::string CsvField(std::string_view text) {
    // A leading byte-order mark in quotes is data: a reader skips only one that starts the text.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos && !text.starts_with(kUtf8Bom))
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // Each quote inside the field is doubled: a"b is written "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
    // One empty field is written "", or the row would read back as a blank line.
    if (fields.size() == 1 && fields[0].empty()) return std::string("\"\"") + kCsvLineEnd;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += CsvField(fields[i]);
    }
    return out + kCsvLineEnd;
}

std::string CsvNumber(double value) {
    if (!std::isfinite(value)) return "";
    // Shortest round trip in plain notation: no exponent a spreadsheet might misread.
    char buf[400];
    // Fixed notation without a precision gives the shortest round-trip digits without an exponent;
    // a value near the double maximum writes over 300 integer digits, which the 400-byte buffer
    // holds.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string CsvNumber(int64_t value) {
    return std::to_string(value);
}

std::string CsvNumber(Currency value) {
    return value.ToString();
}

std::string ExportMoney(Currency value, ExportValues values) {
    // Shown values are rounded by PlainFixed to two decimals; raw ones keep Currency's four.
    return values == ExportValues::Raw ? value.ToString() : PlainFixed(value, 2);
}

std::string IsoDate(Date value) {
    int y, m, d;
    value.ToYmd(y, m, d);
    char buf[32];
    // The year is zero-padded to four digits, the month and day to two.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string CsvCellText(const Cell& cell) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, int16_t>)
                return CsvNumber(int64_t{v});
            else if constexpr (std::is_same_v<T, Currency> || std::is_same_v<T, double>)
                return CsvNumber(v);
            else if constexpr (std::is_same_v<T, Date>)
                return IsoDate(v);
            else
                return v;
        },
        cell);
}

namespace {

class CsvReader {
public:
    CsvReader(std::string_view text, char separator) : t_(text), sep_(separator) {}

    // A line that starts with a line end becomes a row with no fields; on a field error the rows
    // completed so far are returned with the error, and the row in progress is dropped.
    CsvTable Read() {
        CsvTable table;
        table.separator = sep_;
        while (pos_ < t_.size()) {
            CsvRow row;
            row.line = line_;
            if (!AtLineEnd()) {
                for (;;) {
                    std::string field;
                    if (!ReadField(field, table.error)) return table;
                    row.fields.push_back(std::move(field));
                    // A separator after a field means another field follows, so "a," reads as two
                    // fields, the second empty.
                    if (pos_ < t_.size() && t_[pos_] == sep_) {
                        ++pos_;
                        continue;
                    }
                    break;
                }
            }
            SkipLineEnd();
            table.rows.push_back(std::move(row));
        }
        return table;
    }

private:
    bool AtLineEnd() const { return pos_ < t_.size() && (t_[pos_] == '\r' || t_[pos_] == '\n'); }

    void SkipLineEnd() {
        if (pos_ >= t_.size()) return;
        // CR LF is one line end; a lone CR or a lone LF also ends a row.
        if (t_[pos_] == '\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    bool ReadField(std::string& field, std::optional<std::string>& error) {
        // An unquoted field runs to the separator or line end, keeping its blanks and any quotes
        // inside it.
        if (pos_ >= t_.size() || t_[pos_] != '"') {
            while (pos_ < t_.size() && t_[pos_] != sep_ && !AtLineEnd()) field += t_[pos_++];
            return true;
        }
        // The start line is kept so that an unclosed quote is reported where the field began, not
        // at the end of the text.
        const int start = line_;
        ++pos_;
        for (;;) {
            if (pos_ >= t_.size()) {
                error = "line " + std::to_string(start) + ": a quoted field has no closing quote";
                return false;
            }
            const char c = t_[pos_++];
            if (c == '"') {
                if (pos_ < t_.size() && t_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            // Line breaks inside quotes still advance the counter so later rows get their true
            // line; CR LF counts once, on its LF.
            if (c == '\n' || (c == '\r' && (pos_ >= t_.size() || t_[pos_] != '\n'))) ++line_;
            field += c;
        }
        while (pos_ < t_.size() && t_[pos_] == ' ') ++pos_;
        // Blanks after the closing quote are skipped, but anything else before the separator or
        // line end is an error: "ab"c fails.
        if (pos_ < t_.size() && t_[pos_] != sep_ && !AtLineEnd()) {
            error = "line " + std::to_string(line_) + ": text after a closing quote";
            return false;
        }
        return true;
    }

    std::string_view t_;
    char sep_;
    size_t pos_ = 0;
    int line_ = 1;
};

// The separator of the first line that holds anything: the one it uses more of.
char DetectSeparator(std::string_view t) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : t) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        // Scanning stops at the first line end after a separator has been counted, so blank
        // leading lines and breaks inside quotes do not end it; a tie, including no separator at
        // all, gives a comma.
        if ((c == '\n' || c == '\r') && commas + semicolons > 0) break;
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

}  // namespace

CsvTable ReadCsv(std::string_view text, std::optional<char> separator) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(3);
    // The mark is removed before detection and reading, so the first field never starts with it;
    // value_or evaluates DetectSeparator even when a separator is given.
    return CsvReader(text, separator.value_or(DetectSeparator(text))).Read();
}

}  // namespace qv
