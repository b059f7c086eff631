/*
 * Tests ReadFigure, which turns a typed or displayed amount into a number under given decimal and
 * grouping separators. Currency and percent signs and blanks around the figure are dropped, the
 * roles of comma and dot are worked out from the text, and any text that is not wholly a figure is
 * refused. It also checks the desktop-wide number setting, which the key filters and the
 * one-argument ReadFigure follow.
 */
#include "core/base/figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/numbers.h"

using namespace qv;

namespace {

// Each locale lists its decimal separator and then its grouping separator; the US and GB locales
// hold the same values.
const NumberLocale kUS{".", ","};
const NumberLocale kGB{".", ","};
const NumberLocale kDE{",", "."};
// The cases also accept a plain space, a no-break space and an apostrophe in place of these
// grouping signs.
const NumberLocale kFR{",", "\u202f"};
const NumberLocale kCH{".", "\u2019"};

struct Case {
    const char* locale;
    const NumberLocale* numbers;
    const char* text;
    std::optional<double> value;  // nothing: refused
};

// The locale settles only what the text leaves open: "1,234" is 1234 in en_US but 1.234 in de_DE,
// "1,234.56" reads alike in both, and badly placed groups such as "12,34,567" are refused rather
// than read in part.
const Case kCases[] = {
    // The program's own display forms come back as shown.
    {"en_US", &kUS, "     $1,000.00", 1000},
    {"en_US", &kUS, "$1,234.56", 1234.56},
    {"en_US", &kUS, "1,234.56", 1234.56},
    {"en_US", &kUS, "        12.50%", 12.5},
    {"en_US", &kUS, "-$1,234.50", -1234.5},
    {"en_US", &kUS, "$-5", -5},
    {"en_US", &kUS, "+7", 7},
    {"en_US", &kUS, "1,234,567", 1234567},
    {"en_US", &kUS, "1,234", 1234},
    {"en_US", &kUS, "1.234", 1.234},
    {"en_US", &kUS, ".5", 0.5},
    {"en_US", &kUS, "", 0},
    {"en_US", &kUS, "-0", 0},
    {"en_US", &kUS, "1E3", 1000},
    {"en_US", &kUS, "&H1F", 31},
    // Both separators: the last one is the decimal.
    {"en_US", &kUS, "\u20ac 1.234,56", 1234.56},
    {"en_US", &kUS, "1.234.567,8", 1234567.8},
    // A single comma that cannot group is a decimal comma.
    {"en_US", &kUS, "1,5", 1.5},
    {"en_GB", &kGB, "\u00a31,234.56", 1234.56},
    {"en_GB", &kGB, "GBP 99.99", 99.99},
    // Decimal-comma desktops.
    {"de_DE", &kDE, "1234,56", 1234.56},
    {"de_DE", &kDE, "1.234,56", 1234.56},
    {"de_DE", &kDE, "1.234", 1234},
    {"de_DE", &kDE, "1,234", 1.234},
    {"de_DE", &kDE, "12,5", 12.5},
    {"de_DE", &kDE, "1.234,56 \u20ac", 1234.56},
    {"de_DE", &kDE, "DM 1.000,00", 1000},
    {"de_DE", &kDE, "1,234.56", 1234.56},
    {"fr_FR", &kFR, "1\u202f234,56", 1234.56},
    {"fr_FR", &kFR, "1 234,56 \u20ac", 1234.56},
    {"fr_FR", &kFR, "12,5\u00a0%", 12.5},
    {"de_CH", &kCH, "1\u2019234.50", 1234.5},
    {"de_CH", &kCH, "Fr. 1'234.50", 1234.5},
    {"de_CH", &kCH, "CHF 1'234.50", 1234.5},
    {"de_CH", &kCH, "SFr. 20.-", std::nullopt},
    // Refusals: never a prefix, never 0 or 1.
    {"en_US", &kUS, "abc", std::nullopt},
    {"en_US", &kUS, "1 2.5x", std::nullopt},
    {"en_US", &kUS, "1.2.3", std::nullopt},
    {"en_US", &kUS, "12,34,567", std::nullopt},
    {"en_US", &kUS, "1'234,567.5", std::nullopt},
    {"en_US", &kUS, "$", std::nullopt},
    {"en_US", &kUS, "-", std::nullopt},
    {"en_US", &kUS, ".", std::nullopt},
    {"en_US", &kUS, "--5", std::nullopt},
    {"en_US", &kUS, "$5$", std::nullopt},
    {"en_US", &kUS, "5e", std::nullopt},
    {"en_US", &kUS, "1,0000,000", std::nullopt},
    {"en_US", &kUS, "&Hxyz", std::nullopt},
    {"de_DE", &kDE, "1,234,56", std::nullopt},
};

TEST(ReadFigure, LocalesSymbolsAndRefusals) {
    for (const Case& c : kCases) {
        const auto got = ReadFigure(c.text, *c.numbers);
        SCOPED_TRACE(std::string(c.locale) + " '" + c.text + "'");
        // The presence of a value is asserted first, so the dereference below runs only when both
        // sides hold one.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << (got ? *got : 0.0);
        if (c.value) {
            EXPECT_DOUBLE_EQ(*got, *c.value);
        }
    }
}

// The caller's own symbol is stripped before or after the figure. A result too large for a double
// throws, while one too small becomes zero.
TEST(ReadFigure, OwnSymbolAndRange) {
    EXPECT_EQ(ReadFigure("kr 1.234,50", kDE, "kr"), 1234.5);
    EXPECT_EQ(ReadFigure("1.234,50kr", kDE, "kr"), 1234.5);
    // A symbol that looks like a figure is not taken off the figure.
    EXPECT_EQ(ReadFigure("100", kUS, "1"), 100.0);
    EXPECT_THROW(ReadFigure("1e999", kUS), RuntimeError);
    EXPECT_EQ(ReadFigure("1e-999", kUS), 0.0);
}

// The comma key passes NumberKey only on a decimal-comma desktop, and DigitsKey refuses it; the
// setting is put back to the default at the end.
TEST(ReadFigure, CommaKeyFollowsTheDesktop) {
    // Clears the beep handler, so a refused key here calls nothing.
    SetBeepHandler(nullptr);
    EXPECT_EQ(NumberKey(','), 0);
    SetDesktopNumbers(kDE);
    EXPECT_EQ(NumberKey(','), ',');
    EXPECT_EQ(NumberKey('.'), '.');
    EXPECT_EQ(DigitsKey(','), 0);
    EXPECT_EQ(ReadFigure("1234,56"), 1234.56);
    SetDesktopNumbers(NumberLocale{});
    EXPECT_EQ(NumberKey(','), 0);
}

}  // namespace
