#include "core/cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "core/base/format.h"

namespace qv::cli {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string JsonNumber(int64_t value) {
    return std::to_string(value);
}

std::string JsonCurrency(Currency value) {
    return JsonString(value.ToString());
}

std::string JsonCell(const Cell& cell) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<T, int16_t>)
                return JsonNumber(int64_t{v});
            else if constexpr (std::is_same_v<T, Currency>)
                return JsonCurrency(v);
            else if constexpr (std::is_same_v<T, double>)
                return JsonNumber(v);
            else if constexpr (std::is_same_v<T, Date>)
                return JsonString(Format(v, "Short Date"));
            else
                return JsonString(v);
        },
        cell);
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::vector<std::string> items;
    items.reserve(texts.size());
    for (const std::string& t : texts) items.push_back(JsonString(t));
    return JsonArray(items);
}

}  // namespace qv::cli
