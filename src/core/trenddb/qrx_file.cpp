/*
 * Reads and writes the QRX trend file: comma-separated CP1252 text with a header (record count,
 * earnings count, quoted title, factor), then earnings rows of two fields and records of three
 * fields (number, #yyyy-mm-dd# date, value). ParseQrx decodes the text and pulls fields one by one
 * from FieldReader, turning them into cells with FieldToCell; QrxBytes checks a TrendData and
 * writes it back with CRLF line ends. TrendDataFromState and InstallTrendData copy between
 * TrendData and the 1-based tables of AppState. Loading runs ReadQrxFile, then ParseQrx, then
 * InstallTrendData; saving runs TrendDataFromState, then QrxBytes, then SaveFile. Both set the
 * file name and whole path and clear FileChanged only when they succeed.
 */
#include "core/trenddb/qrx_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "core/base/codepage.h"
#include "core/base/csv.h"
#include "core/base/numbers.h"
#include "core/base/printable.h"
#include "core/base/safe_file.h"
#include "core/trenddb/trend_records.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// --- Reading fields ---

enum class FieldKind { Plain, Quoted, Date };

// One field as read: kind tells whether it was bare, in double quotes or between # signs; date is
// set only for Date fields, and text stays empty for them.
struct Field {
    FieldKind kind = FieldKind::Plain;
    std::string text;  // trimmed plain text, or the text between the quotes
    Date date;
};

// Walks the text once, keeping pos_ and two flags across calls; the caller counts the fields, so a
// line break counts only as a delimiter.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : t_(text) {}

    // The next field; a field ends at a comma or a line end, wherever the lines break.
    std::optional<Field> Next(std::string& error) {
        // Leading blanks are skipped here; trailing blanks are cut from plain fields below.
        SkipBlanks();
        // Lines hold no fields of their own: blank lines between fields are no empty fields.
        if (lineStart_)
            while (pos_ < t_.size() &&
                   (t_[pos_] == '\r' || t_[pos_] == '\n' || t_[pos_] == ' ' || t_[pos_] == '\t'))
                ++pos_;
        // A comma at the very end still yields one empty field, since afterComma_ is set;
        // otherwise running out of text means the header announced more fields than the file
        // holds.
        if (pos_ >= t_.size() && !afterComma_) {
            error = "the file ends before all announced lines";
            return std::nullopt;
        }
        Field f;
        if (pos_ < t_.size() && t_[pos_] == '"') {
            // There is no escape: the first quote that follows ends the text, which is why
            // QrxBytes refuses titles and texts holding a double quote.
            const auto close = t_.find('"', pos_ + 1);
            if (close == std::string_view::npos) {
                error = "a text has no closing double quote";
                return std::nullopt;
            }
            f.kind = FieldKind::Quoted;
            f.text = std::string(t_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            SkipToDelimiter();
        } else if (pos_ < t_.size() && t_[pos_] == '#') {
            // Example: #2020-1-5# reads as 5 January 2020, since each part may have one to four
            // digits.
            const auto close = t_.find('#', pos_ + 1);
            const auto d = close == std::string_view::npos
                               ? std::nullopt
                               : ParseIsoDate(t_.substr(pos_ + 1, close - pos_ - 1));
            if (!d) {
                error = "a date is not in the form #yyyy-mm-dd#";
                return std::nullopt;
            }
            f.kind = FieldKind::Date;
            f.date = *d;
            pos_ = close + 1;
            SkipToDelimiter();
        } else {
            const size_t start = pos_;
            while (pos_ < t_.size() && !AtDelimiter()) ++pos_;
            std::string_view raw = t_.substr(start, pos_ - start);
            while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
            f.text = std::string(raw);
        }
        ConsumeDelimiter();
        return f;
    }

private:
    bool AtDelimiter() const { return t_[pos_] == ',' || t_[pos_] == '\r' || t_[pos_] == '\n'; }
    void SkipBlanks() {
        while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
    }
    // What follows a closing quote or # on the field is not part of the value.
    void SkipToDelimiter() {
        while (pos_ < t_.size() && !AtDelimiter()) ++pos_;
    }
    // Only a comma leaves the reader mid-line; CR, CRLF or LF set lineStart_ so the next call
    // skips blank lines. At the end of the text both flags reset, so a further Next fails.
    void ConsumeDelimiter() {
        afterComma_ = false;
        lineStart_ = true;
        if (pos_ >= t_.size()) return;
        if (t_[pos_] == ',') {
            ++pos_;
            afterComma_ = true;
            lineStart_ = false;
        } else if (t_[pos_] == '\r') {
            ++pos_;
            if (pos_ < t_.size() && t_[pos_] == '\n') ++pos_;
        } else {
            ++pos_;
        }
    }
    // Accepts exactly three dash-separated groups of 1 to 4 digits, with nothing after them, that
    // form a valid day; 2021-02-30 fails IsValidYmd. At most four digits keep from_chars inside
    // the range of int.
    static std::optional<Date> ParseIsoDate(std::string_view s) {
        int part[3] = {0, 0, 0};
        size_t i = 0;
        for (int k = 0; k < 3; ++k) {
            const size_t start = i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            if (i == start || i - start > 4) return std::nullopt;
            std::from_chars(s.data() + start, s.data() + i, part[k]);
            if (k < 2) {
                if (i >= s.size() || s[i] != '-') return std::nullopt;
                ++i;
            }
        }
        if (i != s.size() || !IsValidYmd(part[0], part[1], part[2])) return std::nullopt;
        return Date::FromYmd(part[0], part[1], part[2]);
    }

    std::string_view t_;
    size_t pos_ = 0;
    bool afterComma_ = false;
    bool lineStart_ = true;
};

// Quoted text stays text even when it looks like a number; a bare field becomes an empty cell, a
// number if TextToNumber reads it, else text.
Cell FieldToCell(const Field& f) {
    switch (f.kind) {
        case FieldKind::Quoted:
            return f.text;
        case FieldKind::Date:
            return f.date;
        case FieldKind::Plain:
            break;
    }
    if (f.text.empty()) return Cell{};
    if (const auto n = TextToNumber(f.text)) return *n;
    return f.text;
}

// Used for the header counts and factor: quoted digits are read as numbers too, but a #date# field
// never is.
std::optional<double> FieldNumber(const Field& f) {
    if (f.kind == FieldKind::Date) return std::nullopt;
    return TextToNumber(f.text);
}

// --- Writing fields ---

std::string NumberText(double v) {
    // -0 compares equal to 0, so it is also written as 0 and never as -0.
    if (v == 0) return "0";  // also -0
    char buf[400];
    // Fixed notation with no precision gives the shortest digits that read back to the same
    // double, never an exponent: 1e20 becomes 100000000000000000000. 400 bytes hold any finite
    // double written this way, the largest needing 309 integer digits.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string NumberText(float v) {
    if (v == 0) return "0";
    char buf[100];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string DateText(Date d) {
    return "#" + IsoDate(d) + "#";
}

// A cell as a field; false when the format cannot hold it.
bool AppendCell(std::string& out, const Cell& c) {
    // std::visit needs a call for every alternative of Cell; an empty cell writes nothing, and
    // FieldToCell reads an empty field back as an empty cell.
    struct V {
        std::string& out;
        bool operator()(std::monostate) const { return true; }
        bool operator()(int16_t v) const {
            out += std::to_string(v);
            return true;
        }
        bool operator()(Currency v) const {
            out += CellToText(Cell{v});
            return true;
        }
        bool operator()(double v) const {
            if (!std::isfinite(v)) return false;
            out += NumberText(v);
            return true;
        }
        bool operator()(Date v) const {
            out += DateText(v);
            return true;
        }
        bool operator()(const std::string& s) const {
            // A quote inside would end the text early on reading, since FieldReader knows no
            // escape.
            if (s.find('"') != std::string::npos) return false;
            out += '"' + s + '"';
            return true;
        }
    };
    return std::visit(V{out}, c);
}

}  // namespace

Message LoadingErrorMessage() {
    return Message{"File not found or wrong format. Check Filename and/or Directory.", "Loading Error",
                   Buttons::Ok, Icon::None};
}

TrendResult<TrendData> ParseQrx(std::string_view bytes) {
    // QRX bytes are CP1252; all parsing works on the UTF-8 text.
    const std::string text = Cp1252ToUtf8(bytes);
    FieldReader reader(text);
    std::string error;
    auto fail = [&](const std::string& why) { return TrendResult<TrendData>{std::nullopt, why}; };

    // The header's four fields, in this order: record count, earnings count, title, factor.
    std::optional<Field> f[4];
    for (auto& field : f) {
        field = reader.Next(error);
        if (!field) return fail("header: " + error);
    }
    int16_t counts[2];
    const int limits[2] = {kMaxFileRecords, kMaxFileEarnings};
    const char* names[2] = {"record count", "earnings count"};
    for (int k = 0; k < 2; ++k) {
        const auto n = FieldNumber(*f[k]);
        if (!n) return fail(std::string("header: the ") + names[k] + " is no number");
        try {
            // ToInt16 throws when the number does not fit: 40000 fails here, while -1 passes and
            // then fails the range check below.
            counts[k] = ToInt16(*n);
        } catch (const std::exception&) {
            return fail(std::string("header: the ") + names[k] + " does not fit a 16-bit integer");
        }
        if (counts[k] < 0 || counts[k] > limits[k])
            return fail(std::string("header: the ") + names[k] + " is outside 0 to " +
                        std::to_string(limits[k]));
    }
    TrendData data;
    // A title written as #yyyy-mm-dd# is kept as that text, # signs included, not as a date.
    data.name = f[2]->kind == FieldKind::Date ? DateText(f[2]->date) : f[2]->text;
    const auto factor = FieldNumber(*f[3]);
    if (!factor) return fail("header: the factor is no number");
    try {
        data.factor = ToSingle(*factor);
    } catch (const std::exception&) {
        return fail("header: the factor is out of range");
    }

    // Earnings rows come before records in the file. Record dates are not checked here; QrxBytes
    // refuses any date CellToDate cannot read. Text after the last announced record is never read.
    for (int k = 1; k <= counts[1]; ++k) {
        std::array<Cell, 2> row;
        for (auto& cell : row) {
            const auto field = reader.Next(error);
            if (!field) return fail("earnings line " + std::to_string(k) + ": " + error);
            cell = FieldToCell(*field);
        }
        data.earnings.push_back(std::move(row));
    }
    for (int i = 1; i <= counts[0]; ++i) {
        Cell cells[3];
        for (auto& cell : cells) {
            const auto field = reader.Next(error);
            if (!field) return fail("record " + std::to_string(i) + ": " + error);
            cell = FieldToCell(*field);
        }
        data.records.push_back(TrendRecord{std::move(cells[0]), std::move(cells[1]), std::move(cells[2])});
    }
    return TrendResult<TrendData>{std::move(data), {}};
}

TrendResult<TrendData> ReadQrxFile(const std::string& path) {
    bool tooLarge = false;
    // tooLarge is tested before the missing bytes, so an oversized file gets its own message.
    const auto bytes = ReadRegularFile(path, kMaxQrxBytes, &tooLarge, true);
    if (tooLarge) return {std::nullopt, "the file is larger than a trend file can be"};
    if (!bytes) return {std::nullopt, "cannot read " + path};
    return ParseQrx(*bytes);
}

TrendResult<std::string> QrxBytes(const TrendData& data) {
    auto fail = [](const std::string& why) { return TrendResult<std::string>{std::nullopt, why}; };
    // These are the same limits ParseQrx checks on reading.
    if (data.records.size() > static_cast<size_t>(kMaxFileRecords))
        return fail("A file holds at most " + std::to_string(kMaxFileRecords) + " records.");
    if (data.earnings.size() > static_cast<size_t>(kMaxFileEarnings))
        return fail("A file holds at most " + std::to_string(kMaxFileEarnings) + " earnings years.");
    if (data.name.find('"') != std::string::npos) return fail("The title cannot hold a double quote.");
    if (!std::isfinite(data.factor)) return fail("The times-earnings factor is no number.");

    const std::string eol = "\r\n";
    // Example header: 520,0,"Prices",10 for 520 records, no earnings and a factor of 10.
    std::string out = std::to_string(data.records.size()) + "," + std::to_string(data.earnings.size()) +
                      ",\"" + data.name + "\"," + NumberText(data.factor) + eol;
    for (size_t k = 0; k < data.earnings.size(); ++k) {
        const auto& row = data.earnings[k];
        std::string line;
        // && runs the left call first, so the comma follows the first field and is added only when
        // that field was written.
        const bool held = AppendCell(line, row[0]) && AppendCell(line += ',', row[1]);
        if (!held)
            return fail("Earnings line " + std::to_string(k + 1) + " holds a value a file cannot hold.");
        out += line + eol;
    }
    for (size_t i = 0; i < data.records.size(); ++i) {
        const auto& r = data.records[i];
        const std::string which = "Record " + std::to_string(i + 1);
        const auto date = CellToDate(r.date);
        if (!date) return fail(which + " has a date that cannot be read.");
        if (!AppendCell(out, r.number)) return fail(which + " has a number a file cannot hold.");
        // Any date CellToDate can read is written as #yyyy-mm-dd#, whatever form the cell held it
        // in.
        out += ',' + DateText(*date) + ',';
        if (!AppendCell(out, r.value)) return fail(which + " has a value a file cannot hold.");
        out += eol;
    }
    // The whole text is built in UTF-8 and encoded once; a single character outside CP1252 fails
    // the save.
    auto bytes = Utf8ToCp1252(out);
    if (!bytes) return fail("The data holds characters that a trend file cannot hold.");
    return TrendResult<std::string>{std::move(*bytes), {}};
}

TrendResult<TrendData> TrendDataFromState(const AppState& s) {
    // The tables are 1-based and row 0 is never read. Any exception while reading them is reported
    // as counts that do not match the tables.
    try {
        TrendData data;
        data.name = s.DatabaseName;
        data.factor = s.EarningsFactor;
        for (int k = 1; k <= s.EarningsCount; ++k)
            data.earnings.push_back({s.EarningsTable(0, k), s.EarningsTable(1, k)});
        for (int i = 1; i <= s.RecordCount; ++i)
            data.records.push_back(TrendRecord{s.WorkTable(0, i), s.WorkTable(1, i), s.WorkTable(2, i)});
        return TrendResult<TrendData>{std::move(data), {}};
    } catch (const std::exception&) {
        return {std::nullopt, "The counts do not match the tables in memory."};
    }
}

// Resizes the tables, sets the counts and fills rows from 1. The int16_t casts rely on sizes that
// were already limited, as ParseQrx's header checks do. Names and FileChanged are left to the
// callers.
void InstallTrendData(AppState& s, const TrendData& data) {
    s.WorkTable.Redim(2, kTrendRowsAfterRead);
    s.EarningsTable.Redim(1, kEarningsRows);
    s.ReportTitles.Redim(3);
    s.RecordCount = static_cast<int16_t>(data.records.size());
    s.EarningsCount = static_cast<int16_t>(data.earnings.size());
    s.DatabaseName = data.name;
    s.EarningsFactor = data.factor;
    for (size_t k = 0; k < data.earnings.size(); ++k) {
        s.EarningsTable(0, static_cast<int>(k) + 1) = data.earnings[k][0];
        s.EarningsTable(1, static_cast<int>(k) + 1) = data.earnings[k][1];
    }
    for (size_t i = 0; i < data.records.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        s.WorkTable(0, row) = data.records[i].number;
        s.WorkTable(1, row) = data.records[i].date;
        s.WorkTable(2, row) = data.records[i].value;
    }
}

namespace {

// What a save failed for; only a name that cannot be a file gets the old "Bad Filename" text.
struct SaveError {
    std::string why;
    bool badName = false;
    bool replaced = false;  // the new version is in place all the same
};

// errno values that point at the path itself rather than at the disk or permissions; SaveTrendFile
// uses this to decide whether to add the Bad Filename text.
bool NameError(int err) {
    return err == ENOENT || err == ENOTDIR || err == EISDIR || err == ENAMETOOLONG || err == EINVAL ||
           err == ELOOP;
}

// The last versions (three unless the user chose otherwise) stay beside the file as <name>.bak,
// .bak2 and on.
std::optional<SaveError> SaveFile(const std::string& path, const std::string& bytes,
                                  bool* otherNames = nullptr, int backups = kTrendBackups) {
    const WriteResult written = WriteFileChecked(path, bytes, WriteOptions{backups});
    // otherNames is filled even when the write fails.
    if (otherNames) *otherNames = written.otherNames;
    if (written) return std::nullopt;
    return SaveError{written.message + ".", NameError(written.error), written.replaced};
}

}  // namespace

// Drops the badName and replaced flags and returns only the sentence.
std::optional<std::string> SaveFileAtomically(const std::string& path, const std::string& bytes) {
    if (auto failed = SaveFile(path, bytes)) return failed->why;
    return std::nullopt;
}

namespace {

// Falls back to the path as given when it cannot be made absolute; lexically_normal removes . and
// .. parts without touching the disk.
std::string WholePath(const std::string& path) {
    std::error_code ec;
    const fs::path whole = fs::absolute(path, ec);
    return ec ? path : whole.lexically_normal().string();
}

}  // namespace

// Nothing in s changes on failure; on success the tables are installed first, then the names are
// set.
std::optional<Message> LoadTrendFile(AppState& s, const std::string& path) {
    const auto read = ReadQrxFile(path);
    if (!read) {
        // The old message first, then what the command line says: the line or record and why.
        Message m = LoadingErrorMessage();
        // The reason follows the path, e.g. "record 12: a text has no closing double quote".
        m.text += "\n\n" + PrintableText(path + ": " + read.error);
        return m;
    }
    InstallTrendData(s, *read.value);
    s.LoadedFileName = fs::path(path).filename().string();
    s.LoadedFilePath = WholePath(path);
    // What was unsaved is gone (the user was asked first): memory now holds the file as it is.
    s.FileChanged = 0;
    return std::nullopt;
}

// Builds TrendData from the tables, encodes it and writes it with backups; the name, path and
// FileChanged change only when the write succeeds.
std::optional<Message> SaveTrendFile(AppState& s, const std::string& path, bool* otherNames, int backups) {
    auto failed = [](const std::string& why) {
        return Message{why + " Bad Filename. Must be in the form MYFILE.QRX", "Saving Error", Buttons::Ok,
                       Icon::None};
    };
    const auto data = TrendDataFromState(s);
    if (!data) return failed(data.error);
    const auto bytes = QrxBytes(*data.value);
    if (!bytes) return failed(bytes.error);
    if (const auto error = SaveFile(path, *bytes.value, otherNames, backups)) {
        if (error->badName) return failed("Cannot save: " + error->why);
        // A full disk or a folder that cannot be written to is no fault of the name.
        return Message{
            "Cannot save: " + error->why + (error->replaced ? "" : " The file on disk is unchanged."),
            "Saving Error", Buttons::Ok, Icon::None};
    }
    s.LoadedFileName = fs::path(path).filename().string();
    s.LoadedFilePath = WholePath(path);
    s.FileChanged = 0;
    return std::nullopt;
}

}  // namespace qv
