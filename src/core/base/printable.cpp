#include "core/base/printable.h"

#include <cstdio>

namespace qv {

namespace {

// The length of a valid UTF-8 sequence at p (1 to 4), or 0.
size_t SequenceLength(const unsigned char* p, size_t left) {
    const unsigned char c = p[0];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > left) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;  // overlong
    return n;
}

void Escape(std::string& out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
}

}  // namespace

std::string PrintableText(const std::string& text) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = SequenceLength(p + i, text.size() - i);
        if (n == 0 || (n == 1 && (p[i] < 0x20 || p[i] == 0x7F))) {
            Escape(out, p[i++]);
        } else if (n == 2 && p[i] == 0xC2 && p[i + 1] < 0xA0) {
            // U+0080 to U+009F: the C1 controls, one of them the terminal's escape introducer.
            Escape(out, p[i + 1]);
            i += 2;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

}  // namespace qv
