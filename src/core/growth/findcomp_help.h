// The compound growth finder's help text, shown in place of its grid.
#pragma once

#include <string>

namespace qv {

// Lines end with CR LF; the examples quote the currency symbol.
std::string FindCompHelpText(const std::string& currencySymbol);

}  // namespace qv
