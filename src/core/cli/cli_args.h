// Command-line options: a table of the options a verb takes, parsed into values, with the
// errors a user should see for a wrong invocation.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/calculator.h"
#include "core/base/numbers.h"

namespace qv::cli {

// A wrong invocation: the text tells the user what is wrong (exit status 2).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string name;   // without the leading "--"
    std::string value;  // the value's placeholder in the help ("L"); empty for a switch
    std::string help;
    bool required = false;
};

class ParsedOptions {
public:
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The text given for an option (an empty text for a switch).
    std::optional<std::string> Text(const std::string& name) const;
    // The value read as an entry field commits it, 0 when the option is absent. Only a signed
    // rate may be negative, and not -100 % or less.
    Currency Money(const std::string& name, bool signedRate = false) const;
    // A rate in percent read by ReadRate, 0 when the option is absent: from 0 (a signed rate:
    // above -100) to kMaxRatePercent, or without that cap for a calculator's rate, which its
    // window takes at any size (the calculator itself refuses what overflows).
    Currency Rate(const std::string& name, bool signedRate = false, bool capped = true) const;
    // A term of years: a whole number from 1 to `limit`; 0 when absent.
    Currency Years(const std::string& name, int limit) const;
    // A calculator's input by its kind: a rate by Rate, a term by Years, an amount by Money.
    Currency Input(const InputRow& row) const;
    // A whole number in [low, high]; `fallback` when absent.
    int Whole(const std::string& name, int low, int high, int fallback) const;

    std::map<std::string, std::string> values_;
};

// Reads "--name value" and "--name=value" pairs (and switches) against the table. Unknown
// options, missing values, options given twice, stray words and missing required options
// throw UsageError.
ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

// Whether "--help" (or "-h") stands among the arguments.
bool WantsHelp(const std::vector<std::string>& args);

// A number as the entry fields hold it: the text read as a number, then made Currency. Only a
// whole number text is taken (sign, digits with one decimal point, an exponent); anything
// else, or a value outside the Currency range, throws UsageError naming the option.
Currency ReadValue(const std::string& option, const std::string& text);

// A rate in percent, read as ReadValue reads it, except that a comma followed by exactly three
// digits and no point ("7,500") is refused: it groups thousands on one desktop and is the decimal
// on another, and a rate of thousands of percent is no likelier than 7.5 %. "7,5" is 7.5.
Currency ReadRate(const std::string& option, const std::string& text);
// The largest rate the calculators take, in percent, as the risk window's boxes.
inline constexpr int kMaxRatePercent = 1000;

// The options table as help lines.
std::string OptionsHelp(const std::vector<OptionSpec>& specs);

}  // namespace qv::cli
