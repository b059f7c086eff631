// Calendar dates as day serials (day 0 is 30 Dec 1899, as the old files' arithmetic assumes),
// and the regional short-date format, which the windows take from the system locale.
#pragma once

#include <optional>
#include <string>

namespace qv {

struct Date {
    int serial = 0;  // days since 1899-12-30
    static Date FromYmd(int year, int month, int day);
    void ToYmd(int& year, int& month, int& day) const;
    Date AddDays(int days) const { return Date{serial + days}; }
    friend bool operator==(Date a, Date b) { return a.serial == b.serial; }
    friend auto operator<=>(Date a, Date b) { return a.serial <=> b.serial; }
};

bool IsValidYmd(int year, int month, int day);

// Day, month and year order of the user's short dates, and their separator.
enum class DateOrder { DMY, MDY, YMD };
struct ShortDateStyle {
    DateOrder order = DateOrder::MDY;
    char separator = '/';
};
void SetShortDateStyle(ShortDateStyle style);
ShortDateStyle GetShortDateStyle();

// A date in the short date format, always with a four-digit year.
std::string FormatShortDate(Date d);
// "d-m-yy": 5 March 1997 gives 5-3-97.
std::string FormatDmyy(Date d);
// Reads a date typed in the short date order, or year first with four digits (ISO 2026-12-21);
// ".", "-" or "/" separate the parts; dots with the year last are day first whatever the
// desktop's order (03.01.2024 is 3 January). Two-digit years 00-29 are 20xx, 30-99 are 19xx.
// Returns nothing for a text that is no date.
std::optional<Date> ParseShortDate(const std::string& text);

// Today's date; tests may pin it.
Date Today();
void SetTodayForTesting(std::optional<Date> d);

}  // namespace qv
