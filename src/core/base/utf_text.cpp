/*
 * Converts UTF-16 text that begins with a byte-order mark into UTF-8, and checks whether bytes
 * form UTF-8 sequences. Utf16ToUtf8 reads 16-bit units in the byte order the mark names, joins
 * surrogate pairs and encodes each code point in one to four bytes. IsUtf8 steps through the text
 * by the lengths Utf8SequenceLength returns and fails at the first zero.
 */
#include "core/base/utf_text.h"

#include <cstdint>

namespace qv {

std::optional<std::string> Utf16ToUtf8(std::string_view t) {
    bool little;
    // FF FE means little-endian and FE FF big-endian; anything else, including text shorter than
    // two bytes, gives nullopt.
    if (t.substr(0, 2) == "\xFF\xFE")
        little = true;
    else if (t.substr(0, 2) == "\xFE\xFF")
        little = false;
    else
        return std::nullopt;
    // Bytes 41 00 read little-endian, or 00 41 read big-endian, both give the unit 0x0041.
    const auto unit = [&](size_t i) -> uint32_t {
        const auto lo = static_cast<unsigned char>(t[i + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(t[i + (little ? 1 : 0)]);
        return lo | (uint32_t{hi} << 8);
    };
    std::string out;
    out.reserve(t.size() / 2);
    // Starts after the mark; a last odd byte with no partner is dropped.
    for (size_t i = 2; i + 1 < t.size(); i += 2) {
        uint32_t c = unit(i);
        // A high surrogate joins a following low one: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600, and the low unit is skipped.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < t.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        // U+00E9 takes two bytes: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | 0x29 = 0xA9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
    const unsigned char c = p[0];
    // The lead byte's high bits give the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
    // continuation byte or 0xF8 and above gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > left) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    // C0 and C1 could only encode code points below 0x80.
    if (n == 2 && c < 0xC2) return 0;  // overlong
    return n;
}

bool IsUtf8(std::string_view t) {
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    // n is set in the test and is the step to the next sequence; empty text is UTF-8.
    for (size_t i = 0, n = 0; i < t.size(); i += n)
        if ((n = Utf8SequenceLength(p + i, t.size() - i)) == 0) return false;
    return true;
}

}  // namespace qv
