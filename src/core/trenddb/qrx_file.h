// Trend files (.qrx): a header line (record count, earnings count, "title", factor), one line
// per earnings year (year, earnings) and one per record (number, #yyyy-mm-dd#, value), newest
// first; comma-separated, texts in double quotes, CR LF line ends, Windows-1252 text as the
// old program wrote it. Reading parses the whole file into a TrendData before anything in
// memory is replaced, so a bad file never costs the data already there.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/cell.h"
#include "core/base/messages.h"

namespace qv {

struct TrendRecord {
    Cell number;
    Cell date;
    Cell value;
    friend bool operator==(const TrendRecord&, const TrendRecord&) = default;
};

// A trend database outside the shared record.
struct TrendData {
    std::string name;
    float factor = 10.0f;
    std::vector<std::array<Cell, 2>> earnings;  // year, earnings; the latest year first
    std::vector<TrendRecord> records;           // the newest first
    friend bool operator==(const TrendData&, const TrendData&) = default;
};

// A value, or why there is none (a plain sentence for the command line and the messages).
template <typename T>
struct TrendResult {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

inline constexpr int kMaxFileRecords = 1000;
inline constexpr int kMaxFileEarnings = 5;
// The largest file worth reading: every field of a full file given 1 KiB, more than a number
// (at most 310 characters written) or a typed text needs.
inline constexpr size_t kMaxQrxBytes = (4 + 2 * kMaxFileEarnings + 3 * kMaxFileRecords) * size_t{1024};

// The message of every failed read.
Message LoadingErrorMessage();

TrendResult<TrendData> ParseQrx(std::string_view bytes);
TrendResult<TrendData> ReadQrxFile(const std::string& path);

// The bytes of the file; fails on what the format cannot hold (a text with a double quote, a
// date that cannot be read, more than 1000 records, characters outside Windows-1252).
TrendResult<std::string> QrxBytes(const TrendData& data);
// The trend data of the shared record (rows 1..RecordCount, earnings rows 1..EarningsCount).
TrendResult<TrendData> TrendDataFromState(const AppState& s);

// Replaces the trend data in memory by a file's, as a successful read does.
void InstallTrendData(AppState& s, const TrendData& data);

// Writes the bytes to a temporary file beside the target (same permissions, flushed to the
// disk), then renames it over the target; an existing target becomes <name>.bak first (the
// older backups move on to .bak2 and .bak3), by renames too. A symbolic link is written through. Temporary
// files an interrupted save left are removed. On failure the old file is untouched and the reason is
// returned.
std::optional<std::string> SaveFileAtomically(const std::string& path, const std::string& bytes);

// "&Open a File from Disk" after the dialog: the file replaces the data in memory, which then
// holds nothing unsaved; or the loading message, followed by the file and what is wrong with it
// ("record 2: ..."), is returned and memory is left as it was.
std::optional<Message> LoadTrendFile(AppState& s, const std::string& path);
// "&Save a File to Disk" after the dialog: the saving message on failure. Only a successful
// save clears FileChanged and sets LoadedFileName. `otherNames` tells whether the file had other
// hard links, which keep the old version. `backups` earlier versions (0 to 9) stay beside it.
inline constexpr int kTrendBackups = 3;
std::optional<Message> SaveTrendFile(AppState& s, const std::string& path, bool* otherNames = nullptr,
                                     int backups = kTrendBackups);

}  // namespace qv
