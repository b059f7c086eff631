/*
 * Builds the capital window's help page of 30 lines, most of them empty, from a map of the line
 * numbers that carry text.
 */
#include "core/capital/capital_help.h"

#include <map>

namespace qv {

std::string CapitalHelpText(const std::string& currencySymbol) {
    // Lines 5, 10 and 15 face the three entry boxes with the example's inputs.
    const std::map<int, std::string> lines = {
        {5, "100,000.00"},
        {10, "           20%"},
        {15, "            25"},
        {27, " Example. Will show how much annual savings are required to build your Capital"},
        {28, " to " + currencySymbol + "100,000.00 at 20% compounded over 25 Years."},
        {30, std::string(50, ' ') + "End"},
    };
    std::string text;
    for (int n = 1; n <= 30; ++n) {
        if (n > 1) text += "\r\n";
        if (auto it = lines.find(n); it != lines.end()) text += it->second;
    }
    return text;
}

}  // namespace qv
