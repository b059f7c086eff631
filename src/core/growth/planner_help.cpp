/*
 * Builds the planner's help text from a list of lines, each one preceded by a count of empty
 * lines, and joins them with CR LF. The comparisons mode changes the first line, leaves out four
 * planning-only paragraphs and pushes the End marker further down. Five worked examples each list
 * six values, one per entry box, followed by the sentence that explains them.
 */
#include "core/growth/planner_help.h"

#include <vector>

namespace qv {

namespace {

// A line of text and the number of empty lines before it.
struct HelpLine {
    // The number of bare CR LF pairs written before the text.
    int emptyBefore;
    std::string text;
};

}  // namespace

std::string PlannerHelpText(int16_t appMode, const std::string& currencySymbol) {
    const std::string& sym = currencySymbol;
    // 2 is the same value as kGrowthComparisons, which this file does not include.
    const bool comparisons = appMode == 2;
    // The example values stand on lines that face the six entry boxes, top to bottom.
    std::vector<HelpLine> lines = {
        {0, comparisons ? " Change entries in any Input Box and click Calculate for comparisions."
                        : " Always PgDn to End to read all text.          For results click Calculate."},
        {0, " To change any number, click yellow box, delete and type in your own."},
        {1, "      0"},
        {3, "1,000.00"},
        {3, "       0%"},
        {3, "      20%"},
        {3, "      25"},
        {4, "       0%"},
        {1,
         "Shows the future value of " + sym +
             "1,000.00 invested each year for 25 years at a 20% Interest/Growth Rate compounded annually."},
        {3, "1,000.00"},
        {3, "       0"},
        {3, "       0%"},
        {3, "      20%"},
        {3, "      25"},
        {4, "       0%"},
        {1, "Shows the future value of a lump sum of " + sym +
                "1,000.00 invested for 25 years at a 20% Interest/Growth Rate compounded annually."},
        {3, "      0"},
        {3, "1,000.00"},
        {3, "       5%"},
        {3, "      20%"},
        {3, "      25"},
        {4, "       0%"},
        {0,
         "Shows the future value of " + sym +
             "1,000.00 invested the first year and increased by a 5% annual Rate in each year, for 25 years "
             "at 20% Interest/Growth Rate compounded annually."},
        {3, "30,000.00"},
        {3, "      0"},
        {3, "       0%"},
        {3, "       0%"},
        {3, "      25"},
        {4, "       5%"},
        {1, "Shows you the future value of " + sym +
                "30,000.00 at a 5% annnual inflation Rate for 25 years. What its future purchasing power is "
                "compared to today."},
        {2, "30,000.00"},
        {3, "      0"},
        {4, "       0%"},
        {3, "       0%"},
        {3, "      25"},
        {4, "      -5%"},
        {0, "Shows the future value of " + sym +
                "30,000.00 at 5% annual inflation Rate for 25 years. What it would have to be worth in "
                "future to "
                "have the same buying power as today. Minus factor should be used only in this one "
                "calculation."},
        {1,
         "For Investments made on a more frequent basis than each year click Year button and enter Amount of "
         "each Investment, Annual Interest/Growth Rate and then select option whether Investments are made "
         "monthly, quarterly or semi-annually. Insert this Amount as your Annual Amount Invested each Year."},
    };
    // These paragraphs describe multi-step planning and are left out of the comparisons text.
    if (!comparisons) {
        lines.push_back({2,
                         "As the program is very flexible you can tailor it to meet any situation such as "
                         "varying the amounts invested or interest/growth Rates each year."});
        lines.push_back(
            {1, "For more complex calculations use several steps. For instance if you plan on investing " +
                    sym + "1,000.00 each year for 5 years and then adding a lump sum of " + sym +
                    "10,000.00 the sixth year for a total period of 25 years."});
        lines.push_back({1, "First find Total Current Value for 5 years, add this to the " + sym +
                                "10,000.00, enter this figure in ' Amount of Lump Sum Invested at Start' and "
                                "calculate for the remaining 20 years."});
        lines.push_back(
            {1,
             "Another situation may be investing varying amounts each year over 25 years. Enter as a "
             "lump sum each year and calculate for the remaining years (25, 24, ...1)."});
    }
    // The End marker is indented by 50 spaces, with 23 empty lines before it in comparisons mode
    // and 7 otherwise.
    lines.push_back({comparisons ? 23 : 7, std::string(50, ' ') + "End"});

    std::string text;
    for (const HelpLine& line : lines) {
        // Each empty line is a bare CR LF pair.
        for (int i = 0; i < line.emptyBefore; ++i) text += "\r\n";
        text += line.text + "\r\n";
    }
    // No line break after the last line.
    text.resize(text.size() - 2);
    return text;
}

}  // namespace qv
