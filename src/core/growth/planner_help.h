// The planner's help text, which replaces its grid while "&Help" is open.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Lines end with CR LF. AppMode 2 is the comparisons mode; the text quotes the currency symbol.
std::string PlannerHelpText(int16_t appMode, const std::string& currencySymbol);

}  // namespace qv
