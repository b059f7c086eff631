// The encodings a user's text file may come in, read as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// UTF-16 with a byte-order mark as UTF-8; nothing for text that is not UTF-16. Unpaired
// surrogates become U+FFFD.
std::optional<std::string> Utf16ToUtf8(std::string_view t);
// The length of a well-formed UTF-8 sequence at p (1 to 4), or 0.
size_t Utf8SequenceLength(const unsigned char* p, size_t left);
// Whether every byte belongs to a well-formed UTF-8 sequence.
bool IsUtf8(std::string_view t);

}  // namespace qv
