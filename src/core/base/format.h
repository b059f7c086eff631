// The display masks: Format(value, mask) as the windows, grids and reports show numbers.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/dates.h"
#include "core/base/numbers.h"

namespace qv {

// Numeric masks ("####,,###.00", "###.00%", "#,,###" ...). Rounding is half away from zero on
// the value's decimal text: a Currency is exact, a double is taken as its shortest text.
std::string Format(Currency value, const std::string& mask);
std::string Format(double value, const std::string& mask);
std::string Format(int64_t value, const std::string& mask);
inline std::string Format(int16_t value, const std::string& mask) {
    return Format(int64_t{value}, mask);
}
inline std::string Format(int value, const std::string& mask) {
    return Format(int64_t{value}, mask);
}
inline std::string Format(float value, const std::string& mask) {
    return Format(static_cast<double>(value), mask);
}
// The value rounded as Format rounds it, written as files and exports write figures: "." as the
// decimal, no grouping and no symbol, whatever separators the windows show ("1573.42").
std::string PlainFixed(Currency value, int decimals);
std::string PlainFixed(double value, int decimals);
std::string PlainFixed(int64_t value, int decimals);
// A fraction as the percent a "0.000%" mask shows, without the "%" (0.03506 is "3.506").
std::string PlainFractionPercent(double fraction, int decimals);
// "Short Date" and "d-m-yy".
std::string Format(Date value, const std::string& mask);
// Without a mask a text is returned unchanged.
inline std::string Format(const std::string& text, const std::string& /*mask*/) {
    return text;
}

// The text a 16-bit number has when written with the old Str(): a blank for the sign when
// positive ("Row" & Str(12) is "Row 12").
std::string StrNum(int64_t value);
std::string StrNum(double value);

}  // namespace qv
