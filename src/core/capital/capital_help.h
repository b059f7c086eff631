// The capital window's help text, which replaces its grid while "&Help" is open.
#pragma once

#include <string>

namespace qv {

// Lines end with CR LF; the text quotes the currency symbol.
std::string CapitalHelpText(const std::string& currencySymbol);

}  // namespace qv
