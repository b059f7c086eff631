// The return series of a history file or a trend file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/base/csv.h"
#include "core/base/printable.h"
#include "core/base/safe_file.h"
#include "core/base/utf_text.h"
#include "core/risk/risk.h"
#include "core/trenddb/qrx_file.h"

namespace qv {

namespace {

// One year of a trend file is taken as 52 weekly records, so yearly returns compare records 52
// apart.
constexpr int kWeeksPerYear = 52;
// Characters of a field shown in a message.
constexpr size_t kShownCharacters = 40;

// Only spaces and tabs are stripped. A field of nothing else gives an empty string.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// A field of the file in a message: quoted, cut short, its control characters escaped so that
// the terminal shows them instead of obeying them.
std::string Shown(std::string_view field) {
    const std::string t = Trim(field);
    // The loop counts characters by UTF-8 sequence, not by byte. The max with 1 moves past a byte
    // that starts no valid sequence (length 0), so the loop always advances. A 50-character field
    // shows its first 40 and then "...".
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    size_t end = 0, count = 0;
    while (end < t.size() && count < kShownCharacters) {
        end += std::max<size_t>(1, Utf8SequenceLength(p + end, t.size() - end));
        ++count;
    }
    return "\"" + PrintableText(t.substr(0, end)) + (end < t.size() ? "..." : "") + "\"";
}

// A percent figure: a plain decimal, with a decimal comma in a semicolon or tab file, an
// optional trailing "%". Nothing for anything else.
std::optional<double> PercentNumber(std::string_view field, bool decimalComma) {
    std::string t = Trim(field);
    // Example: "10,5 %" in a semicolon file becomes "10,5" here and "10.5" on the next line.
    if (!t.empty() && t.back() == '%') t = Trim(std::string_view(t).substr(0, t.size() - 1));
    // Commas become points only when no point is present, so "1.234,5" keeps its comma and fails
    // to parse.
    if (decimalComma && t.find('.') == std::string::npos) std::replace(t.begin(), t.end(), ',', '.');
    // std::from_chars takes no leading '+', so it is removed here.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Trailing text such as "5x" fails the end check. "inf" and "nan", which from_chars accepts,
    // fail the finiteness check.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool HasDigit(std::string_view field) {
    return std::any_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

HistoryRead Fail(std::string text) {
    HistoryRead r;
    r.error = std::move(text);
    return r;
}

// A year from 1 to 9999, read before any arithmetic on it; or why not.
std::optional<int> YearNumber(std::string_view field, std::string& error) {
    const std::string t = Trim(field);
    int y = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), y);
    // An out-of-range number such as "12345" still consumes every character. It counts as whole
    // and gets the message naming the range. "20x1" is not whole and gets "is no year".
    const bool whole = !t.empty() && end == t.data() + t.size();
    if (whole && ec == std::errc() && y >= kFirstHistoryYear && y <= kLastHistoryYear) return y;
    error = Shown(t) + (whole ? " is no year from 1 to 9999" : " is no year");
    return std::nullopt;
}

// A percent as an entry box holds it; false when it leaves the range a rate may have.
bool ToPercent(double v, Currency& out) {
    // The negated comparison also rejects NaN. The upper bound keeps the value small enough before
    // it is converted.
    if (!(v > -100) || v > 1e9) return false;
    out = Currency::FromDouble(v);
    // This checks again after conversion, so a value that the conversion brings to -100 or below
    // is refused.
    return out > Currency::Units(-100);
}

// The file's bytes as UTF-8 text, or why they are none.
std::optional<std::string> Utf8Text(std::string_view bytes, std::string& error) {
    if (auto utf8 = Utf16ToUtf8(bytes)) return utf8;
    if (bytes.substr(0, 4) == std::string_view("\xFF\xFE\x00\x00", 4) ||
        bytes.substr(0, 4) == std::string_view("\x00\x00\xFE\xFF", 4)) {
        error = "not UTF-8 text but UTF-32, which cannot be read; save it as UTF-8";
        return std::nullopt;
    }
    // The first bad byte is the first NUL if there is one. Otherwise it is where a walk over valid
    // UTF-8 sequences stops, which happens when Utf8SequenceLength returns 0.
    const size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos || !IsUtf8(bytes)) {
        size_t bad = nul;
        if (bad == std::string_view::npos) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
            bad = 0;
            while (size_t n = Utf8SequenceLength(p + bad, bytes.size() - bad)) bad += n;
        }
        const auto line =
            1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bad), '\n');
        error = "line " + std::to_string(line) + ": not UTF-8 text" +
                (nul != std::string_view::npos ? " (a NUL byte: UTF-16 without a byte-order mark?)" : "") +
                "; save the file as UTF-8, or as UTF-16 with a byte-order mark";
        return std::nullopt;
    }
    return std::string(bytes);
}

// The first line that holds anything decides: a tab without a semicolon makes a tab file, a
// semicolon a semicolon file; both may have decimal commas ("2001;10,5").
char SeparatorOf(std::string_view text) {
    // The byte-order mark is skipped so it does not count as content of the first line.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    size_t start = text.find_first_not_of(" \r\n");
    // An empty or blank file falls back to commas.
    if (start == std::string_view::npos) return ',';
    // On the last line find_first_of gives npos, and substr then takes the rest of the text.
    const std::string_view line = text.substr(start, text.find_first_of("\r\n", start) - start);
    // A semicolon wins even when the line also holds tabs.
    if (line.find(';') != std::string_view::npos) return ';';
    return line.find('\t') != std::string_view::npos ? '\t' : ',';
}

}  // namespace

HistoryRead ParseHistoryCsv(std::string_view bytes, const HistoryOptions& options) {
    std::string error;
    const std::optional<std::string> decoded = Utf8Text(bytes, error);
    if (!decoded) return Fail(error);
    const std::string_view text = *decoded;
    const char separator = SeparatorOf(text);
    const CsvTable table = ReadCsv(text, separator);
    // Both semicolon and tab files read decimal commas. Comma files cannot, since there the comma
    // separates fields.
    const bool decimalComma = separator != ',';
    // With fractions, 0.05 is scaled to 5 %.
    const double scale = options.fractions ? 100 : 1;
    ReturnHistory out;
    bool first = true;
    bool fractionLike = true, anyReturn = false;
    for (const CsvRow& row : table.rows) {
        // Blank rows are skipped before the heading test, so a heading may follow blank lines.
        if (row.fields.empty() || (row.fields.size() == 1 && Trim(row.fields[0]).empty())) continue;
        const std::string where = "line " + std::to_string(row.line) + ": ";
        // A heading names its columns: a first field with a digit is a year, or a typo of one.
        if (first && !HasDigit(row.fields[0])) {
            first = false;
            continue;
        }
        first = false;
        const std::optional<int> year = YearNumber(row.fields[0], error);
        if (!year) return Fail(where + error);
        if (row.fields.size() < 2) return Fail(where + "no return after the year");
        if (row.fields.size() > 3) return Fail(where + "more than year, return and inflation");
        HistoryYear y;
        y.year = *year;
        const std::optional<double> ret = PercentNumber(row.fields[1], decimalComma);
        if (!ret) return Fail(where + "the return " + Shown(row.fields[1]) + " is no number");
        if (!ToPercent(*ret * scale, y.returnPercent)) return Fail(where + "a return must lie above -100 %");
        // fractionLike stays true only while every return lies strictly between -1 and 1.
        // anyReturn keeps a file of all-zero returns from being taken for fractions.
        fractionLike = fractionLike && *ret > -1 && *ret < 1;
        anyReturn = anyReturn || *ret != 0;
        // An empty third field leaves the year without an inflation figure.
        if (row.fields.size() == 3 && !Trim(row.fields[2]).empty()) {
            const std::optional<double> infl = PercentNumber(row.fields[2], decimalComma);
            if (!infl) return Fail(where + "the inflation " + Shown(row.fields[2]) + " is no number");
            Currency f;
            if (!ToPercent(*infl * scale, f)) return Fail(where + "an inflation must lie above -100 %");
            y.inflationPercent = f;
        }
        // Years must rise by exactly one. 2001 followed by 2003 fails with "the year 2003 does not
        // follow 2001".
        if (!out.empty() && y.year != out.back().year + 1)
            return Fail(where + "the year " + std::to_string(y.year) + " does not follow " +
                        std::to_string(out.back().year));
        out.push_back(y);
    }
    // Only a file whose rows all parse reaches this check. A row error found earlier is reported
    // instead.
    if (table.error) return Fail(PrintableText(*table.error));
    if (out.empty()) return Fail("the file holds no years");
    // Example: returns 0.05 and -0.02 without the fractions option are refused here.
    if (!options.fractions && fractionLike && anyReturn)
        return Fail("the returns look like fractions (0.05 = 5 %); write percents, or pass --fractions");
    HistoryRead r;
    r.history = std::move(out);
    return r;
}

HistoryRead ReadHistoryFile(const std::string& path, const HistoryOptions& options) {
    // The path goes into messages, so it is made printable first.
    const std::string name = PrintableText(path);
    const UserFileRead read =
        ReadUserFile(path, kMaxHistoryFileBytes, "a file of yearly returns", options.standardInput);
    if (!read) return Fail(name + ": " + read.error);
    HistoryRead r = ParseHistoryCsv(*read.bytes, options);
    if (!r) r.error = name + ": " + r.error;
    return r;
}

HistoryRead HistoryFromTrend(const TrendData& data) {
    const auto& recs = data.records;
    ReturnHistory newestFirst;
    // Record k*52 is the later value and record (k+1)*52 the earlier one, so higher indices lie
    // further back. With 105 records, k = 0 uses 0 and 52 and k = 1 uses 52 and 104; k = 2 would
    // need record 156, so two years result. 53 records give one.
    for (size_t k = 0; (k + 1) * kWeeksPerYear < recs.size(); ++k) {
        const TrendRecord& later = recs[k * kWeeksPerYear];
        const TrendRecord& earlier = recs[(k + 1) * kWeeksPerYear];
        const std::optional<double> a = CellNumber(later.value), b = CellNumber(earlier.value);
        const std::optional<Date> date = CellToDate(later.date);
        const std::string which = "record " + std::to_string(k * kWeeksPerYear + 1);
        if (!a || !b || !date) return Fail(which + " or the one 52 weeks before it cannot be read");
        // The earlier value divides the return, so it must be above 0. The negated test also
        // rejects NaN.
        if (!(*b > 0)) return Fail("a value 52 weeks before " + which + " is not above 0");
        HistoryYear y;
        int month = 0, day = 0;
        // The year is taken from the date of the later record; the month and day are unused.
        date->ToYmd(y.year, month, day);
        // A later value of 110 against an earlier 100 gives 100 * (1.1 - 1) = 10 %.
        if (!ToPercent(100 * (*a / *b - 1), y.returnPercent))
            return Fail(which + " gives a return at or below -100 %");
        newestFirst.push_back(y);
    }
    if (newestFirst.empty())
        return Fail("the trend file holds less than a year of weekly values (53 records)");
    HistoryRead r;
    // The years are gathered newest first and reversed here, so the history rises in years as a
    // parsed file does.
    r.history = ReturnHistory(newestFirst.rbegin(), newestFirst.rend());
    return r;
}

HistoryRead ReadTrendReturns(const std::string& path) {
    const TrendResult<TrendData> read = ReadQrxFile(path);
    // Read errors and conversion errors both begin with the printable path.
    if (!read) return Fail(PrintableText(path) + ": " + read.error);
    HistoryRead r = HistoryFromTrend(*read.value);
    if (!r) r.error = PrintableText(path) + ": " + r.error;
    return r;
}

}  // namespace qv
