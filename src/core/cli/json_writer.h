// The few JSON pieces the command line writes: texts, numbers in their raw types, cells.
#pragma once

#include <cstdint>
#include <stdexcept>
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

// A key written twice into one object: the program's fault, never output (a reader that keeps
// the last value of a key would silently lose the first).
struct RepeatedJsonKey : std::logic_error {
    using std::logic_error::logic_error;
};

// One JSON object, written key by key: every object the command line prints goes through it.
class JsonObject {
public:
    // `value` is JSON already written (JsonString, JsonNumber, another object's Text() ...).
    JsonObject& Add(std::string_view key, std::string_view value);
    // Writes the key and returns the text to append its value to, for long values written in
    // place. Throws RepeatedJsonKey for a key already written.
    std::string& Value(std::string_view key);
    bool Has(std::string_view key) const;
    // The object, braces included.
    std::string Text() const { return body_ + '}'; }

private:
    std::vector<std::string> keys_;
    std::string body_ = "{";
};

}  // namespace qv::cli
