// The return series of a history file or a trend file.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/csv.h"
#include "core/risk/risk.h"
#include "core/trenddb/qrx_file.h"

namespace qv {

namespace {

// Far more years than any series of yearly returns holds.
constexpr size_t kMaxHistoryBytes = size_t{4} << 20;
constexpr int kWeeksPerYear = 52;

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// A percent figure: a plain decimal, with a decimal comma in a semicolon file, an optional
// trailing "%". Nothing for anything else.
std::optional<double> PercentNumber(std::string_view field, bool decimalComma) {
    std::string t = Trim(field);
    if (!t.empty() && t.back() == '%') t = Trim(std::string_view(t).substr(0, t.size() - 1));
    if (decimalComma) std::replace(t.begin(), t.end(), ',', '.');
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> YearNumber(std::string_view field) {
    const std::string t = Trim(field);
    int y = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), y);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return y;
}

HistoryRead Fail(std::string text) {
    HistoryRead r;
    r.error = std::move(text);
    return r;
}

// A percent as an entry box holds it; false when it leaves the range a rate may have.
bool ToPercent(double v, Currency& out) {
    if (!(v > -100) || v > 1e9) return false;
    out = Currency::FromDouble(v);
    return out > Currency::Units(-100);
}

}  // namespace

HistoryRead ParseHistoryCsv(std::string_view text) {
    // A semicolon on the first line makes it a semicolon file, whose numbers may have a decimal
    // comma ("2001;10,5" holds as many commas as semicolons).
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    const char separator = firstLine.find(';') != std::string_view::npos ? ';' : ',';
    const CsvTable table = ReadCsv(text, separator);
    const bool decimalComma = separator == ';';
    ReturnHistory out;
    bool first = true;
    for (const CsvRow& row : table.rows) {
        if (row.fields.empty() || (row.fields.size() == 1 && Trim(row.fields[0]).empty())) continue;
        const std::string where = "line " + std::to_string(row.line) + ": ";
        const std::optional<int> year = YearNumber(row.fields[0]);
        if (first && !year) {
            first = false;  // a header row
            continue;
        }
        first = false;
        if (!year) return Fail(where + "\"" + Trim(row.fields[0]) + "\" is no year");
        if (row.fields.size() < 2) return Fail(where + "no return after the year");
        if (row.fields.size() > 3) return Fail(where + "more than year, return and inflation");
        HistoryYear y;
        y.year = *year;
        const std::optional<double> ret = PercentNumber(row.fields[1], decimalComma);
        if (!ret) return Fail(where + "the return \"" + Trim(row.fields[1]) + "\" is no number");
        if (!ToPercent(*ret, y.returnPercent)) return Fail(where + "a return must lie above -100 %");
        if (row.fields.size() == 3 && !Trim(row.fields[2]).empty()) {
            const std::optional<double> infl = PercentNumber(row.fields[2], decimalComma);
            if (!infl) return Fail(where + "the inflation \"" + Trim(row.fields[2]) + "\" is no number");
            Currency f;
            if (!ToPercent(*infl, f)) return Fail(where + "an inflation must lie above -100 %");
            y.inflationPercent = f;
        }
        if (!out.empty() && y.year != out.back().year + 1)
            return Fail(where + "the year " + std::to_string(y.year) + " does not follow " +
                        std::to_string(out.back().year));
        out.push_back(y);
    }
    if (table.error) return Fail(*table.error);
    if (out.empty()) return Fail("the file holds no years");
    HistoryRead r;
    r.history = std::move(out);
    return r;
}

HistoryRead ReadHistoryFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return Fail("cannot read " + path);
    const std::string text = bytes.str();
    if (text.size() > kMaxHistoryBytes) return Fail(path + " is too large for a file of yearly returns");
    HistoryRead r = ParseHistoryCsv(text);
    if (!r) r.error = path + ": " + r.error;
    return r;
}

HistoryRead HistoryFromTrend(const TrendData& data) {
    const auto& recs = data.records;
    ReturnHistory newestFirst;
    for (size_t k = 0; (k + 1) * kWeeksPerYear < recs.size(); ++k) {
        const TrendRecord& later = recs[k * kWeeksPerYear];
        const TrendRecord& earlier = recs[(k + 1) * kWeeksPerYear];
        const std::optional<double> a = CellNumber(later.value), b = CellNumber(earlier.value);
        const std::optional<Date> date = CellToDate(later.date);
        const std::string which = "record " + std::to_string(k * kWeeksPerYear + 1);
        if (!a || !b || !date) return Fail(which + " or the one 52 weeks before it cannot be read");
        if (!(*b > 0)) return Fail("a value 52 weeks before " + which + " is not above 0");
        HistoryYear y;
        int month = 0, day = 0;
        date->ToYmd(y.year, month, day);
        if (!ToPercent(100 * (*a / *b - 1), y.returnPercent))
            return Fail(which + " gives a return at or below -100 %");
        newestFirst.push_back(y);
    }
    if (newestFirst.empty())
        return Fail("the trend file holds less than a year of weekly values (53 records)");
    HistoryRead r;
    r.history = ReturnHistory(newestFirst.rbegin(), newestFirst.rend());
    return r;
}

HistoryRead ReadTrendReturns(const std::string& path) {
    const TrendResult<TrendData> read = ReadQrxFile(path);
    if (!read) return Fail(path + ": " + read.error);
    HistoryRead r = HistoryFromTrend(*read.value);
    if (!r) r.error = path + ": " + r.error;
    return r;
}

}  // namespace qv
