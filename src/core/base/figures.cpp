/*
 * Reads typed or pasted figures into doubles, and keeps the desktop's number separators in one
 * shared global that SetDesktopNumbers writes and that ReadFigure's default locale and
 * DesktopDecimalComma read. ReadFigure passes the text through Normalised to drop blanks and
 * strips a sign, a currency symbol (via StripSymbol) and a "%". It then splits off an exponent,
 * decides which of "." and "," is the decimal, checks the grouping with GroupsValid, and hands a
 * plain "digits.fraction e exponent" text to std::from_chars. "&H"/"&O" integers skip that path:
 * ReadOldInteger checks their digits and ReadNumber converts them. CommaMayGroupOrDecimal uses the
 * same normalisation to spot a lone ambiguous comma.
 */
#include "core/base/figures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/base/numbers.h"

namespace qv {

namespace {

// Starts as "." decimal and "," group until SetDesktopNumbers replaces it; DesktopNumbers hands it
// out as ReadFigure's default locale.
NumberLocale g_desktop;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // An empty prefix never matches, so an empty symbol from the settings strips nothing; case
    // folding is byte by byte with tolower, so only ASCII letters fold.
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // Compares the tail of the text that has the suffix's length: "12CHF" with "chf" matches its
    // last three bytes.
    return text.size() >= suffix.size() && StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Blanks of every kind go, typographic minus and apostrophe become plain ones.
std::string Normalised(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kBlanks = {
        "\xC2\xA0",      // no-break space
        "\xE2\x80\xAF",  // narrow no-break space (French grouping)
        "\xE2\x80\x89",  // thin space
        "\xE2\x80\x87",  // figure space
        "\xE2\x80\x8B",  // zero-width space
        "\xEF\xBB\xBF",  // byte order mark, from a pasted file
    };
    std::string out;
    size_t i = 0;
    // Walks byte by byte; a multi-byte blank or sign is matched as its whole UTF-8 sequence, and
    // any other byte is copied, so other UTF-8 characters pass through intact.
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        bool blank = false;
        for (std::string_view b : kBlanks)
            if (text.substr(i, b.size()) == b) {
                i += b.size();
                blank = true;
                break;
            }
        if (blank) continue;
        if (text.substr(i, 3) == "\xE2\x88\x92") {  // minus sign
            out += '-';
            i += 3;
        } else if (text.substr(i, 3) == "\xE2\x80\x99") {  // right single quote (Swiss grouping)
            out += '\'';
            i += 3;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Removes one currency symbol at the start (or the end) of the text; false when there is none.
bool StripSymbol(std::string& t, bool atStart, std::string_view own) {
    // The first match wins, so "SFr." comes before "Fr." and "Fr." before "Fr"; with "Fr" first,
    // "Fr.5" would lose only "Fr" and read as 0.5.
    static constexpr std::array<std::string_view, 12> kSymbols = {
        "SFr.", "Fr.", "CHF", "EUR", "USD", "GBP", "DM", "Fr", "$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5",
    };
    auto tryOne = [&](std::string_view s) {
        // The settings may hold a symbol with blanks; the text has none left.
        std::string bare = Normalised(s);
        if (bare.empty()) return false;
        // Only one occurrence is removed, and ASCII case is ignored, so "usd12" loses "usd".
        if (atStart ? StartsWithNoCase(t, bare) : EndsWithNoCase(t, bare)) {
            t = atStart ? t.substr(bare.size()) : t.substr(0, t.size() - bare.size());
            return true;
        }
        return false;
    };
    // A symbol made of figure characters would eat the figure itself.
    if (own.find_first_of("0123456789.,'+-%") == std::string_view::npos && tryOne(own)) return true;
    // The user's own symbol is tried before the fixed list, so it wins where both would match.
    for (std::string_view s : kSymbols)
        if (tryOne(s)) return true;
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every group after the first holds exactly three digits, the first one to three.
bool GroupsValid(std::string_view digits, char sep) {
    // "1,234,567" gives group lengths 1, 3, 3 and passes; "12,34" fails on its two-digit second
    // group, and a leading or doubled separator gives an empty group and fails.
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t at = digits.find(sep, start);
        const size_t len = (at == std::string_view::npos ? digits.size() : at) - start;
        if (first ? (len < 1 || len > 3) : len != 3) return false;
        if (at == std::string_view::npos) return true;
        first = false;
        start = at + 1;
    }
}

std::optional<double> ReadOldInteger(const std::string& t) {
    // The caller has already checked that t has at least two bytes, starts with '&' and has H or O
    // second, so anything but H means octal.
    const int base = std::toupper(static_cast<unsigned char>(t[1])) == 'H' ? 16 : 8;
    if (t.size() < 3) return std::nullopt;
    // Only digits of the base may follow: "&O18" is refused here, whereas ReadNumber alone would
    // stop at the 8 and return 1.
    for (size_t i = 2; i < t.size(); ++i) {
        const char c = t[i];
        const bool ok =
            base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '7');
        if (!ok) return std::nullopt;
    }
    return ReadNumber(t);
}

}  // namespace

void SetDesktopNumbers(const NumberLocale& locale) {
    g_desktop = locale;
}

const NumberLocale& DesktopNumbers() {
    return g_desktop;
}

bool DesktopDecimalComma() {
    return g_desktop.decimal == ",";
}

std::optional<double> ReadFigure(std::string_view text, const NumberLocale& locale,
                                 std::string_view currencySymbol) {
    std::string t = Normalised(text);
    if (t.empty()) return 0.0;
    // Old integers are recognised only at the very start, before any sign or symbol, so "-&H10"
    // falls through and is refused on its '&'.
    if (t.size() >= 2 && t[0] == '&' &&
        (std::toupper(static_cast<unsigned char>(t[1])) == 'H' ||
         std::toupper(static_cast<unsigned char>(t[1])) == 'O'))
        return ReadOldInteger(t);

    bool negative = false, signed_ = false, symbol = false;
    // Called before and after the leading symbol, but signed_ lets only one sign through: "-$5"
    // and "$-5" both read -5, while "-$-5" keeps a '-' that fails the mantissa check.
    auto takeSign = [&] {
        if (!signed_ && !t.empty() && (t[0] == '+' || t[0] == '-')) {
            negative = t[0] == '-';
            signed_ = true;
            t.erase(0, 1);
        }
    };
    takeSign();
    if (StripSymbol(t, true, currencySymbol)) symbol = true;
    takeSign();
    // The "%" is dropped without scaling ("5%" reads 5), and before the trailing symbol is looked
    // for, so "12EUR%" reads but "12%EUR" does not.
    if (!t.empty() && t.back() == '%') t.pop_back();
    // A trailing symbol is looked for only when none led, so "$5$" keeps its last "$" and fails.
    if (!symbol && StripSymbol(t, false, currencySymbol)) symbol = true;
    // A text that was only a sign, a symbol or a "%" is no number.
    if (t.empty()) return std::nullopt;

    // The mantissa and an optional exponent.
    std::string mantissa = t, exponent;
    // The first E or D splits the text; letters of a currency code are already gone, so "1.5D3"
    // reads 1500.
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
        if (c == 'E' || c == 'D') {
            mantissa = t.substr(0, i);
            exponent = t.substr(i + 1);
            break;
        }
    }
    // A mantissa shorter than t means a marker was found, so "12E" with an empty exponent is
    // refused too.
    if (!exponent.empty() || mantissa.size() != t.size()) {
        size_t j = 0;
        if (j < exponent.size() && (exponent[j] == '+' || exponent[j] == '-')) ++j;
        if (j == exponent.size()) return std::nullopt;
        for (; j < exponent.size(); ++j)
            if (!IsDigit(exponent[j])) return std::nullopt;
    }
    bool anyDigit = false;
    // Only digits and the three separators may remain; letters, a second sign or stray symbols
    // make the text no number.
    for (char c : mantissa) {
        if (IsDigit(c)) {
            anyDigit = true;
        } else if (c != '.' && c != ',' && c != '\'') {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;

    // Which of "." and "," is the decimal separator.
    const size_t lastDot = mantissa.rfind('.'), lastComma = mantissa.rfind(',');
    const auto count = [&](char c) { return std::count(mantissa.begin(), mantissa.end(), c); };
    char decimal = 0;
    // With both present, the last one is the decimal: "1.234,56" gives ',' and "1,234.56" gives
    // '.'.
    if (lastDot != std::string::npos && lastComma != std::string::npos) {
        decimal = lastDot > lastComma ? '.' : ',';
    } else if (lastDot != std::string::npos || lastComma != std::string::npos) {
        const char sep = lastDot != std::string::npos ? '.' : ',';
        // Only one kind is present, and npos is the largest size_t, so min picks that one's
        // position.
        const size_t at = std::min(lastDot, lastComma);
        // A repeated separator ("1,234,567") leaves decimal at 0, so all of them group.
        if (count(sep) == 1) {
            // With the "." locale, "1,234" groups (1234) and "1,23" is 1.23; with a "," locale
            // "1,234" is 1.234; ",500" (at 0) is always a decimal, 0.5.
            const bool followedByThree = mantissa.size() - at - 1 == 3 && at > 0;
            const bool localeDecimal = locale.decimal.size() == 1 && locale.decimal[0] == sep;
            decimal = (localeDecimal || !followedByThree) ? sep : 0;
        }
    }
    std::string whole = mantissa, fraction;
    if (decimal != 0) {
        const size_t at = mantissa.rfind(decimal);
        whole = mantissa.substr(0, at);
        fraction = mantissa.substr(at + 1);
        // With the "." locale, "1.5'0" takes the dot as decimal, and the apostrophe in the
        // fraction "5'0" refuses it.
        if (fraction.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    }
    // What is left of the separators groups the whole part; one kind of grouping only.
    char group = 0;
    // The first non-digit fixes the grouping character: in "1'234.567,89" the comma is the
    // decimal, and the dot after the apostrophe refuses the text.
    for (char c : whole) {
        if (IsDigit(c)) continue;
        if (group != 0 && c != group) return std::nullopt;
        group = c;
    }
    // Apostrophes go through the same check, so "12'34" is refused.
    if (group != 0 && !GroupsValid(whole, group)) return std::nullopt;
    std::string plain;
    for (char c : whole)
        if (IsDigit(c)) plain += c;
    // ".5" has no whole digits; the "0" keeps the text handed to from_chars a plain number.
    if (plain.empty()) plain = "0";
    if (!fraction.empty()) {
        plain += '.';
        plain += fraction;
    }
    if (!exponent.empty()) {
        plain += 'e';
        plain += exponent;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest double is as good as 0; above the largest is beyond every box.
        if (plain.find("e-") != std::string::npos) return negative ? -0.0 : 0.0;
        throw RuntimeError("Overflow");
    }
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(v)) return std::nullopt;
    // The sign is applied last, so "-0" reads as negative zero.
    return negative ? -v : v;
}

bool CommaMayGroupOrDecimal(std::string_view text) {
    const std::string t = Normalised(text);
    const size_t comma = t.find(',');
    // No comma, or more than one, leaves no doubt: "1,234,567" can only be grouping.
    if (comma == std::string::npos || t.find(',', comma + 1) != std::string::npos) return false;
    // A dot or an apostrophe settles which separator is which, so "1,234.5" gives false.
    if (t.find_first_of(".'") != std::string::npos) return false;
    size_t digits = 0;
    while (comma + 1 + digits < t.size() && IsDigit(t[comma + 1 + digits])) ++digits;
    // "7,500" gives true; "7,5000" has four digits and ",500" has no digit before the comma, so
    // both give false; text after the three digits is not looked at, which is why "7,500%" counts.
    return digits == 3 && comma > 0 && IsDigit(t[comma - 1]);
}

}  // namespace qv
