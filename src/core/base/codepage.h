// Windows-1252, the single-byte code page the old program wrote its files in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

std::string Cp1252ToUtf8(std::string_view bytes);
// Nothing when the text holds a character the code page does not have.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

}  // namespace qv
