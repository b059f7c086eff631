/*
 * Writes the JSON pieces the command line prints: string literals with escaping and UTF-8
 * checking, numbers through std::to_chars, Currency as a quoted exact decimal, cells by the type
 * they hold, and objects built key by key. The Append functions write into a caller's buffer, and
 * most Json functions wrap them to return a fresh string. JsonObject keeps the keys written so far
 * and a body that lacks its closing brace until Text adds one, so members can be added in any
 * order but each key only once.
 */
#include "core/cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "core/base/format.h"

namespace qv::cli {

namespace {

// The length of the well-formed UTF-8 sequence at `i` (1 to 4), or 0 for a byte that starts none.
size_t Utf8Length(std::string_view t, size_t i) {
    // Bytes are read as unsigned so the range tests against 0x80 and above hold whatever the
    // signedness of char.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    unsigned lowest = 0;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, and lead
    // bytes above 0xF4 would give code points past U+10FFFF; `lowest` is the smallest code point
    // that each length may carry.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, lowest = 0x80;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, lowest = 0x800;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, lowest = 0x10000;
    else
        return 0;
    // A sequence cut off by the end of the text is refused rather than read past the end.
    if (i + n > t.size()) return 0;
    // 0x7F >> n keeps the lead byte's payload bits: 0x1F for n = 2, 0x0F for 3, 0x07 for 4; for
    // "é" (C3 A9) cp becomes 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    unsigned cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        // Every continuation byte must have the form 10xxxxxx.
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms (E0 80 80 decodes to 0, under 0x800), values past U+10FFFF and UTF-16
    // surrogate halves all count as no sequence.
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void AppendInteger(std::string& out, int64_t value) {
    // 24 characters hold any int64_t, which needs at most 20 with its sign; `ptr` marks where the
    // digits end.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    size_t plain = 0;  // the start of the run of bytes that pass as they are
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Printable ASCII other than the quote and backslash stays in the current run and is
        // copied with a single append, either at the next byte that needs handling or at the end.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        // Flush the pending run before writing anything for the special byte.
        out.append(text, plain, i - plain);
        if (c >= 0x80) {
            // JSON is UTF-8: a byte that is none of it stands as U+FFFD.
            const size_t n = Utf8Length(text, i);
            if (n)
                out.append(text, i, n);
            else
                out += "\uFFFD";
            // An invalid byte is skipped on its own, so the byte after it gets its own check; a
            // lone 0xFF followed by "a" gives the replacement character, then "a".
            i += n ? n : 1;
        } else {
            // Advance first, so every escape case only writes text and leaves `i` alone.
            ++i;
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
                default: {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                }
            }
        }
        // The next plain run starts after the bytes just handled.
        plain = i;
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

std::string JsonString(const std::string& text) {
    std::string out;
    // Reserved for the text plus its two quotes; escapes can still make the string grow.
    out.reserve(text.size() + 2);
    AppendJsonString(out, text);
    return out;
}

std::string JsonNumber(double value) {
    // NaN and infinities have no JSON number form.
    if (!std::isfinite(value)) return "null";
    char buf[64];
    // std::to_chars without a format gives the shortest text that reads back as the same double,
    // so 0.1 becomes "0.1".
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string JsonNumber(int64_t value) {
    return std::to_string(value);
}

void AppendCurrency(std::string& out, Currency value) {
    char buf[48];
    out += '"';
    out.append(buf, value.ToChars(buf));
    out += '"';
}

std::string JsonCurrency(Currency value) {
    std::string out;
    AppendCurrency(out, value);
    return out;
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

// Currency, int16_t and text are appended in place; every other type falls back to JsonCell's
// string, with the same output either way.
void AppendJsonCell(std::string& out, const Cell& cell) {
    if (const auto* c = std::get_if<Currency>(&cell))
        AppendCurrency(out, *c);
    else if (const auto* n = std::get_if<int16_t>(&cell))
        AppendInteger(out, *n);
    else if (const auto* t = std::get_if<std::string>(&cell))
        AppendJsonString(out, *t);
    else
        out += JsonCell(cell);
}

std::string& JsonObject::Value(std::string_view key) {
    // The duplicate check comes before any write, so a throw leaves the object unchanged. A comma
    // goes only after the first member, because body_ is just "{" until then. The returned body
    // must receive exactly one value before the next key: Add("a", "1") then Add("b", "2") gives
    // {"a":1,"b":2}.
    if (Has(key)) throw RepeatedJsonKey("the JSON key \"" + std::string(key) + "\" is written twice");
    keys_.emplace_back(key);
    if (body_.size() > 1) body_ += ',';
    AppendJsonString(body_, key);
    body_ += ':';
    return body_;
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view value) {
    Value(key).append(value);
    return *this;
}

bool JsonObject::Has(std::string_view key) const {
    // Linear search over the keys written, comparing their exact bytes.
    for (const std::string& k : keys_)
        if (k == key) return true;
    return false;
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    // Items are joined unchanged, so each must already be JSON; no items gives "[]".
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::vector<std::string> items;
    items.reserve(texts.size());
    // Each text becomes a quoted, escaped string before the join.
    for (const std::string& t : texts) items.push_back(JsonString(t));
    return JsonArray(items);
}

}  // namespace qv::cli
