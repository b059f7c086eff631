#include "core/base/cell.h"

#include <cstdlib>
#include <type_traits>

#include "core/base/format.h"

namespace qv {

double CellToDouble(const Cell& c) {
    struct V {
        double operator()(std::monostate) const { return 0.0; }
        double operator()(int16_t v) const { return v; }
        double operator()(Currency v) const { return v.ToDouble(); }
        double operator()(double v) const { return v; }
        double operator()(Date v) const { return v.serial; }
        double operator()(const std::string& s) const {
            // A text counts only when all of it is a number, as in the old variant arithmetic.
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            while (end && *end == ' ') ++end;
            if (s.empty() || end == s.c_str() || *end != '\0') throw RuntimeError("Type mismatch");
            return v;
        }
    };
    return std::visit(V{}, c);
}

Currency CellToCurrency(const Cell& c) {
    if (auto* v = std::get_if<Currency>(&c)) return *v;
    if (auto* v = std::get_if<int16_t>(&c)) return Currency::Units(*v);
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
                if (mask == "Short Date" || mask == "d-m-yy") return Format(v, mask);
                return Format(int64_t{v.serial}, mask);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // A date typed in an entry field is kept as its text.
                if (mask == "Short Date") {
                    if (const auto d = ParseShortDate(v)) return Format(*d, mask);
                    return v;
                }
                if (textNumber)
                    if (const auto n = textNumber(v)) return Format(*n, mask);
                return v;
            } else {
                return Format(v, mask);
            }
        },
        c);
}

}  // namespace qv
