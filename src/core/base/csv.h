// Comma-separated values for results that leave the program: RFC 4180 text in UTF-8, rows
// ending in CR LF, a field quoted when it holds a comma, a double quote, CR or LF (its quotes
// doubled). Numbers are plain decimals with a period, no grouping and no symbol: Currency with
// its four decimals ("1573.4226"), a double in its shortest round-trip form, dates as
// YYYY-MM-DD. The reader takes what spreadsheets and finance sites write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cell.h"
#include "core/base/dates.h"
#include "core/base/numbers.h"

namespace qv {

inline constexpr const char* kCsvLineEnd = "\r\n";
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One field as written: quoted only when it must be (a separator, a quote, a line break, or a
// leading byte-order mark).
std::string CsvField(std::string_view text);
// Fields joined by commas, with the line end.
std::string CsvLine(const std::vector<std::string>& fields);

// The values the exports (CSV, JSON) write: as the windows show them (money in cents), or the
// calculators' own (Currency with four decimals, doubles at full precision) for those who
// check the arithmetic.
enum class ExportValues { Shown, Raw };
// An amount as an export writes it: "1573.42" shown, "1573.4226" raw.
std::string ExportMoney(Currency value, ExportValues values);

std::string CsvNumber(double value);  // shortest round trip; empty when not finite
std::string CsvNumber(int64_t value);
std::string CsvNumber(Currency value);  // exact, four decimals
std::string IsoDate(Date value);        // YYYY-MM-DD
// A cell in its own type: empty, integer, Currency, double, ISO date or text.
std::string CsvCellText(const Cell& cell);

struct CsvRow {
    int line = 0;                     // the line the row starts on, from 1
    std::vector<std::string> fields;  // none for a blank line
};

struct CsvTable {
    char separator = ',';
    std::vector<CsvRow> rows;          // the header row first
    std::optional<std::string> error;  // "line N: ..."; rows before it are kept
};

// Reads the whole text. A UTF-8 byte-order mark is skipped. Without a separator given, the
// header line decides: a semicolon when it holds more semicolons than commas, else a comma.
// Quoted fields may hold separators, doubled quotes and line breaks; CR LF, LF and CR end rows.
CsvTable ReadCsv(std::string_view text, std::optional<char> separator = std::nullopt);

}  // namespace qv
