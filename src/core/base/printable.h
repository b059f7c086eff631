// Texts from files shown on a terminal: control characters cannot ring the bell, move the
// cursor or start an escape sequence.
#pragma once

#include <string>

namespace qv {

// The UTF-8 text with every control character (C0, DEL, C1) and every byte that is not valid
// UTF-8 written as \xNN; everything else as it is.
std::string PrintableText(const std::string& text);

}  // namespace qv
