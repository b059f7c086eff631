/*
 * Builds the finder's help text from a list of lines, each paired with a count of empty lines
 * before it, and puts the currency symbol into the example amounts. Lines are joined with CR LF.
 */
#include "core/growth/findcomp_help.h"

#include <vector>

namespace qv {

std::string FindCompHelpText(const std::string& currencySymbol) {
    const std::string& sym = currencySymbol;
    // Each line with the number of empty lines before it.
    const std::vector<std::pair<int, std::string>> lines = {
        {1, " To compare different investments on an annual compound yield basis."},
        {1, " Enter the Cost of your Investment, then the Present or Future Value and"},
        {0, " the term in years it has or will be held. Change any entry and Calculate again."},
        {1, " Example 1. Amount invested in Mutual Fund = " + sym + "1,000.00, 5 years later with"},
        {0, " all dividends and capital gains reinvested it is worth " + sym + "2,000.00 for an annual"},
        {0, " compound growth rate of 14.8698%."},
        {1, " Example 2. House bought for " + sym + "25,000.00, 20 years ago now worth 200,000"},
        {0, " for an annual compound growth rate of 10.9569%."},
        {1, " Example 3. Stripped Bond with a redemption value of " + sym + "1,000.00 in 6 years"},
        {0, " bought for " + sym + "500.00. Annual compound growth rate = 12.2462%."},
        {14, std::string(50, ' ') + "End"},
    };
    std::string text;
    bool first = true;
    // A CR LF goes before every line and every empty line except the very first output. A count of
    // 1 on the first line yields a text that starts with one CR LF, so it still opens on an empty
    // line. No CR LF follows "End".
    for (const auto& [emptyBefore, line] : lines) {
        for (int i = 0; i < emptyBefore; ++i) {
            if (!first) text += "\r\n";
            first = false;
        }
        if (!first) text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

}  // namespace qv
