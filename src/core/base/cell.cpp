/*
 * Converts the shared tables' cells between their variant alternatives and text: arithmetic views
 * (double, Currency), display text with or without a mask, plain number text and date reads. Two
 * number readers sit side by side: CellToDouble leans on strtod and throws on a mismatch, while
 * TextToNumber is a strict whole-text parser that returns nothing instead. CellNumber and
 * MaskedCellText route text cells through the strict one, so callers choose between a throwing
 * view and an optional one.
 */
#include "core/base/cell.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <type_traits>

#include "core/base/format.h"

namespace qv {

double CellToDouble(const Cell& c) {
    struct V {
        double operator()(std::monostate) const { return 0.0; }
        double operator()(int16_t v) const { return v; }
        double operator()(Currency v) const { return v.ToDouble(); }
        double operator()(double v) const { return v; }
        // A date counts as its serial day number, so arithmetic on a Date cell works in days.
        double operator()(Date v) const { return v.serial; }
        double operator()(const std::string& s) const {
            // A text counts only when all of it is a number, as in the old variant arithmetic.
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            while (end && *end == ' ') ++end;
            // strtod skips leading blanks itself and the loop above skips trailing ones, so "12 "
            // gives 12, while "12abc", "abc" and "" all throw.
            if (s.empty() || end == s.c_str() || *end != '\0') throw RuntimeError("Type mismatch");
            return v;
        }
    };
    return std::visit(V{}, c);
}

Currency CellToCurrency(const Cell& c) {
    if (auto* v = std::get_if<Currency>(&c)) return *v;
    if (auto* v = std::get_if<int16_t>(&c)) return Currency::Units(*v);
    // Anything other than Currency or int16_t goes through the double view, so a non-numeric text
    // throws here as well.
    return Currency::FromDouble(CellToDouble(c));
}

std::string CellToText(const Cell& c) {
    struct V {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int16_t v) const { return std::to_string(v); }
        std::string operator()(Currency v) const {
            // Like the old CStr: no trailing zeros.
            std::string s = v.ToString();
            while (s.back() == '0') s.pop_back();
            // After the trailing zeros go, a bare period goes too: "12.5000" gives "12.5" and
            // "12.0000" gives "12".
            if (s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(double v) const { return ShortestDecimal(v); }
        std::string operator()(Date v) const { return FormatShortDate(v); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, c);
}

std::string FormatCell(const Cell& c, const std::string& mask, TextNumber textNumber) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return Format(int64_t{0}, mask);
            } else if constexpr (std::is_same_v<T, Date>) {
                // Only these two masks show a Date as a date; under any other mask its serial is
                // formatted as a plain integer.
                if (mask == "Short Date" || mask == "d-m-yy") return Format(v, mask);
                return Format(int64_t{v.serial}, mask);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // A date typed in an entry field is kept as its text.
                if (mask == "Short Date") {
                    if (const auto d = ParseShortDate(v)) return Format(*d, mask);
                    return v;
                }
                // Without a textNumber a text stays unchanged under a numeric mask; MaskedCellText
                // passes TextToNumber, so " 12.5" is formatted as a number there.
                if (textNumber)
                    if (const auto n = textNumber(v)) return Format(*n, mask);
                return v;
            } else {
                return Format(v, mask);
            }
        },
        c);
}

std::optional<double> TextToNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text that is empty or all blanks and tabs is no number.
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    std::string t(text.substr(first, last - first + 1));
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    size_t digits = 0;
    bool period = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else if (t[i] == '.' && !period) {
            period = true;
        } else {
            break;
        }
    }
    // At least one digit is required, so ".", "+" and "-." are rejected while ".5" and "5." pass.
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        // D is accepted as an exponent mark but rewritten to e, the only one from_chars reads:
        // "1.5D3" becomes "1.5e3", 1500.
        t[i] = 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    // from_chars does not take a leading plus, so it is stepped over; a minus is left for
    // from_chars to read.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
    // An overflow such as "1e999" makes from_chars report an error, and the result is nothing
    // rather than an infinity.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {

template <typename T>
std::string PlainNumberOf(T value) {
    // A negative zero also compares equal to 0, so it prints "0" and never "-0".
    if (value == 0) return "0";
    const T magnitude = value < 0 ? -value : value;
    // Magnitudes from 1e-5 up to below 1e15 are written in fixed notation with their shortest
    // round-trip digits; others use general format, whose exponent is then capitalized.
    const auto format =
        magnitude >= T(1e-5) && magnitude < T(1e15) ? std::chars_format::fixed : std::chars_format::general;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, format);
    std::string out(buf, r.ptr);
    // The old text conversion wrote the exponent with a capital E.
    for (char& ch : out)
        if (ch == 'e') ch = 'E';
    return out;
}

}  // namespace

std::string PlainNumber(double value) {
    return PlainNumberOf(value);
}
std::string PlainNumber(float value) {
    return PlainNumberOf(value);
}

std::string CellPlainText(const Cell& c) {
    // Only doubles take the plain form; a Currency still goes through CellToText's trimming.
    if (const double* d = std::get_if<double>(&c)) return PlainNumber(*d);
    return CellToText(c);
}

std::optional<double> CellNumber(const Cell& c) {
    // Text never reaches CellToDouble's strtod here: "inf" or "0x10" are numbers to strtod but
    // nothing to TextToNumber.
    if (const std::string* t = std::get_if<std::string>(&c)) return TextToNumber(*t);
    try {
        return CellToDouble(c);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Date> CellToDate(const Cell& c) {
    if (const Date* d = std::get_if<Date>(&c)) return *d;
    if (const std::string* t = std::get_if<std::string>(&c)) return ParseShortDate(*t);
    return std::nullopt;
}

std::string ShortDateText(const Cell& c) {
    if (const auto d = CellToDate(c)) return FormatShortDate(*d);
    // A text that is no date, or a non-date cell, falls back to its plain text.
    return CellPlainText(c);
}

std::string MaskedCellText(const Cell& c, const std::string& mask) {
    return FormatCell(c, mask, &TextToNumber);
}

}  // namespace qv
