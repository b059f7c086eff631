/*
 * Turns Currency, double and integer values into display text under numeric masks. Each value is
 * first written as plain decimal text (Currency::ToString, ShortestDecimal or to_string).
 * FromPlainText splits that text into sign, digits and point position, and Render applies what
 * ParseMask reads from the mask: decimals, grouping, leading zero and percent. Render writes
 * separators from the shared g_decimal and g_group that SetShownSeparators sets. The PlainFixed
 * family passes "." as the decimal instead, and its masks carry no ',', so no group separator
 * appears. StrNum copies the old Str() spacing.
 */
#include "core/base/format.h"

#include <cstdlib>
#include <string>

#include "core/base/number_style.h"

namespace qv {

namespace {

// The separators figures are shown with: the program's own "1,234.56" unless the user chose
// the desktop's style.
std::string g_decimal = ".", g_group = ",";

// A decimal number as sign, digits and the position of the point within the digits.
struct Decimal {
    bool negative = false;
    std::string digits;  // no sign, no point
    int point = 0;       // digits before the point
};

// "-1.5E-07" gives mantissa "15" with point 1, shifted by -7 to -6, then padded to digits
// "00000015" with point 0, i.e. 0.00000015.
Decimal FromPlainText(const std::string& s) {
    Decimal d;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.negative = s[i++] == '-';
    std::string mant;
    int point = -1;
    int exp = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            mant += c;
        } else if (c == '.') {
            point = static_cast<int>(mant.size());
        } else if (c == 'e' || c == 'E') {
            // atoi reads the exponent's own sign; nothing after the exponent is looked at.
            exp = std::atoi(s.c_str() + i + 1);
            break;
        }
    }
    // No point means every digit is whole: "42" gives point 2.
    if (point < 0) point = static_cast<int>(mant.size());
    d.digits = mant;
    d.point = point + exp;
    // Pad so that the point lies within or at the ends of the digits.
    if (d.point < 0) {
        d.digits.insert(0, static_cast<size_t>(-d.point), '0');
        d.point = 0;
    }
    // A large exponent appends zeros: "1E+3" gives digits "1000" with point 4.
    if (d.point > static_cast<int>(d.digits.size())) d.digits.append(d.point - d.digits.size(), '0');
    return d;
}

struct MaskInfo {
    int decimals = 0;
    bool grouping = false;
    bool leadingZero = false;
    bool percent = false;
};

// Only a trailing "%" counts as percent, and decimals count the '0' and '#' after the first '.',
// so "###.00%" gives two decimals and percent. A ',' anywhere before the point turns on grouping
// by three ("####,,###.00" included). leadingZero comes from the placeholder nearest the point:
// "#,##0" shows "0" below one, "###" shows nothing.
MaskInfo ParseMask(const std::string& mask) {
    MaskInfo m;
    std::string body = mask;
    if (!body.empty() && body.back() == '%') {
        m.percent = true;
        body.pop_back();
    }
    size_t dot = body.find('.');
    std::string intPart = dot == std::string::npos ? body : body.substr(0, dot);
    if (dot != std::string::npos) {
        for (size_t i = dot + 1; i < body.size(); ++i)
            if (body[i] == '0' || body[i] == '#') ++m.decimals;
    }
    m.grouping = intPart.find(',') != std::string::npos;
    for (auto it = intPart.rbegin(); it != intPart.rend(); ++it) {
        if (*it == '0' || *it == '#') {
            m.leadingZero = *it == '0';
            break;
        }
    }
    return m;
}

std::string Render(Decimal d, const std::string& mask, const std::string& decimal = g_decimal) {
    MaskInfo m = ParseMask(mask);
    // Percent multiplies by 100 by moving the point: 0.035 (digits "0035", point 1) becomes point
    // 3, i.e. 3.5.
    if (m.percent) {
        d.point += 2;
        if (d.point > static_cast<int>(d.digits.size())) d.digits.append(d.point - d.digits.size(), '0');
    }
    // Round to m.decimals, halves away from zero.
    int keep = d.point + m.decimals;
    std::string digits = d.digits;
    if (keep < static_cast<int>(digits.size())) {
        bool up = keep >= 0 && digits[static_cast<size_t>(keep)] >= '5';
        if (keep < 0) {
            up = false;
            keep = 0;
        }
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(0, "1");
                ++d.point;
            }
        }
    } else {
        // Short digit strings are padded: 2.5 under "0.000" gives the fraction "500".
        digits.append(static_cast<size_t>(keep) - digits.size(), '0');
    }
    std::string intDigits = digits.substr(0, static_cast<size_t>(d.point));
    std::string fracDigits = digits.substr(static_cast<size_t>(d.point));
    // Leading zeros of the whole part are dropped here, and a single "0" comes back only when the
    // mask asks for it.
    size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? "" : intDigits.substr(nz);
    // Taken before that "0" is added, so it means the rounded value is zero.
    bool allZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
    if (intDigits.empty() && m.leadingZero) intDigits = "0";
    if (m.grouping && intDigits.size() > 3) {
        std::string g;
        int n = static_cast<int>(intDigits.size());
        // (n - i) % 3 puts a separator before each group of three counted from the right: 1234567
        // becomes "1,234,567" with the default group.
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += g_group;
            g += intDigits[static_cast<size_t>(i)];
        }
        intDigits = g;
    }
    std::string out = intDigits;
    if (m.decimals > 0) out += decimal + fracDigits;
    // A negative value keeps its sign even when it rounds to zero, as the old Format did.
    bool negative = d.negative && !(d.digits.find_first_not_of('0') == std::string::npos);
    // A zero under a mask with no decimals and no leading zero shows as empty (or just "%"), so
    // "###" hides zero, sign included.
    if (allZero && m.decimals == 0 && !m.leadingZero) return m.percent ? "%" : "";
    if (negative) out = "-" + out;
    if (m.percent) out += "%";
    return out;
}

}  // namespace

void SetShownSeparators(const std::string& decimal, const std::string& group) {
    g_decimal = decimal;
    g_group = group;
}

std::string Format(Currency value, const std::string& mask) {
    // An empty mask skips Render and shows the plain text, e.g. a Currency's four decimals,
    // "12.5000".
    if (mask.empty()) return value.ToString();
    return Render(FromPlainText(value.ToString()), mask);
}

std::string Format(double value, const std::string& mask) {
    if (mask.empty()) return ShortestDecimal(value);
    return Render(FromPlainText(ShortestDecimal(value)), mask);
}

std::string Format(int64_t value, const std::string& mask) {
    if (mask.empty()) return std::to_string(value);
    return Render(FromPlainText(std::to_string(value)), mask);
}

namespace {

// Builds "0", "0.00" or "0.00%": a leading zero and no ',', so the plain forms never group.
std::string PlainMask(int decimals, bool percent) {
    std::string mask = "0";
    if (decimals > 0) mask += "." + std::string(static_cast<size_t>(decimals), '0');
    return percent ? mask + "%" : mask;
}

// The figure without the "%" a percent mask adds.
std::string PlainPercent(std::string text) {
    if (!text.empty() && text.back() == '%') text.pop_back();
    return text;
}

}  // namespace

// The explicit "." keeps the decimal chosen by SetShownSeparators out of files and exports.
std::string PlainFixed(Currency value, int decimals) {
    return Render(FromPlainText(value.ToString()), PlainMask(decimals, false), ".");
}

std::string PlainFixed(double value, int decimals) {
    return Render(FromPlainText(ShortestDecimal(value)), PlainMask(decimals, false), ".");
}

std::string PlainFixed(int64_t value, int decimals) {
    return Render(FromPlainText(std::to_string(value)), PlainMask(decimals, false), ".");
}

// The percent mask scales by 100 before rounding: 0.03506 with three decimals renders "3.506%",
// and PlainPercent then drops the "%".
std::string PlainFractionPercent(double fraction, int decimals) {
    return PlainPercent(Render(FromPlainText(ShortestDecimal(fraction)), PlainMask(decimals, true), "."));
}

std::string Format(Date value, const std::string& mask) {
    // Any mask other than "d-m-yy" falls back to the short date.
    if (mask == "d-m-yy") return FormatDmyy(value);
    return FormatShortDate(value);
}

std::string StrNum(int64_t value) {
    // Non-negative numbers get a leading blank: 12 gives " 12", while -12 stays "-12".
    return (value >= 0 ? " " : "") + std::to_string(value);
}

std::string StrNum(double value) {
    std::string s = ShortestDecimal(value);
    // Str() drops the zero before the point: Str(0.5) is " .5".
    bool neg = !s.empty() && s[0] == '-';
    std::string body = neg ? s.substr(1) : s;
    // Only a leading "0." is shortened, so 0 stays " 0" and -0.5 becomes "-.5".
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
    return (neg ? "-" : " ") + body;
}

}  // namespace qv
