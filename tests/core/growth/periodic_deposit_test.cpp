/*
 * Checks CalcYearAmount, which turns a deposit made perYear times a year at an annual rate into
 * the amount at the end of the year and a caption carrying the currency symbol. The cases cover
 * the usual deposit frequencies, rounding to cents, a zero rate that leaves the caption unset, and
 * an amount beyond the currency range that comes back as a message with an empty caption.
 */
#include "core/growth/periodic_deposit.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// Lets the cases be written as plain text instead of building each Currency by hand.
Currency Cy(const char* text) {
    return Currency::Parse(text);
}

TEST(CalcYearAmountTest, AmountAtEndOfYear) {
    struct Case {
        const char *deposit, *rate;
        int perYear;
        const char *amount, *caption;
    };
    // Every expected caption is 13 characters wide, right-aligned, and a zero whole part prints as
    // ".12" with no leading 0.
    for (const Case& c : {
             Case{"100", "12", 12, "1278", "    $1,278.00"},
             Case{"100", "12", 4, "430", "      $430.00"},
             Case{"100", "12", 2, "218", "      $218.00"},
             // 2.045 to cents goes up to 2.05, not to the even 2.04.
             Case{"1", "3", 2, "2.05", "        $2.05"},
             // 0.01 x 1% monthly: .12 + .00065 -> .1207 -> .12.
             Case{"0.01", "1", 12, "0.12", "         $.12"},
         }) {
        // Names the deposit, rate and frequency, so a failing case can be found in the output.
        SCOPED_TRACE(std::string(c.deposit) + " at " + c.rate + " x" + std::to_string(c.perYear));
        const YearAmountOutcome out = CalcYearAmount(Cy(c.deposit), Cy(c.rate), c.perYear, "$");
        EXPECT_EQ(out.yearAmount, Cy(c.amount));
        ASSERT_TRUE(out.resultCaption);
        EXPECT_EQ(*out.resultCaption, c.caption);
        EXPECT_FALSE(out.message);
    }
}

// A zero rate gives a zero amount, no caption and no message, so the label already shown stays as
// it was.
TEST(CalcYearAmountTest, ZeroRateComputesNothingAndKeepsTheLabel) {
    const YearAmountOutcome out = CalcYearAmount(Cy("100"), Cy("0"), 12, "$");
    EXPECT_EQ(out.yearAmount, Cy("0"));
    EXPECT_FALSE(out.resultCaption);
    EXPECT_FALSE(out.message);
}

// Unlike the zero rate, a refusal sets the caption to an empty string rather than leaving it
// unset, and the amount falls back to zero.
TEST(CalcYearAmountTest, AmountBeyondCurrencyRangeIsRefused) {
    const YearAmountOutcome out = CalcYearAmount(Cy("900000000000000"), Cy("12"), 12, "$");
    EXPECT_EQ(out.yearAmount, Cy("0"));
    ASSERT_TRUE(out.message);
    EXPECT_EQ(*out.message, (Message{"Wrong entry, try again", "Help"}));
    ASSERT_TRUE(out.resultCaption);
    EXPECT_EQ(*out.resultCaption, "");
}

}  // namespace
}  // namespace qv
