// Reading a figure the way a person types or pastes it.
//
// The old reader (ReadNumber) stops at the first character it does not know, so "$1,234.56"
// reads as 0 and "1,234.56" as 1. ReadFigure takes the forms a figure arrives in — the
// program's own display texts, a bank statement, a spreadsheet, a desktop with a decimal comma
// — and reads them as meant, or says that the text is no number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// How the desktop writes figures: its decimal and grouping separators (UTF-8).
struct NumberLocale {
    std::string decimal = ".";
    std::string group = ",";
};

// The desktop's separators; the windows set them from the system locale at start-up. The
// command line keeps the plain form.
void SetDesktopNumbers(const NumberLocale& locale);
const NumberLocale& DesktopNumbers();
// True where the desktop writes a decimal comma: the comma key then types the decimal.
bool DesktopDecimalComma();

// The value of a typed or pasted figure, or nothing when the text is no number.
//  - blanks anywhere (also no-break and thin spaces) are ignored; an empty text is 0;
//  - one sign, "+" or "-", before or after a currency symbol;
//  - a currency symbol or code before or after ($, €, £, ¥, DM, Fr., SFr., CHF, EUR, USD,
//    GBP, and `currencySymbol`), a "%" after;
//  - "." and "," : where both appear the last one is the decimal separator and the other
//    groups; a separator that appears more than once groups; a single one is the locale's
//    decimal when it is that, else it groups when exactly three digits follow it and is the
//    decimal otherwise; "'" always groups; groups after the first have three digits;
//  - an exponent (E or D) after the digits, and the old "&H"/"&O" integers.
// Throws RuntimeError when the value is beyond the double range.
std::optional<double> ReadFigure(std::string_view text, const NumberLocale& locale = DesktopNumbers(),
                                 std::string_view currencySymbol = {});

// Whether a text's only separator is one comma with exactly three digits after it ("7,500",
// "7,500%"): a thousands separator on one desktop, a decimal comma on another. A reader that
// must mean the same everywhere refuses it where neither reading is the likelier.
bool CommaMayGroupOrDecimal(std::string_view text);

}  // namespace qv
