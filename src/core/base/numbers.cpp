/*
 * Implements Currency's text conversions, plus checked arithmetic, conversions and number reading
 * that raise the old run-time errors as RuntimeError. A Currency keeps raw_, its value scaled by
 * kScale, with the four decimal places that Parse and ToChars read and write. Parse works in
 * __int128, and the result goes through Narrow. ReadNumber is the lenient old reader that stops at
 * the first unknown character, and ShortestDecimal gives the text that figures are formatted from.
 * The key filters send rejected keystrokes to Beep, which calls whatever handler SetBeepHandler
 * installed.
 */
#include "core/base/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/base/figures.h"

namespace qv {

using numbers_detail::CheckedSub;
using numbers_detail::DivRoundHalfEven;
using numbers_detail::Narrow;
using numbers_detail::Overflow;

void numbers_detail::Overflow() {
    throw RuntimeError("Overflow");
}

namespace {

// Null until a handler is installed, so Beep does nothing by default.
void (*g_beep)() = nullptr;

}  // namespace

Currency Currency::Parse(const std::string& text) {
    size_t i = 0;
    bool neg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    __int128 whole = 0;
    int digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        whole = whole * 10 + (text[i++] - '0');
        // The running whole part is capped just above 2^64, so the __int128 cannot overflow on
        // long input; the final raw value still goes through Narrow.
        if (whole > (__int128)1 << 64) Overflow();
        ++digits;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Digits past the fourth decimal are accepted only as zeros: "1.50000" parses, while
            // "1.00001" is a type mismatch rather than being rounded.
            if (fracDigits < 4) {
                frac = frac * 10 + (text[i] - '0');
                ++fracDigits;
            } else if (text[i] != '0') {
                throw RuntimeError("Type mismatch");
            }
            ++i;
            ++digits;
        }
    }
    // digits counts both parts, so "." or "-" alone fails, and any leftover character (a blank,
    // comma or exponent) fails too.
    if (digits == 0 || i != text.size()) throw RuntimeError("Type mismatch");
    // Pads the fraction to four digits: "2.5" gives frac 5000, so raw is 2 * kScale + 5000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 raw = whole * kScale + frac;
    return FromRaw(Narrow(neg ? -raw : raw));
}

// Writes into the caller's buffer without a terminator and returns the length; the longest text
// (sign, 20 digits, point, four decimals) fits the 32 bytes that ToString gives. The magnitude is
// negated in __int128, so the most negative raw value is written correctly.
size_t Currency::ToChars(char* buf) const {
    __int128 v = raw_;
    char* p = buf;
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    p = std::to_chars(p, p + 21, static_cast<unsigned long long>(v / kScale)).ptr;
    *p++ = '.';
    auto frac = static_cast<unsigned>(v % kScale);
    // Fills the four decimals from the right, so leading zeros stay: frac 50 becomes "0050".
    for (int k = 3; k >= 0; --k, frac /= 10) p[k] = static_cast<char>('0' + frac % 10);
    return static_cast<size_t>(p + 4 - buf);
}

std::string Currency::ToString() const {
    char buf[32];
    return std::string(buf, ToChars(buf));
}

void numbers_detail::DivisionByZero(bool zeroByZero) {
    // 0/0 raises "Overflow" and any other division by zero raises "Division by zero", the same
    // split DivSgl makes.
    throw RuntimeError(zeroByZero ? "Overflow" : "Division by zero");
}

float DivSgl(float a, float b) {
    if (b == 0.0f) throw RuntimeError(a == 0.0f ? "Overflow" : "Division by zero");
    float r = a / b;
    // A quotient beyond the float range comes out infinite and is reported as overflow.
    if (!std::isfinite(r)) Overflow();
    return r;
}

double PowDbl(double base, double exponent) {
    // A negative base with a fractional exponent has no real result, so (-8)^(1/3) is refused.
    if (base < 0 && exponent != std::floor(exponent)) throw RuntimeError("Invalid procedure call");
    if (base == 0 && exponent < 0) throw RuntimeError("Division by zero");
    double r = std::pow(base, exponent);
    if (!std::isfinite(r)) Overflow();
    return r;
}


int16_t ToInt16(double value) {
    if (!std::isfinite(value)) Overflow();
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    double r = std::nearbyint(value);
    if (r < -32768.0 || r > 32767.0) Overflow();
    return static_cast<int16_t>(r);
}

int16_t ToInt16(Currency value) {
    // Rounds half to even before the range check, so 32767.5 overflows while 32767.4999 gives
    // 32767.
    __int128 r = DivRoundHalfEven(value.Raw(), Currency::kScale);
    if (r < -32768 || r > 32767) Overflow();
    return static_cast<int16_t>(r);
}

int16_t AddInt16(int16_t a, int16_t b) {
    int r = int{a} + int{b};
    if (r < -32768 || r > 32767) Overflow();
    return static_cast<int16_t>(r);
}

std::string RightJustify(const std::string& text, int n) {
    if (n <= 0) return {};
    // Widths count characters, not bytes: a symbol such as the euro sign takes one place, as it
    // did in the single-byte code page, and a cut never splits a character.
    int len = 0;
    size_t cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are skipped, so len counts characters and a cut falls only
        // on a character's first byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (len == n) {
            cut = i;
            break;
        }
        ++len;
    }
    // A text longer than n characters is cut to its first n: "12345" with n 3 gives "123".
    if (cut < text.size()) return text.substr(0, cut);
    if (len >= n) return text;
    // A shorter text is padded with blanks on the left: a two-character text with n 4 gets two
    // blanks.
    return std::string(static_cast<size_t>(n - len), ' ') + text;
}

std::string PadLeft(const std::string& text, int n) {
    int len = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++len;
    // Unlike RightJustify, this never cuts: a text of n or more characters comes back whole.
    return len >= n ? text : RightJustify(text, n);
}

double ReadNumber(const std::string& raw) {
    std::string t;
    for (char c : raw)
        if (c != ' ' && c != '\t' && c != '\n') t += c;
    size_t i = 0;
    if (t.size() >= 2 && t[0] == '&') {
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(t[1])));
        int base = k == 'H' ? 16 : (k == 'O' ? 8 : 0);
        if (base != 0) {
            double v = 0;
            for (i = 2; i < t.size(); ++i) {
                int d = std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0'
                        : (base == 16 && std::isxdigit(static_cast<unsigned char>(t[i])))
                            ? std::toupper(static_cast<unsigned char>(t[i])) - 'A' + 10
                            : -1;
                // Stops at the first digit outside the base and returns what it has read so far:
                // "&H1G" is 1, and "&H" alone is 0.
                if (d < 0 || d >= base) break;
                v = v * base + d;
            }
            return v;
        }
    }
    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) num += t[i++];
    bool digits = false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) num += t[i++], digits = true;
    if (i < t.size() && t[i] == '.') {
        num += t[i++];
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) num += t[i++], digits = true;
    }
    // With no digit before or after the point the result is 0, so "abc" and "." read 0 rather than
    // failing.
    if (!digits) return 0.0;
    // An E or D with no digits after it is ignored: "12E" reads 12, while "1D3" reads 1000.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex += t[j++];
        bool exDigits = false;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ex += t[j++], exDigits = true;
        if (exDigits) num += ex;
    }
    double v = std::strtod(num.c_str(), nullptr);
    // An exponent too large for a double gives infinity, which is reported as Overflow.
    if (!std::isfinite(v)) Overflow();
    return v;
}

std::string ShortestDecimal(double value) {
    char buf[64];
    // The fewest significant digits (at most 15) that read back as the same double. The
    // shortest round-trip text gives the count at once; one printf confirms it, as the search
    // from one digit up would.
    int prec = 15;
    if (std::isfinite(value)) {
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        int digits = 0;
        for (const char* c = buf; c != end && *c != 'e'; ++c)
            digits += std::isdigit(static_cast<unsigned char>(*c)) ? 1 : 0;
        // More than 15 significant digits are clamped to 15, so 0.1 + 0.2 (shortest text
        // 0.30000000000000004) is written as 0.3.
        prec = ec == std::errc() ? std::clamp(digits, 1, 15) : 1;
    } else {
        prec = 1;
    }
    for (; prec < 15; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    double mag = std::fabs(value);
    if (value == 0.0) return "0";
    // Magnitudes from 1e-5 up to below 1e15 are written plainly, the rest with "%G": 1e15 gives
    // "1E+15" and 0.000001 gives "1E-06".
    if (mag >= 1e-5 && mag < 1e15) {
        // Plain notation with the same significant digits ("20", not "2e+01").
        int exp10 = static_cast<int>(std::floor(std::log10(mag)));
        // decimals keeps prec significant digits: 1234.5 has prec 5 and exp10 3, so one decimal.
        int decimals = std::max(0, prec - 1 - exp10);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        std::string s = buf;
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s;
    }
    // Exponent form as the old text conversion wrote it: 1E+308, 1.5E-07.
    std::snprintf(buf, sizeof buf, "%.*G", prec, value);
    return buf;
}

void SetBeepHandler(void (*handler)()) {
    g_beep = handler;
}
void Beep() {
    if (g_beep) g_beep();
}

int DigitsKey(int key) {
    // Backspace (8) and delete (127) pass with the digits; any other key beeps and is swallowed by
    // returning 0.
    if (key == 8 || key == 127 || (key >= '0' && key <= '9')) return key;
    Beep();
    return 0;
}

int NumberKey(int key) {
    // On a decimal-comma desktop the comma key types the decimal separator.
    if (key == '.' || (key == ',' && DesktopDecimalComma())) return key;
    return DigitsKey(key);
}

}  // namespace qv
