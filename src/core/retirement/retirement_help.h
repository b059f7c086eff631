// The help texts of the retirement income and 401(k) windows, shown in place of their grids.
#pragma once

#include <string>

namespace qv {

// Lines end with CR LF. The income text follows the withdrawal choice and quotes the currency
// symbol.
std::string IncomeHelpText(bool fixedAmount, const std::string& currencySymbol);
std::string PlanHelpText();

}  // namespace qv
