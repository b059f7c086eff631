/*
 * Turns the text of a price download into dated prices for a trend file, and merges or installs
 * them. ImportPrices decodes UTF-16 and detects the delimiter and the heading line. It then picks
 * the date column, decimal mark, price column and day-month order from the headings and from
 * statistics over the data rows. Only after that does it read each row, skipping any without a
 * usable date or price, with a reason. Accepted rows are sorted, their interval judged from the
 * median gap, daily rows cut to one per week, and the newest kMaxFileRecords kept newest first for
 * ImportSummary, TrendDataFromImport and MergeRecords.
 */
#include "core/trenddb/price_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "core/base/csv.h"
#include "core/base/printable.h"
#include "core/base/safe_file.h"
#include "core/base/utf_text.h"
#include "core/trenddb/trend_records.h"

namespace qv {

namespace {

// A heading as compared: letters and digits only, lower case ("Adj. Close*" is "adjclose",
// "CLÔTURE" is "clôture"). Letters beyond ASCII are kept as their UTF-8 bytes; the capitals of
// Latin-1 are lowered.
std::string Key(std::string_view heading) {
    // ASCII keeps only letters and digits. A 0xC2 lead byte is dropped along with the byte after
    // it. A 0xC3 pair in the capitals' range has its second byte raised by 0x20, which in UTF-8
    // gives the small letter; 0x97 is passed over as no capital. Every other byte from 0x80 up is
    // copied unchanged, so capitals of other scripts are not lowered.
    std::string out;
    for (size_t i = 0; i < heading.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(heading[i]);
        if (c < 0x80) {
            if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
            continue;
        }
        unsigned char next = i + 1 < heading.size() ? static_cast<unsigned char>(heading[i + 1]) : 0;
        if (c == 0xC2) {  // the Latin-1 signs and blanks: no letters
            ++i;
            continue;
        }
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            out += static_cast<char>(c);
            out += static_cast<char>(next + 0x20);
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

bool AllDigits(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A text with no digits, or one that overflows int, leaves v at 0 because from_chars does not
// write on failure; callers then see a day, month or column of 0.
int ToInt(std::string_view t) {
    int v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// A date as written: year first (ISO, or eight digits), or two parts and a year whose order
// the file decides. With the year last, dots are day first by convention (03.01.2024).
struct DateText {
    // With None, ReadDate gives no date and DateFault gives no specific reason.
    enum Kind { None, YearFirst, YearLast } kind = None;
    int a = 0, b = 0, year = 0;  // YearFirst: a month, b day; YearLast: the two parts as written
    char separator = 0;
};

// Examples: "20240105" is YearFirst 2024, 1, 5; "05/03/24" is YearLast with parts 5 and 3 and year
// 2024; "05/03-24" is None, because the second separator must repeat the first.
DateText SplitDate(std::string_view t) {
    t = Trim(t);
    // A time of day after the date ("2024-01-05 16:00:00", "2024-01-05T00:00Z") is dropped.
    if (const size_t cut = t.find_first_of(" T"); cut != std::string_view::npos) t = t.substr(0, cut);
    DateText d;
    if (t.size() == 8 && AllDigits(t)) {
        d.kind = DateText::YearFirst;
        d.year = ToInt(t.substr(0, 4));
        d.a = ToInt(t.substr(4, 2));
        d.b = ToInt(t.substr(6, 2));
        return d;
    }
    const size_t s1 = t.find_first_of("-/.");
    if (s1 == std::string_view::npos) return d;
    const size_t s2 = t.find(t[s1], s1 + 1);
    if (s2 == std::string_view::npos) return d;
    const std::string_view p[3] = {t.substr(0, s1), t.substr(s1 + 1, s2 - s1 - 1), t.substr(s2 + 1)};
    for (const auto& part : p)
        if (!AllDigits(part)) return d;
    // A four-digit first part is the year; a last year has two or four digits. Any other lengths,
    // a three-digit year for one, leave kind None.
    if (p[0].size() == 4 && p[1].size() <= 2 && p[2].size() <= 2) {
        d = {DateText::YearFirst, ToInt(p[1]), ToInt(p[2]), ToInt(p[0]), t[s1]};
    } else if (p[0].size() <= 2 && p[1].size() <= 2 && (p[2].size() == 4 || p[2].size() == 2)) {
        int year = ToInt(p[2]);
        // Two-digit years pivot at 30: 29 becomes 2029, 30 becomes 1930.
        if (p[2].size() == 2) year += year < 30 ? 2000 : 1900;
        d = {DateText::YearLast, ToInt(p[0]), ToInt(p[1]), year, t[s1]};
    }
    return d;
}

std::optional<Date> MakeDate(int year, int month, int day) {
    if (!IsValidYmd(year, month, day)) return std::nullopt;
    return Date::FromYmd(year, month, day);
}

std::optional<Date> ReadDate(const DateText& d, DateOrder order) {
    switch (d.kind) {
        case DateText::YearFirst:
            return MakeDate(d.year, d.a, d.b);
        case DateText::YearLast:
            // Dotted dates are day first whatever the order. A date with the year last under order
            // YMD has no reading and is refused.
            if (order == DateOrder::DMY || d.separator == '.') return MakeDate(d.year, d.b, d.a);
            if (order == DateOrder::MDY) return MakeDate(d.year, d.a, d.b);
            return std::nullopt;
        case DateText::None:
            break;
    }
    return std::nullopt;
}

// Blanks as a price may hold them: ASCII, the no-break space and the narrow no-break space.
size_t BlankAt(std::string_view t, size_t i) {
    // Returns the blank's length in bytes at i, or 0 where none starts, so callers can step over a
    // multi-byte blank whole.
    if (i >= t.size()) return 0;
    if (t[i] == ' ' || t[i] == '\t') return 1;
    if (t.substr(i, 2) == "\xC2\xA0") return 2;
    if (t.substr(i, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}

std::string_view TrimBlanks(std::string_view t) {
    for (size_t n; (n = BlankAt(t, 0)) != 0;) t.remove_prefix(n);
    while (!t.empty()) {
        size_t n = 0;
        // Tries lengths 1 to 3 at the end, so a trailing two-byte or three-byte blank is removed
        // as a unit rather than byte by byte.
        for (size_t k = 1; k <= 3 && k <= t.size() && n == 0; ++k)
            if (BlankAt(t, t.size() - k) == k) n = k;
        if (n == 0) break;
        t.remove_suffix(n);
    }
    return t;
}

// Only t is lowered, so every prefix passed in must already be lower case, as the kCurrencies
// entries are.
bool StartsWithNoCase(std::string_view t, std::string_view prefix) {
    if (t.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

// The currency signs and codes a price may carry before or after its figure.
constexpr std::string_view kCurrencies[] = {
    "us$", "c$",  "a$",  "$",   "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", "eur", "usd",
    "gbp", "chf", "jpy", "cad", "aud",          "sfr.",     "fr.",      "dm",
};

// The price text without one currency sign or code at either end.
std::string_view WithoutCurrency(std::string_view t) {
    // At most one sign or code is taken off each end, and the first entry that matches wins. That
    // is why "us$" comes before "$" and "sfr." before "fr.": so they are removed whole.
    t = TrimBlanks(t);
    for (std::string_view c : kCurrencies)
        if (StartsWithNoCase(t, c)) {
            t = TrimBlanks(t.substr(c.size()));
            break;
        }
    for (std::string_view c : kCurrencies)
        if (t.size() >= c.size() && StartsWithNoCase(t.substr(t.size() - c.size()), c)) {
            t = TrimBlanks(t.substr(0, t.size() - c.size()));
            break;
        }
    return t;
}

// A price with `point` as its decimal mark; the other mark, or a blank, may group thousands
// (1,234.56, 1.234,56 or 1 234,56). A currency sign or code around it is passed over.
std::optional<double> ReadPrice(std::string_view text, char point) {
    // Group marks and blanks are dropped and the decimal mark becomes '.'. Everything else, signs
    // included, is left for TextToNumber to judge. With point ',', "1.234,56" becomes "1234.56";
    // with point '.', "12,34" is refused because the run after the group mark holds two digits,
    // not three.
    const std::string_view t = WithoutCurrency(text);
    const char group = point == '.' ? ',' : '.';
    std::string plain;
    size_t digitsSinceGroup = 0;
    bool grouped = false, seenPoint = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const size_t blank = BlankAt(t, i);
        if (c == group || blank != 0) {
            // A group mark or blank is refused after the decimal mark, at the very start, or when
            // the run before it (after an earlier group) did not hold exactly three digits; the
            // first run may be any length.
            if (seenPoint || plain.empty() || (grouped && digitsSinceGroup != 3)) return std::nullopt;
            grouped = true;
            digitsSinceGroup = 0;
            if (blank != 0) i += blank - 1;
            continue;
        }
        if (c == point) {
            if (grouped && digitsSinceGroup != 3) return std::nullopt;
            seenPoint = true;
            grouped = false;
            plain += '.';
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) ++digitsSinceGroup;
        plain += c;
    }
    if (grouped && digitsSinceGroup != 3) return std::nullopt;
    const auto n = TextToNumber(plain);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// Which decimal mark a number as written shows beyond doubt: the last of two different marks,
// or a single mark not followed by exactly three digits. Nothing for 1,234 or 12.
std::optional<char> DecimalMarkShown(std::string_view text) {
    // Examples: "1.234,56" shows ',' because '.' comes earlier; "12,5" and "73.23" show their
    // mark; "1,234" (three digits after) and "1,234,567" (mark repeated) show nothing.
    const std::string_view t = WithoutCurrency(text);
    const size_t last = t.find_last_of(".,");
    if (last == std::string_view::npos) return std::nullopt;
    const char mark = t[last];
    const char other = mark == '.' ? ',' : '.';
    if (t.find(other) != std::string_view::npos && t.find(other) < last) return mark;
    size_t digits = 0;
    for (size_t i = last + 1; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
    if (digits == 0 || last + 1 + digits != t.size()) return std::nullopt;
    if (t.find(mark) != last) return std::nullopt;  // repeated: it groups
    if (digits != 3) return mark;
    return std::nullopt;
}

// Weeks run Monday to Sunday; day 2 of the serials was a Monday.
int WeekOf(Date d) {
    // Subtracting 6 before dividing makes the division round down for serials below 2: serials 2
    // to 8 are week 0, serial 1 is week -1.
    const int x = d.serial - 2;
    return x >= 0 ? x / 7 : (x - 6) / 7;
}

// A text from the file between quotes, its control characters escaped for the terminal.
std::string Quoted(std::string_view t) {
    return "'" + PrintableText(std::string(t)) + "'";
}

// Also true for a row with no fields at all.
bool BlankRow(const CsvRow& r) {
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const std::string& f) { return Trim(f).empty(); });
}

const char* IntervalWord(PriceInterval i) {
    switch (i) {
        case PriceInterval::Daily:
            return "daily";
        case PriceInterval::Weekly:
            return "weekly";
        case PriceInterval::Monthly:
            return "monthly";
    }
    return "";
}

// Example: 1234567 becomes "1,234,567".
std::string Grouped(int n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

namespace {

// The delimiter the heading line uses most, outside quotes: tab, semicolon or comma (a tie
// goes to the comma).
char DetectDelimiter(std::string_view text) {
    // A UTF-8 byte-order mark and leading line breaks or spaces are skipped, so the heading line
    // itself is what gets counted.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t start = 0;
    while (start < text.size() && (text[start] == '\r' || text[start] == '\n' || text[start] == ' ')) ++start;
    int tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        // Quotes toggle before the line-end test, so a delimiter or line break inside quotes is
        // neither counted nor taken as the end of the line.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\r' || c == '\n') break;
        tabs += c == '\t';
        semicolons += c == ';';
        commas += c == ',';
    }
    // Tabs win whenever present and not outnumbered; a semicolon needs strictly more than the
    // commas.
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
    return semicolons > commas ? ';' : ',';
}

bool KeyIn(const std::string& key, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), key) != names.end();
}
bool KeyHas(const std::string& key, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&key](std::string_view p) { return key.find(p) != std::string::npos; });
}

// How well a heading names the closing price: 0 best, nothing when it does not.
std::optional<int> PriceRank(const std::string& key) {
    // Exact names rank first: closing price 0, adjusted close 1, a plain price 2. After that,
    // headings containing open, high, low or their translations, or any other adj form, are
    // refused. This happens before the looser substring ranks 3 and 4, so a key holding both
    // "high" and "close" is refused.
    if (KeyIn(key, {"close", "closelast", "closeprice", "closingprice", "lastclose", "schlusskurs", "schluss",
                    "clôture", "cloture", "cierre", "chiusura", "slot", "slotkoers"}))
        return 0;
    if (KeyIn(key, {"adjclose", "adjustedclose", "adjclosingprice", "adjustedclosingprice"})) return 1;
    if (KeyIn(key, {"kurs", "price", "nav"})) return 2;
    if (KeyHas(key, {"open", "high", "low", "eröffnung", "erster", "hoch", "tief", "ouverture", "apertura",
                     "máximo", "mínimo", "massimo", "minimo"}))
        return std::nullopt;
    if (KeyHas(key, {"adj"})) return std::nullopt;
    if (KeyHas(key, {"close", "closing", "schluss", "clôture", "cierre", "chiusura"})) return 3;
    if (KeyHas(key, {"kurs", "price", "prix", "preis", "precio", "prezzo"})) return 4;
    return std::nullopt;
}

bool VolumeName(const std::string& key) {
    return key == "vol" || KeyHas(key, {"volume", "volumen", "umsatz", "stücke", "stuecke", "shares"});
}

// What a column holds, counted over the data rows.
struct ColumnStats {
    int filled = 0;
    int numbers = 0;
    int wholes = 0;  // numbers without a fraction
    double largest = 0;
    // More than half the filled fields must read as prices: 6 of 10 qualifies, 5 of 10 does not.
    bool MostlyNumbers() const { return numbers > 0 && 2 * numbers > filled; }
    // Trading volumes: whole numbers, and large.
    bool LooksLikeVolume() const { return numbers > 0 && wholes == numbers && largest >= 10000; }
};

// The date as a reason to refuse its line, when its parts cannot be a date in either order.
std::optional<std::string> DateFault(const DateText& d, std::string_view text) {
    // Only a day or month of 0, or a year below 100, earns a specific reason; the caller words any
    // other unreadable date itself.
    if (d.kind == DateText::None) return std::nullopt;
    if (d.a == 0 || d.b == 0) return "the date " + Quoted(text) + " has a day or month of 0";
    if (d.year < 100) return "the date " + Quoted(text) + " has a year below 100";
    return std::nullopt;
}

}  // namespace

// The read is bounded by kMaxPriceFileBytes; the bytes and any error text are passed on as they
// came.
TrendResult<std::string> ReadPriceFile(const std::string& path) {
    UserFileRead read = ReadUserFile(path, kMaxPriceFileBytes, "a price file");
    return {std::move(read.bytes), std::move(read.error)};
}

PriceImport ImportPrices(std::string_view csvText, const PriceImportOptions& options) {
    PriceImport r;
    std::string decoded;
    // decoded owns the converted text and csvText views it from here on, so decoded must outlive
    // every later use of csvText.
    if (auto utf8 = Utf16ToUtf8(csvText)) {
        decoded = std::move(*utf8);
        csvText = decoded;
    } else if (csvText.substr(0, 4) == std::string_view("\x00\x00\xFE\xFF", 4) ||
               csvText.substr(0, 4) == std::string_view("\xFF\xFE\x00\x00", 4)) {
        r.error = "the file is UTF-32 text, which cannot be read; save it as UTF-8";
        return r;
    }
    // Only the first 4096 bytes are searched for a NUL.
    if (csvText.substr(0, 4096).find('\0') != std::string_view::npos) {
        r.error =
            "the file holds NUL bytes: it may be UTF-16 text without a byte-order mark; save it as "
            "UTF-8 or UTF-16 with a byte-order mark";
        return r;
    }
    const CsvTable table = ReadCsv(csvText, DetectDelimiter(csvText));
    if (table.error) {
        r.error = *table.error;
        return r;
    }
    size_t h = 0;
    while (h < table.rows.size() && BlankRow(table.rows[h])) ++h;
    if (h == table.rows.size()) {
        r.error = "the file holds no heading line";
        return r;
    }
    const std::vector<std::string>& head = table.rows[h].fields;
    r.headings = head;
    std::vector<const CsvRow*> data;
    for (size_t i = h + 1; i < table.rows.size(); ++i) {
        if (BlankRow(table.rows[i]))
            r.skipped.push_back({table.rows[i].line, "blank line"});
        else
            data.push_back(&table.rows[i]);
    }
    // The preview holds up to kPreviewRows data rows as their raw fields.
    for (size_t i = 0; i < data.size() && i < kPreviewRows; ++i) r.firstRows.push_back(data[i]->fields);
    // Missing trailing fields read as empty, so short rows need no separate check.
    const auto field = [](const CsvRow* row, size_t col) -> std::string_view {
        return col < row->fields.size() ? Trim(row->fields[col]) : std::string_view();
    };
    // Finds the first heading whose key equals the given one, passing over column skip (the date
    // column).
    const auto find = [&head](const std::string& key, size_t skip) -> std::optional<size_t> {
        for (size_t c = 0; c < head.size(); ++c)
            if (c != skip && Key(head[c]) == key) return c;
        return std::nullopt;
    };

    // Exact date names are tried across all headings before any heading that merely contains a
    // date word; with neither, column 0 holds the dates.
    size_t dateCol = 0;
    {
        bool found = false;
        for (size_t c = 0; c < head.size() && !found; ++c)
            if (KeyIn(Key(head[c]), {"date", "datum", "fecha", "data", "time", "timestamp"}))
                dateCol = c, found = true;
        for (size_t c = 0; c < head.size() && !found; ++c)
            if (KeyHas(Key(head[c]), {"date", "datum", "fecha"})) dateCol = c, found = true;
    }
    r.dateColumn = dateCol;

    // The decimal mark: the one the figures show beyond doubt (1.234,56, 12,5 or 73.23); a
    // comma only when more of them show it than the period.
    int commaMarks = 0, pointMarks = 0;
    // Every non-date field of every row votes, volume columns included.
    for (const CsvRow* row : data)
        for (size_t c = 0; c < row->fields.size(); ++c) {
            if (c == dateCol) continue;
            if (const auto mark = DecimalMarkShown(field(row, c)))
                (*mark == ',' ? commaMarks : pointMarks) += 1;
        }
    // With no figure to tell, a semicolon file is taken to come from a decimal-comma country.
    const char point = commaMarks > pointMarks                                        ? ','
                       : commaMarks == 0 && pointMarks == 0 && table.separator == ';' ? ','
                                                                                      : '.';

    // Per-column statistics, read with the chosen decimal mark; they drive the automatic column
    // choice and the volume test.
    std::vector<ColumnStats> stats(head.size());
    for (size_t c = 0; c < head.size(); ++c) {
        for (const CsvRow* row : data) {
            const std::string_view v = field(row, c);
            if (v.empty()) continue;
            ++stats[c].filled;
            const auto n = ReadPrice(v, point);
            if (!n) continue;
            ++stats[c].numbers;
            stats[c].wholes += std::floor(*n) == *n;
            stats[c].largest = std::max(stats[c].largest, std::fabs(*n));
        }
    }

    std::optional<size_t> priceCol;
    if (!options.column.empty()) {
        // A named column is matched by heading key, never to the date column. Failing that, an
        // all-digit name is tried as a 1-based position, limited to six digits so ToInt cannot
        // overflow.
        priceCol = find(Key(options.column), dateCol);
        if (!priceCol && AllDigits(options.column)) {
            const size_t n = options.column.size() <= 6 ? static_cast<size_t>(ToInt(options.column)) : 0;
            if (n >= 1 && n <= head.size() && n - 1 != dateCol) priceCol = n - 1;
            // Choosing the date column by number is refused with its own message rather than
            // reported as missing.
            if (n >= 1 && n - 1 == dateCol && n <= head.size()) {
                r.error = "column " + options.column + " (" + Quoted(head[dateCol]) + ") holds the dates";
                return r;
            }
        }
        if (!priceCol) {
            std::string names;
            for (size_t c = 0; c < head.size(); ++c) names += (c ? ", " : "") + Quoted(head[c]);
            r.error = "there is no column " + Quoted(options.column) + "; the columns are " + names +
                      " (or give a number from 1 to " + std::to_string(head.size()) + ")";
            return r;
        }
    } else {
        // The heading that names the closing price best and holds prices; never a volume.
        // A named column without prices is taken only when nothing else is named; its lines
        // then say why they were skipped.
        std::optional<std::pair<bool, int>> best;
        // Scores compare as pairs, so a column that is mostly numbers beats a better-named one
        // that is not; among equal scores the leftmost wins, since only a smaller score replaces
        // the best. Example: a "Close" column of text scores (true, 0) and loses to a "Price"
        // column of numbers at (false, 2).
        for (size_t c = 0; c < head.size(); ++c) {
            const std::string key = Key(head[c]);
            const auto rank = PriceRank(key);
            if (c == dateCol || !rank || VolumeName(key)) continue;
            const std::pair<bool, int> score{!stats[c].MostlyNumbers(), *rank};
            if (!best || score < *best) best = score, priceCol = c;
        }
        if (best && best->first) {
            // Another column with prices, unnamed, serves better than a named one without.
            for (size_t c = head.size(); c-- > 0;)
                if (c != dateCol && !VolumeName(Key(head[c])) && !stats[c].LooksLikeVolume() &&
                    stats[c].MostlyNumbers()) {
                    priceCol = c;
                    break;
                }
        }
    }
    if (!priceCol) {
        // The last column whose values are mostly numbers and no trading volumes.
        for (size_t c = head.size(); c-- > 0;) {
            if (c == dateCol || VolumeName(Key(head[c])) || stats[c].LooksLikeVolume()) continue;
            if (stats[c].MostlyNumbers()) {
                priceCol = c;
                break;
            }
        }
        if (!priceCol) {
            r.error = "no column holds prices";
            return r;
        }
    }
    r.column = head[*priceCol];
    r.columnIndex = *priceCol;

    // Day and month order: a date that reads only day first makes it d/m/y, one that reads
    // only month first m/d/y. Dates that cannot be read either way decide nothing, nor do
    // dotted ones, which are always day first. Only slashes that read both ways ask; dashes
    // that do are day first, as the program itself writes d-m-yy.
    std::optional<DateOrder> order = options.dateOrder;
    // An order given in the options is used as is, without testing it against the dates.
    if (!order) {
        const CsvRow* dayFirst = nullptr;
        const CsvRow* monthFirst = nullptr;
        const CsvRow* undecided = nullptr;
        bool anyYearLast = false;
        for (const CsvRow* row : data) {
            const DateText d = SplitDate(field(row, dateCol));
            if (d.kind != DateText::YearLast) continue;
            anyYearLast = true;
            // Dotted dates decide nothing, since ReadDate always reads them day first.
            if (d.separator == '.') continue;
            const bool asDmy = ReadDate(d, DateOrder::DMY).has_value();
            const bool asMdy = ReadDate(d, DateOrder::MDY).has_value();
            if (asDmy && !asMdy && !dayFirst) dayFirst = row;
            if (asMdy && !asDmy && !monthFirst) monthFirst = row;
            // A date with equal parts such as 05/05/2024 reads the same both ways and raises no
            // question. Dashed dates that read both ways are not recorded, and end up read day
            // first.
            if (asDmy && asMdy && d.a != d.b && d.separator == '/' && !undecided) undecided = row;
        }
        // A line that can only be day first and another that can only be month first cannot share
        // one order, so the import stops.
        if (dayFirst && monthFirst) {
            r.error = "the dates are day first on line " + std::to_string(dayFirst->line) + " (" +
                      Quoted(field(dayFirst, dateCol)) + ") and month first on line " +
                      std::to_string(monthFirst->line) + " (" + Quoted(field(monthFirst, dateCol)) + ")";
            return r;
        }
        if (dayFirst)
            order = DateOrder::DMY;
        else if (monthFirst)
            order = DateOrder::MDY;
        else if (undecided) {
            const DateText d = SplitDate(field(undecided, dateCol));
            const auto asDayMonth = ReadDate(d, DateOrder::DMY);
            const auto asMonthDay = ReadDate(d, DateOrder::MDY);
            // Both readings were checked above; the test guards the question against any change.
            if (asDayMonth && asMonthDay) {
                // Ambiguous hands both readings of the first such date to the caller; an import
                // with options.dateOrder set settles the question.
                r.status = PriceImportStatus::Ambiguous;
                r.ambiguousText = PrintableText(std::string(field(undecided, dateCol)));
                r.asDayMonth = *asDayMonth;
                r.asMonthDay = *asMonthDay;
                r.error = "the dates can be read day first or month first (line " +
                          std::to_string(undecided->line) + ": '" + r.ambiguousText + "' is " +
                          IsoDate(r.asDayMonth) + " or " + IsoDate(r.asMonthDay) + ")";
                return r;
            }
            order = DateOrder::DMY;
        } else {
            // With no question raised, dates with the year last default to day first, and files
            // without them default to YMD.
            order = anyYearLast ? DateOrder::DMY : DateOrder::YMD;
        }
    }
    r.dateOrder = *order;

    std::vector<PricePoint> rows;
    std::map<int, int> lineOfDate;  // date serial -> first line
    for (const CsvRow* row : data) {
        const std::string_view dateText = field(row, dateCol);
        const DateText parts = SplitDate(dateText);
        const auto date = ReadDate(parts, *order);
        // Checks run in this order: date readable, price present and numeric, price above zero,
        // date not seen before. The first that fails is the row's only reason.
        if (!date) {
            const auto fault = DateFault(parts, dateText);
            r.skipped.push_back({row->line, dateText.empty() ? "no date"
                                            : fault          ? *fault
                                                    : "the date " + Quoted(dateText) + " cannot be read"});
            continue;
        }
        const std::string_view priceText = field(row, *priceCol);
        const auto price = ReadPrice(priceText, point);
        if (!price) {
            r.skipped.push_back({row->line, priceText.empty()
                                                ? "no price"
                                                : "the price " + Quoted(priceText) + " is no number"});
            continue;
        }
        if (*price <= 0) {
            r.skipped.push_back({row->line, "the price " + Quoted(priceText) + " is not above zero"});
            continue;
        }
        // The first line with a date keeps it; later lines with that date are skipped, naming the
        // first line.
        const auto [at, fresh] = lineOfDate.emplace(date->serial, row->line);
        if (!fresh) {
            r.skipped.push_back(
                {row->line, "the date " + IsoDate(*date) + " is also on line " + std::to_string(at->second)});
            continue;
        }
        rows.push_back({*date, *price});
    }
    // Blank-line skips were recorded before the others, so sorting by line interleaves them in
    // file order.
    std::sort(r.skipped.begin(), r.skipped.end(),
              [](const SkippedLine& a, const SkippedLine& b) { return a.line < b.line; });
    // rowsRead counts the accepted rows before the weekly reduction below.
    r.rowsRead = static_cast<int>(rows.size());
    if (rows.empty()) {
        r.error = "no line holds a date and a price";
        // The first reason tells most: a wrong column, a date form that cannot be read.
        for (const SkippedLine& l : r.skipped)
            if (l.reason != "blank line") {
                r.error += " (line " + std::to_string(l.line) + ": " + l.reason + ")";
                break;
            }
        return r;
    }
    std::sort(rows.begin(), rows.end(),
              [](const PricePoint& a, const PricePoint& b) { return a.date < b.date; });

    // The usual step between rows tells daily from weekly and monthly files.
    std::vector<int> gaps;
    for (size_t i = 1; i < rows.size(); ++i) gaps.push_back(rows[i].date.serial - rows[i - 1].date.serial);
    std::sort(gaps.begin(), gaps.end());
    // The median gap in days (the upper one for an even count) keeps a few long gaps from
    // deciding; a single row has no gap and counts as weekly. Example: gaps 1, 1, 1, 3, 3 give 1,
    // so the file is daily.
    const int gap = gaps.empty() ? 7 : gaps[gaps.size() / 2];
    // 4 days or less is daily, 5 to 24 weekly, 25 and more monthly.
    r.interval = gap <= 4 ? PriceInterval::Daily : gap < 25 ? PriceInterval::Weekly : PriceInterval::Monthly;

    // Walking from the newest makes the points newest first. In daily files a row is dropped when
    // its week matches the last kept point, which is newer, so each week keeps its latest day.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // Daily rows: the newest row of each week stands for the week.
        if (r.interval == PriceInterval::Daily && !r.points.empty() &&
            WeekOf(r.points.back().date) == WeekOf(it->date))
            continue;
        r.points.push_back(*it);
    }
    // The newest kMaxFileRecords points are kept; olderDropped says how many older ones went.
    if (r.points.size() > static_cast<size_t>(kMaxFileRecords)) {
        r.olderDropped = static_cast<int>(r.points.size()) - kMaxFileRecords;
        r.points.resize(kMaxFileRecords);
    }
    r.status = PriceImportStatus::Imported;
    return r;
}

std::string ImportSummary(const PriceImport& r) {
    // A failed or ambiguous import is summarised by its error alone.
    if (r.status != PriceImportStatus::Imported) return r.error + "\n";
    const int n = static_cast<int>(r.points.size());
    // Daily rows were already reduced to weeks, so only monthly files report monthly values.
    const char* unit = r.interval == PriceInterval::Monthly ? "monthly" : "weekly";
    // points is newest first, so back() holds the first date and front() the last.
    std::string s = IsoDate(r.points.back().date) + " to " + IsoDate(r.points.front().date) + ": " +
                    Grouped(n) + " " + unit + (n == 1 ? " value" : " values") + " of " + Quoted(r.column) +
                    " from " + Grouped(r.rowsRead) + " " + IntervalWord(r.interval) +
                    (r.rowsRead == 1 ? " row" : " rows");
    if (r.olderDropped > 0)
        s += "; the oldest " + Grouped(r.olderDropped) + " left out (a trend file holds " +
             std::to_string(kMaxFileRecords) + ")";
    const size_t k = r.skipped.size();
    s += "; " + (k == 0 ? std::string("no") : Grouped(static_cast<int>(k))) + (k == 1 ? " line" : " lines") +
         " skipped\n";
    for (const SkippedLine& l : r.skipped) s += "line " + std::to_string(l.line) + ": " + l.reason + "\n";
    return s;
}

std::string FirstCharacters(const std::string& text, size_t count) {
    size_t i = 0;
    // Counts characters by stepping over UTF-8 continuation bytes (10xxxxxx), so a multi-byte
    // character is never cut; a count of 0 gives an empty text.
    for (size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

std::string ImportedDatabaseName(const std::string& path) {
    // The file name without its folders and extension, shortened to the title length in
    // characters.
    return FirstCharacters(std::filesystem::path(path).stem().string(), kTrendTitleLength);
}

TrendData TrendDataFromImport(const PriceImport& import, const std::string& name) {
    TrendData data;
    data.name = name;
    // Records are numbered from 1 in points order, newest first; the data carries no earnings.
    for (size_t i = 0; i < import.points.size(); ++i)
        data.records.push_back(
            {Cell{static_cast<int16_t>(i + 1)}, Cell{import.points[i].date}, Cell{import.points[i].value}});
    return data;
}

TrendResult<RecordMerge> MergeRecords(const std::vector<TrendRecord>& existing,
                                      const std::vector<PricePoint>& imported, OverlapWins wins) {
    struct Entry {
        Date date;
        TrendRecord record;
    };
    std::vector<Entry> all;
    std::map<int, size_t> byDate;  // serial -> first entry
    // Any existing record whose date cannot be read stops the merge, naming it by its 1-based
    // position. For duplicate existing dates byDate keeps the first, and only that record can be
    // overwritten.
    for (size_t i = 0; i < existing.size(); ++i) {
        const auto d = CellToDate(existing[i].date);
        if (!d) return {std::nullopt, "the date of record " + std::to_string(i + 1) + " cannot be read"};
        byDate.emplace(d->serial, all.size());
        all.push_back({*d, existing[i]});
    }
    RecordMerge m;
    for (const PricePoint& p : imported) {
        // An imported date that is already present is listed as overlapping and either replaces
        // that record's value or is dropped; it never adds a second record.
        if (auto it = byDate.find(p.date.serial); it != byDate.end()) {
            m.overlapping.push_back(p.date);
            if (wins == OverlapWins::Imported) all[it->second].record.value = Cell{p.value};
            continue;
        }
        ++m.added;
        // New records get an empty number cell; every record is renumbered from 1 after sorting
        // and trimming.
        all.push_back({p.date, {Cell{}, Cell{p.date}, Cell{p.value}}});
    }
    // stable_sort puts the newest first and keeps entries with equal dates in their order,
    // existing records before imported ones.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.date > b.date; });
    std::sort(m.overlapping.begin(), m.overlapping.end(), [](Date a, Date b) { return a > b; });
    // Entries beyond kMaxFileRecords are dropped from the oldest end after sorting, whether
    // imported or existing.
    if (all.size() > static_cast<size_t>(kMaxFileRecords)) {
        m.olderDropped = static_cast<int>(all.size()) - kMaxFileRecords;
        all.resize(kMaxFileRecords);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        m.records.push_back(all[i].record);
        m.records.back().number = Cell{static_cast<int16_t>(i + 1)};
    }
    return {std::move(m), {}};
}

std::string TrendDataCsv(const TrendData& data) {
    std::string out = CsvLine({"Record", "Date", "Value"});
    for (const TrendRecord& r : data.records) {
        // A date typed in the entry row is short-date text until the file is saved.
        const auto date = CellToDate(r.date);
        // Dates that can be read are written as ISO dates; other date cells are written as their
        // text.
        out += CsvLine(
            {CsvCellText(r.number), date ? IsoDate(*date) : CsvCellText(r.date), CsvCellText(r.value)});
    }
    // The earnings section follows only when there are earnings, after an empty line and its own
    // heading.
    if (data.earnings.empty()) return out;
    out += kCsvLineEnd;
    out += CsvLine({"Year", "Earnings"});
    for (const auto& [year, earnings] : data.earnings)
        out += CsvLine({CsvCellText(year), CsvCellText(earnings)});
    return out;
}

void ApplyImportedDatabase(AppState& s, const TrendData& data) {
    // The imported data belongs to no file yet: name and path are cleared and the data is flagged
    // as changed.
    InstallTrendData(s, data);
    s.LoadedFileName.clear();
    s.LoadedFilePath.clear();
    s.FileChanged = 1;
}

void ApplyMergedRecords(AppState& s, const RecordMerge& merge) {
    // Keeps everything of the current database except its records. If the state cannot be read as
    // trend data, an empty TrendData holding only the merged records is installed.
    const auto kept = TrendDataFromState(s);
    TrendData data = kept ? *kept.value : TrendData{};
    data.records = merge.records;
    // The loaded file name is saved around the install and put back, so the merged data keeps the
    // open file's name while flagged as changed.
    const std::string loaded = s.LoadedFileName;
    InstallTrendData(s, data);
    s.LoadedFileName = loaded;
    s.FileChanged = 1;
}

}  // namespace qv
