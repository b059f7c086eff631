// The few JSON pieces the command line writes: texts, numbers in their raw types, cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cell.h"
#include "core/base/numbers.h"

namespace qv::cli {

// A JSON string literal, quotes included (UTF-8 passes through; control characters escaped).
std::string JsonString(const std::string& text);
// A double in its shortest round-trip form; null when it is not finite.
std::string JsonNumber(double value);
std::string JsonNumber(int64_t value);
// Currency keeps its exact value as a string with four decimals ("1573.4226").
std::string JsonCurrency(Currency value);
// A cell in its own type: null, an integer, a Currency string, a double, a date or text string.
std::string JsonCell(const Cell& cell);
// "[a,b,c]" of already written values.
std::string JsonArray(const std::vector<std::string>& items);
std::string JsonStrings(const std::vector<std::string>& texts);

// The same pieces appended to one buffer, for output of many rows without a string apiece.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonCell(std::string& out, const Cell& cell);
void AppendCurrency(std::string& out, Currency value);

}  // namespace qv::cli
