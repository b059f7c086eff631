/*
 * Turns a verb's argument words into a ParsedOptions map, and reads option texts as numbers when
 * asked. ParseOptions only checks the shape of the words against the OptionSpec table (a known
 * name, no repeats, a value where one is needed, required options present) and stores the raw
 * texts. The typed readers convert and range-check only when a verb calls them, so a bad number is
 * reported only for an option the verb actually reads. Every failure is a UsageError whose text
 * names the option.
 */
#include "core/cli/cli_args.h"

#include <cctype>
#include <sstream>

#include "core/base/figures.h"

namespace qv::cli {

namespace {

const OptionSpec* Find(const std::vector<OptionSpec>& specs, const std::string& name) {
    for (const OptionSpec& s : specs)
        if (s.name == name) return &s;
    return nullptr;
}

// Only a signed rate may be negative, and a fall of 100 % or more is no rate at all.
Currency WithinSign(const std::string& name, const std::string& text, Currency value, bool signedRate) {
    // -100 itself is refused, so for a signed rate -99.99 passes and -100 does not.
    if (!signedRate && value < Currency{}) throw UsageError("--" + name + " cannot be negative");
    if (signedRate && value <= Currency::Units(-100))
        throw UsageError("--" + name + " must be above -100 (percent), not '" + text + "'");
    return value;
}

}  // namespace

std::optional<std::string> ParsedOptions::Text(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

Currency ParsedOptions::Money(const std::string& name, bool signedRate) const {
    auto it = values_.find(name);
    // An absent option reads as a default Currency rather than an error; ParseOptions is what
    // enforces required options.
    if (it == values_.end()) return Currency{};
    return WithinSign(name, it->second, ReadValue(name, it->second), signedRate);
}

Currency ParsedOptions::Rate(const std::string& name, bool signedRate, bool capped) const {
    auto it = values_.find(name);
    if (it == values_.end()) return Currency{};
    const Currency value = WithinSign(name, it->second, ReadRate(name, it->second), signedRate);
    // The cap applies only when `capped` is set: 1500 fails a capped read, while a calculator
    // input read through Input passes false and keeps the value.
    if (capped && value > Currency::Units(kMaxRatePercent))
        throw UsageError("--" + name + " wants a percent of at most " + std::to_string(kMaxRatePercent) +
                         ", not '" + it->second + "'");
    return value;
}

Currency ParsedOptions::Years(const std::string& name, int limit) const {
    auto it = values_.find(name);
    if (it == values_.end()) return Currency{};
    // Read as any value ("3.0" and "1e1" are whole), then held to what the window's grid can take.
    const Currency years = ReadValue(name, it->second);
    // Raw() % kScale is nonzero for any fractional part, so 2.5 is refused while 3.0 and 1e1 pass;
    // the bounds then hold the term to 1..limit.
    if (years.Raw() % Currency::kScale != 0 || years < Currency::Units(1) || years > Currency::Units(limit)) {
        std::ostringstream e;
        e << "--" << name << " wants a whole number from 1 to " << limit << ", not '" << it->second << "'";
        throw UsageError(e.str());
    }
    return years;
}

Currency ParsedOptions::Input(const InputRow& row) const {
    switch (row.kind) {
        case InputKind::Rate:
            return Rate(row.option, row.negative, false);
        case InputKind::Years:
            return Years(row.option, row.maxYears);
        default:
            return Money(row.option, row.negative);
    }
}

int ParsedOptions::Whole(const std::string& name, int low, int high, int fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& t = it->second;
    // Digits only, and at most nine of them, so stoi cannot overflow an int or throw; a sign, a
    // space or an empty text fails.
    bool ok = !t.empty() && t.size() <= 9;
    for (char c : t) ok = ok && std::isdigit(static_cast<unsigned char>(c));
    const int v = ok ? std::stoi(t) : 0;
    if (!ok || v < low || v > high) {
        std::ostringstream e;
        e << "--" << name << " wants a whole number from " << low << " to " << high << ", not '" << t << "'";
        throw UsageError(e.str());
    }
    return v;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
    ParsedOptions out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each word must start with -- and carry a name, so a lone --, -h or a bare value is
        // rejected here.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) throw UsageError("unexpected argument '" + a + "'");
        std::string name = a.substr(2);
        std::optional<std::string> inlineValue;
        // For example, --rate=7.5 splits into the name rate and the value 7.5; only the first =
        // splits, so the value may itself contain =.
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* option = Find(specs, name);
        if (!option) throw UsageError("unknown option '--" + name + "'");
        if (out.Has(name)) throw UsageError("--" + name + " is given twice");
        if (option->value.empty()) {
            if (inlineValue) throw UsageError("--" + name + " takes no value");
            out.values_[name] = "";
            continue;
        }
        // A following option is not a value; a negative number ("-3") is.
        if (!inlineValue && (i + 1 >= args.size() || args[i + 1].compare(0, 2, "--") == 0))
            throw UsageError("--" + name + " needs a value (" + option->value + ")");
        std::string value = inlineValue ? *inlineValue : args[++i];
        // An empty text is never read as 0 or as "none"; only the currency symbol may be empty.
        if (value.empty() && name != "symbol") {
            const bool file = option->value.find("FILE") != std::string::npos;
            throw UsageError("--" + name + " needs " +
                             (file ? "a file name" : "a value (" + option->value + ")") +
                             ", not an empty text");
        }
        out.values_[name] = std::move(value);
    }
    for (const OptionSpec& s : specs)
        if (s.required && !out.Has(s.name)) throw UsageError("missing option --" + s.name + " " + s.value);
    return out;
}

bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

Currency ReadValue(const std::string& option, const std::string& text) {
    // Read as the entry fields read a typed or pasted figure, in the plain form: "1,234.56",
    // "$1,234.56" and "7%" are what they say; anything else is refused, never read in part.
    std::optional<double> value;
    try {
        // A thrown RuntimeError becomes the out-of-range message and an empty result the
        // not-a-number message; FromDouble sits inside the try, so its RuntimeError also counts as
        // out of range.
        value = ReadFigure(text, NumberLocale{});
        if (value) return Currency::FromDouble(*value);
    } catch (const RuntimeError&) {
        throw UsageError("--" + option + " is out of range: '" + text + "'");
    }
    throw UsageError("--" + option + " wants a number, not '" + text + "'");
}

Currency ReadRate(const std::string& option, const std::string& text) {
    // The ambiguity test runs before any reading, so 7,500 is refused outright while 7,5 goes on
    // to ReadValue.
    if (CommaMayGroupOrDecimal(text))
        throw UsageError("--" + option + " '" + text +
                         "' is ambiguous: the comma may group thousands or be the decimal; write the "
                         "rate with a decimal point (7.5), or with a comma and one or two decimals (7,5)");
    return ReadValue(option, text);
}

std::string OptionsHelp(const std::vector<OptionSpec>& specs) {
    std::string out;
    for (const OptionSpec& s : specs) {
        std::string head = "  --" + s.name + (s.value.empty() ? "" : " " + s.value);
        // Heads are padded to a 26-character column so the help texts line up; a longer head gets
        // two spaces instead.
        if (head.size() < 26)
            head.resize(26, ' ');
        else
            head += "  ";
        out += head + s.help + "\n";
    }
    return out;
}

}  // namespace qv::cli
