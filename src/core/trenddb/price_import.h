// CSV in and out of the trend database. Price import: the CSV files brokers and finance sites
// offer (a date column and Open, High, Low, Close, Adj Close ...) turned into trend records, one
// a week, newest first. Reading and merging are pure; nothing reaches the shared record until an
// Apply function is called. Export: a database's records and earnings as CSV text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/dates.h"
#include "core/trenddb/qrx_file.h"

namespace qv {

// The largest price file read: a daily file of a century is under 4 MB.
inline constexpr size_t kMaxPriceFileBytes = size_t{64} << 20;
// Rows of the file kept for a preview.
inline constexpr size_t kPreviewRows = 5;

// A price file's bytes, checked before they are read: a regular file (no FIFO, device or
// directory) of at most kMaxPriceFileBytes. The error says what is wrong ("is a directory, not a price
// file"), to follow the file's name.
TrendResult<std::string> ReadPriceFile(const std::string& path);

// Most characters a title can have: the entry window's title box holds 44.
inline constexpr size_t kTrendTitleLength = 44;
// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count);
// The title of records imported from a price file: its name without folder and extension, cut
// to the length of a title.
std::string ImportedDatabaseName(const std::string& path);

struct PriceImportOptions {
    // The price column by its heading (case, blanks and punctuation ignored) or its number from
    // 1; empty: the closing price by its heading (Close, Close/Last, Schlusskurs, Clôture, ...,
    // then Adj Close, then Kurs, Price or NAV), else the last numeric column that holds no
    // trading volumes.
    std::string column;
    // Day/month order of dates like 03/04/2020; nothing: decided by the data.
    std::optional<DateOrder> dateOrder;
};

struct PricePoint {
    Date date;
    double value = 0;
    friend bool operator==(const PricePoint&, const PricePoint&) = default;
};

struct SkippedLine {
    int line = 0;
    std::string reason;
    friend bool operator==(const SkippedLine&, const SkippedLine&) = default;
};

enum class PriceInterval { Daily, Weekly, Monthly };

enum class PriceImportStatus {
    Imported,
    Ambiguous,  // day and month cannot be told apart: ask, then import again with dateOrder
    Failed,
};

struct PriceImport {
    PriceImportStatus status = PriceImportStatus::Failed;
    std::string error;               // Failed: why, in a sentence
    std::vector<PricePoint> points;  // one a week (or month), newest first, at most 1000
    std::vector<SkippedLine> skipped;
    std::string column;  // the heading of the price column used
    size_t columnIndex = 0;
    size_t dateColumn = 0;
    std::vector<std::string> headings;                // as in the file
    std::vector<std::vector<std::string>> firstRows;  // the first data rows, as in the file
    PriceInterval interval = PriceInterval::Daily;
    DateOrder dateOrder = DateOrder::YMD;  // the order the dates were read in
    int rowsRead = 0;                      // data rows with a date and a price
    int olderDropped = 0;                  // weeks beyond the newest 1000
    // Ambiguous: the first such date as written and its two readings.
    std::string ambiguousText;
    Date asDayMonth;
    Date asMonthDay;
};

// Reads comma, semicolon or tab separated text in UTF-8 (a byte-order mark allowed) or UTF-16
// with a byte-order mark. Prices may carry a currency sign or code ($73.23, 73,23 €, EUR 73.23)
// and the file's decimal mark (1.234,56).
PriceImport ImportPrices(std::string_view csvText, const PriceImportOptions& options = {});

// "2015-01-09 to 2024-12-27, 520 weekly values from 2,610 daily rows; 3 lines skipped" and one
// line per skipped line ("line 7: no date"), for a summary or a window's report.
std::string ImportSummary(const PriceImport& import);

// A new trend database of the imported points: records numbered 1..n, factor 10, no earnings.
TrendData TrendDataFromImport(const PriceImport& import, const std::string& name);

// Merging imported points into records already held.
enum class OverlapWins { Existing, Imported };
struct RecordMerge {
    std::vector<TrendRecord> records;  // by date, newest first, numbered 1..n, at most 1000
    std::vector<Date> overlapping;     // dates in both, newest first
    int added = 0;                     // imported points not in the records before
    int olderDropped = 0;              // the oldest records beyond 1000
};
// Fails when a record's date cannot be read.
TrendResult<RecordMerge> MergeRecords(const std::vector<TrendRecord>& existing,
                                      const std::vector<PricePoint>& imported, OverlapWins wins);

// Into memory: a new database replaces the trend data; a merge replaces only the records
// (title, earnings and factor stay). Both mark the data as changed.
void ApplyImportedDatabase(AppState& s, const TrendData& data);
void ApplyMergedRecords(AppState& s, const RecordMerge& merge);

// The records (Record, Date, Value; ISO dates, values at full precision) and, when there are
// earnings, an empty line and the earnings table (Year, Earnings), as CSV text.
std::string TrendDataCsv(const TrendData& data);

}  // namespace qv
