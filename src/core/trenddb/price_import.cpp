#include "core/trenddb/price_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "core/base/csv.h"
#include "core/trenddb/trend_records.h"

namespace qv {

namespace {

// A heading as compared: letters and digits only, lower case ("Adj. Close*" is "adjclose").
std::string Key(std::string_view heading) {
    std::string out;
    for (unsigned char c : heading)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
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

int ToInt(std::string_view t) {
    int v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// A date as written: year first (ISO, or eight digits), or two parts and a year whose order
// the file decides.
struct DateText {
    enum Kind { None, YearFirst, YearLast } kind = None;
    int a = 0, b = 0, year = 0;  // YearFirst: a month, b day; YearLast: the two parts as written
};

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
    if (p[0].size() == 4 && p[1].size() <= 2 && p[2].size() <= 2) {
        d = {DateText::YearFirst, ToInt(p[1]), ToInt(p[2]), ToInt(p[0])};
    } else if (p[0].size() <= 2 && p[1].size() <= 2 && (p[2].size() == 4 || p[2].size() == 2)) {
        int year = ToInt(p[2]);
        if (p[2].size() == 2) year += year < 30 ? 2000 : 1900;
        d = {DateText::YearLast, ToInt(p[0]), ToInt(p[1]), year};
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
            if (order == DateOrder::DMY) return MakeDate(d.year, d.b, d.a);
            if (order == DateOrder::MDY) return MakeDate(d.year, d.a, d.b);
            return std::nullopt;
        case DateText::None:
            break;
    }
    return std::nullopt;
}

// A price with `point` as its decimal mark; the other mark may group thousands (1,234.56 or
// 1.234,56).
std::optional<double> ReadPrice(std::string_view t, char point) {
    t = Trim(t);
    const char group = point == '.' ? ',' : '.';
    std::string plain;
    size_t digitsSinceGroup = 0;
    bool grouped = false, seenPoint = false;
    for (char c : t) {
        if (c == group) {
            if (seenPoint || plain.empty() || (grouped && digitsSinceGroup != 3)) return std::nullopt;
            grouped = true;
            digitsSinceGroup = 0;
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

// Weeks run Monday to Sunday; day 2 of the serials was a Monday.
int WeekOf(Date d) {
    const int x = d.serial - 2;
    return x >= 0 ? x / 7 : (x - 6) / 7;
}

std::string Quoted(std::string_view t) {
    return "'" + std::string(t) + "'";
}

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

PriceImport ImportPrices(std::string_view csvText, const PriceImportOptions& options) {
    PriceImport r;
    const CsvTable table = ReadCsv(csvText);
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
    std::vector<const CsvRow*> data;
    for (size_t i = h + 1; i < table.rows.size(); ++i) {
        if (BlankRow(table.rows[i]))
            r.skipped.push_back({table.rows[i].line, "blank line"});
        else
            data.push_back(&table.rows[i]);
    }
    const auto field = [](const CsvRow* row, size_t col) -> std::string_view {
        return col < row->fields.size() ? Trim(row->fields[col]) : std::string_view();
    };
    const auto find = [&head](const std::string& key, size_t skip) -> std::optional<size_t> {
        for (size_t c = 0; c < head.size(); ++c)
            if (c != skip && Key(head[c]) == key) return c;
        return std::nullopt;
    };

    size_t dateCol = 0;
    if (auto c = find("date", head.size())) {
        dateCol = *c;
    } else {
        for (size_t c2 = 0; c2 < head.size(); ++c2)
            if (Key(head[c2]).find("date") != std::string::npos) {
                dateCol = c2;
                break;
            }
    }

    // The decimal mark: a comma only in semicolon files whose numbers use it (1.234,56 or 12,5).
    char point = '.';
    if (table.separator == ';') {
        for (const CsvRow* row : data)
            for (size_t c = 0; c < row->fields.size(); ++c) {
                const std::string_view v = field(row, c);
                const size_t comma = v.rfind(','), dot = v.rfind('.');
                if (c != dateCol && comma != std::string_view::npos &&
                    (dot == std::string_view::npos || comma > dot))
                    point = ',';
            }
    }

    std::optional<size_t> priceCol;
    if (!options.column.empty()) {
        priceCol = find(Key(options.column), dateCol);
        if (!priceCol) {
            std::string names;
            for (size_t c = 0; c < head.size(); ++c) names += (c ? ", " : "") + Quoted(head[c]);
            r.error = "there is no column " + Quoted(options.column) + "; the columns are " + names;
            return r;
        }
    } else {
        // Finance sites that show one price a day call it Price.
        for (const char* name : {"close", "adjclose", "price"})
            if (!priceCol) priceCol = find(name, dateCol);
    }
    if (!priceCol) {
        // The last column whose values are mostly numbers.
        for (size_t c = head.size(); c-- > 0;) {
            if (c == dateCol) continue;
            int numbers = 0, filled = 0;
            for (const CsvRow* row : data) {
                if (field(row, c).empty()) continue;
                ++filled;
                numbers += ReadPrice(field(row, c), point).has_value();
            }
            if (numbers > 0 && 2 * numbers > filled) {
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

    // Day and month order: a first part above 12 makes it d/m/y, a second one m/d/y.
    std::optional<DateOrder> order = options.dateOrder;
    if (!order) {
        const CsvRow* dayFirst = nullptr;
        const CsvRow* monthFirst = nullptr;
        const CsvRow* undecided = nullptr;
        bool anyYearLast = false;
        for (const CsvRow* row : data) {
            const DateText d = SplitDate(field(row, dateCol));
            if (d.kind != DateText::YearLast) continue;
            anyYearLast = true;
            if (d.a > 12 && d.a <= 31 && d.b <= 12 && !dayFirst) dayFirst = row;
            if (d.b > 12 && d.b <= 31 && d.a <= 12 && !monthFirst) monthFirst = row;
            if (d.a != d.b && d.a <= 12 && d.b <= 12 && !undecided) undecided = row;
        }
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
            r.status = PriceImportStatus::Ambiguous;
            r.ambiguousText = std::string(field(undecided, dateCol));
            r.asDayMonth = *ReadDate(d, DateOrder::DMY);
            r.asMonthDay = *ReadDate(d, DateOrder::MDY);
            r.error = "the dates can be read day first or month first (line " +
                      std::to_string(undecided->line) + ": " + Quoted(r.ambiguousText) + " is " +
                      IsoDate(r.asDayMonth) + " or " + IsoDate(r.asMonthDay) + ")";
            return r;
        } else {
            order = anyYearLast ? DateOrder::DMY : DateOrder::YMD;
        }
    }
    r.dateOrder = *order;

    std::vector<PricePoint> rows;
    std::map<int, int> lineOfDate;  // date serial -> first line
    for (const CsvRow* row : data) {
        const std::string_view dateText = field(row, dateCol);
        const auto date = ReadDate(SplitDate(dateText), *order);
        if (!date) {
            r.skipped.push_back({row->line, dateText.empty()
                                                ? "no date"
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
        const auto [at, fresh] = lineOfDate.emplace(date->serial, row->line);
        if (!fresh) {
            r.skipped.push_back(
                {row->line, "the date " + IsoDate(*date) + " is also on line " + std::to_string(at->second)});
            continue;
        }
        rows.push_back({*date, *price});
    }
    std::sort(r.skipped.begin(), r.skipped.end(),
              [](const SkippedLine& a, const SkippedLine& b) { return a.line < b.line; });
    r.rowsRead = static_cast<int>(rows.size());
    if (rows.empty()) {
        r.error = "no line holds a date and a price";
        return r;
    }
    std::sort(rows.begin(), rows.end(),
              [](const PricePoint& a, const PricePoint& b) { return a.date < b.date; });

    // The usual step between rows tells daily from weekly and monthly files.
    std::vector<int> gaps;
    for (size_t i = 1; i < rows.size(); ++i) gaps.push_back(rows[i].date.serial - rows[i - 1].date.serial);
    std::sort(gaps.begin(), gaps.end());
    const int gap = gaps.empty() ? 7 : gaps[gaps.size() / 2];
    r.interval = gap <= 4 ? PriceInterval::Daily : gap < 25 ? PriceInterval::Weekly : PriceInterval::Monthly;

    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // Daily rows: the newest row of each week stands for the week.
        if (r.interval == PriceInterval::Daily && !r.points.empty() &&
            WeekOf(r.points.back().date) == WeekOf(it->date))
            continue;
        r.points.push_back(*it);
    }
    if (r.points.size() > static_cast<size_t>(kMaxFileRecords)) {
        r.olderDropped = static_cast<int>(r.points.size()) - kMaxFileRecords;
        r.points.resize(kMaxFileRecords);
    }
    r.status = PriceImportStatus::Imported;
    return r;
}

std::string ImportSummary(const PriceImport& r) {
    if (r.status != PriceImportStatus::Imported) return r.error + "\n";
    const int n = static_cast<int>(r.points.size());
    const char* unit = r.interval == PriceInterval::Monthly ? "monthly" : "weekly";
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

TrendData TrendDataFromImport(const PriceImport& import, const std::string& name) {
    TrendData data;
    data.name = name;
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
    for (size_t i = 0; i < existing.size(); ++i) {
        const auto d = CellToDate(existing[i].date);
        if (!d) return {std::nullopt, "the date of record " + std::to_string(i + 1) + " cannot be read"};
        byDate.emplace(d->serial, all.size());
        all.push_back({*d, existing[i]});
    }
    RecordMerge m;
    for (const PricePoint& p : imported) {
        if (auto it = byDate.find(p.date.serial); it != byDate.end()) {
            m.overlapping.push_back(p.date);
            if (wins == OverlapWins::Imported) all[it->second].record.value = Cell{p.value};
            continue;
        }
        ++m.added;
        all.push_back({p.date, {Cell{}, Cell{p.date}, Cell{p.value}}});
    }
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.date > b.date; });
    std::sort(m.overlapping.begin(), m.overlapping.end(), [](Date a, Date b) { return a > b; });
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
        out += CsvLine(
            {CsvCellText(r.number), date ? IsoDate(*date) : CsvCellText(r.date), CsvCellText(r.value)});
    }
    if (data.earnings.empty()) return out;
    out += kCsvLineEnd;
    out += CsvLine({"Year", "Earnings"});
    for (const auto& [year, earnings] : data.earnings)
        out += CsvLine({CsvCellText(year), CsvCellText(earnings)});
    return out;
}

void ApplyImportedDatabase(AppState& s, const TrendData& data) {
    InstallTrendData(s, data);
    s.LoadedFileName.clear();
    s.LoadedFilePath.clear();
    s.FileChanged = 1;
}

void ApplyMergedRecords(AppState& s, const RecordMerge& merge) {
    const auto kept = TrendDataFromState(s);
    TrendData data = kept ? *kept.value : TrendData{};
    data.records = merge.records;
    const std::string loaded = s.LoadedFileName;
    InstallTrendData(s, data);
    s.LoadedFileName = loaded;
    s.FileChanged = 1;
}

}  // namespace qv
