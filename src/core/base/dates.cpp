/*
 * Converts between calendar dates and serial day numbers, formats and parses short dates in a
 * process-wide style, and gives today's date. The style and a test override for today live in
 * file-level globals: SetShortDateStyle changes every later FormatShortDate and ParseShortDate,
 * and SetTodayForTesting makes Today return a fixed date until it is cleared with nullopt.
 */
#include "core/base/dates.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <vector>

namespace qv {

namespace {
ShortDateStyle g_style;
std::optional<Date> g_today;

// Days from 1970-01-01 (Howard Hinnant's civil-date algorithms).
int DaysFromCivil(int y, int m, int d) {
    // The year is shifted to begin in March so a leap day falls at its end; an era is a 400-year
    // cycle of 146097 days.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since March 1 of the shifted year: March 1 gives (153*0+2)/5+0 = 0, and January 1 gives
    // (153*10+2)/5 = 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
constexpr int kEpochOffset = 25569;  // 1970-01-01 is serial 25569
}  // namespace

bool IsValidYmd(int year, int month, int day) {
    // Years below 100 are rejected, so a two-digit year must be expanded before this check.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 1900 is not a leap year, 2000 is.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

Date Date::FromYmd(int year, int month, int day) {
    // No validation here; ParseShortDate checks IsValidYmd before building a date.
    return Date{DaysFromCivil(year, month, day) + kEpochOffset};
}

void Date::ToYmd(int& year, int& month, int& day) const {
    // The inverse of DaysFromCivil, working on the same March-based eras.
    int z = serial - kEpochOffset + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = yoe + era * 400;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp + (mp < 10 ? 3 : -9);
    year = y + (month <= 2);
}

void SetShortDateStyle(ShortDateStyle style) {
    g_style = style;
}
ShortDateStyle GetShortDateStyle() {
    return g_style;
}

std::string FormatShortDate(Date d) {
    int y, m, day;
    d.ToYmd(y, m, day);
    char buf[32];
    char s = g_style.separator;
    switch (g_style.order) {
        case DateOrder::DMY:
            std::snprintf(buf, sizeof buf, "%d%c%d%c%04d", day, s, m, s, y);
            break;
        case DateOrder::MDY:
            std::snprintf(buf, sizeof buf, "%d%c%d%c%04d", m, s, day, s, y);
            break;
        case DateOrder::YMD:
            std::snprintf(buf, sizeof buf, "%04d%c%d%c%d", y, s, m, s, day);
            break;
    }
    return buf;
}

std::string FormatDmyy(Date d) {
    int y, m, day;
    d.ToYmd(y, m, day);
    char buf[32];
    // The year becomes two digits with a leading zero; the day and month are unpadded.
    std::snprintf(buf, sizeof buf, "%d-%d-%02d", day, m, y % 100);
    return buf;
}

std::optional<Date> ParseShortDate(const std::string& text) {
    std::vector<std::string> parts(1);
    bool dotted = false;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = text.size();
    while (end > i && text[end - 1] == ' ') --end;
    for (; i < end; ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            parts.back() += c;
        } else if (c == '.' || c == '-' || c == '/') {
            // A separator with no digits before it rejects text such as "1..2" or one that starts
            // with a separator.
            if (parts.back().empty()) return std::nullopt;
            dotted = dotted || c == '.';
            parts.emplace_back();
        } else {
            return std::nullopt;
        }
    }
    // Exactly three parts are needed, and a trailing separator leaves the last one empty and is
    // rejected.
    if (parts.size() != 3 || parts.back().empty()) return std::nullopt;
    for (auto& p : parts)
        if (p.size() > 4) return std::nullopt;
    // Each part holds one to four digits by now, so stoi only sees digit text.
    int a = std::stoi(parts[0]), b = std::stoi(parts[1]), c = std::stoi(parts[2]);
    int y, m, d;
    size_t yearLen;
    // A four-digit year first is ISO 8601 (yyyy-mm-dd), as the program's own files and exports
    // write dates, whatever the desktop's order. Dots with the year last are day first by
    // convention (21.12.2026), also on a desktop that writes month first.
    const DateOrder order = parts[0].size() == 4 ? DateOrder::YMD : dotted ? DateOrder::DMY : g_style.order;
    switch (order) {
        case DateOrder::DMY:
            d = a, m = b, y = c, yearLen = parts[2].size();
            break;
        case DateOrder::MDY:
            m = a, d = b, y = c, yearLen = parts[2].size();
            break;
        default:
            y = a, m = b, d = c, yearLen = parts[0].size();
            break;
    }
    // Years of one or two digits pivot at 30: "29" gives 2029 and "30" gives 1930; three-digit
    // years are rejected.
    if (yearLen <= 2)
        y += y < 30 ? 2000 : 1900;
    else if (yearLen == 3)
        return std::nullopt;
    if (!IsValidYmd(y, m, d)) return std::nullopt;
    return Date::FromYmd(y, m, d);
}

Date Today() {
    // The override from SetTodayForTesting wins over the clock.
    if (g_today) return *g_today;
    auto now = std::chrono::system_clock::now();
    auto tt = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    // The date is taken in local time, so near midnight it can differ from the UTC date.
    return Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void SetTodayForTesting(std::optional<Date> d) {
    g_today = d;
}

}  // namespace qv
