/*
 * Copies a UTF-8 text one sequence at a time, as Utf8SequenceLength measures them, and writes a
 * single-byte control, DEL, a C1 control or a byte that starts no sequence as \xNN in uppercase
 * hex.
 */
#include "core/base/printable.h"

#include <cstdio>

#include "core/base/utf_text.h"

namespace qv {

namespace {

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
        const size_t n = Utf8SequenceLength(p + i, text.size() - i);
        if (n == 0 || (n == 1 && (p[i] < 0x20 || p[i] == 0x7F))) {
            Escape(out, p[i++]);
        } else if (n == 2 && p[i] == 0xC2 && p[i + 1] < 0xA0) {
            // U+0080 to U+009F: the C1 controls, one of them the terminal's escape introducer.
            Escape(out, p[i + 1]);
            // Only the second byte is written, so U+009B shows as \x9B rather than as two escapes.
            i += 2;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

}  // namespace qv
