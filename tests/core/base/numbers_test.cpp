/*
 * Tests the fixed-point Currency type and the helpers around it: conversions and products round
 * half to even at four decimals, and overflow, division by zero and out-of-range integers throw
 * RuntimeError instead of wrapping. Further tests cover the loose number reader, the key filters,
 * mask formatting of numbers and dates, short-date parsing, the entry-field display, the personal
 * settings line and empty table cells. Several tests change the global short-date style or beep
 * handler and set it back at the end.
 */
#include "core/base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/cell.h"
#include "core/base/dates.h"
#include "core/base/entry_display.h"
#include "core/base/format.h"
#include "core/base/settings.h"

namespace qv {
namespace {

Currency C(const char* s) {
    return Currency::Parse(s);
}

// Raw values count ten-thousandths, so 0.00125 is 12.5 raw and goes to the even 12, and 0.00135 is
// 13.5 and goes to 14. 1e15 is beyond the raw range and NaN has no value, so both throw.
TEST(Currency, ConversionFromDoubleRoundsHalfToEven) {
    EXPECT_EQ(Currency::FromDouble(0.00125).Raw(), 12);  // 12.5 -> 12
    EXPECT_EQ(Currency::FromDouble(0.00135).Raw(), 14);  // 13.5 -> 14
    EXPECT_EQ(Currency::FromDouble(-2.5e-4).Raw(), -2);
    EXPECT_EQ(Currency::FromDouble(1573.4226).ToString(), "1573.4226");
    EXPECT_THROW(Currency::FromDouble(1e15), RuntimeError);
    EXPECT_THROW(Currency::FromDouble(std::nan("")), RuntimeError);
}

TEST(Currency, OverflowIsAnErrorNotUndefinedBehaviour) {
    Currency big = Currency::FromRaw(INT64_MAX);
    EXPECT_THROW(big + Currency::FromRaw(1), RuntimeError);
    EXPECT_THROW(-Currency::FromRaw(INT64_MIN), RuntimeError);
    EXPECT_THROW(MulCurInt(big, 2), RuntimeError);
    EXPECT_THROW(MulCurCur(big, C("2")), RuntimeError);
    EXPECT_THROW(ToInt16(40000.0), RuntimeError);
    EXPECT_THROW(DivDbl(1.0, 0.0), RuntimeError);
}

// INT64_MIN is 5808 raw past a multiple of 10000, and IntPart floors. Any raw value from INT64_MIN
// up to lowestWhole - 1 would need a whole number below the range, so it throws. INT64_MAX just
// loses its last four digits.
TEST(Currency, IntPartNearTheMinimum) {
    // The lowest whole number in range is INT64_MIN + 5808 in raw units.
    const int64_t lowestWhole = INT64_MIN + 5808;
    EXPECT_EQ(IntPart(Currency::FromRaw(lowestWhole)).Raw(), lowestWhole);
    EXPECT_EQ(IntPart(Currency::FromRaw(lowestWhole + 1)).Raw(), lowestWhole);
    EXPECT_EQ(IntPart(Currency::FromRaw(INT64_MIN + 9999)).Raw(), lowestWhole);
    for (int64_t raw : {INT64_MIN, INT64_MIN + 1, lowestWhole - 1})
        EXPECT_THROW(IntPart(Currency::FromRaw(raw)), RuntimeError) << raw;
    EXPECT_EQ(IntPart(Currency::FromRaw(INT64_MAX)).Raw(), INT64_MAX - INT64_MAX % 10000);
}

TEST(Currency, MixedRules) {
    // Currency x single: the single becomes Currency first (0.1f -> 0.1000).
    EXPECT_EQ(MulCurSgl(C("1100"), 0.1f), C("110"));
    EXPECT_EQ(MulCurSgl(C("1278.7"), 0.1f), C("127.87"));
    // Currency x Currency rounds half to even at the fourth decimal.
    EXPECT_EQ(MulCurCur(C("0.0001"), C("0.5")), C("0"));
    EXPECT_EQ(MulCurCur(C("0.0003"), C("0.5")), C("0.0002"));
    // 0.00005 is half a raw unit and goes to even, so 1 stays 1. ToInt16 takes 2.5 to 2, 3.5 to 4
    // and -2.5 to -2, and IntPart floors -1.5 to -2 rather than cutting toward zero.
    EXPECT_EQ(AddCurDbl(C("1"), 0.00005), C("1"));
    EXPECT_DOUBLE_EQ(MulCurDbl(C("1210"), 0.03), 36.3);
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    EXPECT_EQ(ToInt16(C("-2.5")), -2);
    EXPECT_EQ(IntPart(C("-1.5")), C("-2"));
}

// Compares MulCurCur, and its Rounding::Arithmetic form, with a separate 128-bit reference over
// signed pairs that include exact halves and products wider than 64 bits.
TEST(Currency, ProductRoundsHalfToEvenOnBothSidesAndBeyond64Bits) {
    // Floor division, then the remainder against half the divisor: another way to the same rule.
    const auto expected = [](int64_t a, int64_t b) {
        const __int128 n = static_cast<__int128>(a) * b;
        __int128 q = n / 10000, rem = n % 10000;
        // C++ division truncates toward zero, so a negative remainder is moved into 0..9999 and
        // the quotient is lowered by one. For example, -3 x 5000 = -15000 gives q -1 and rem
        // -5000, which becomes q -2 and rem 5000.
        if (rem < 0) {
            q -= 1;
            rem += 10000;
        }
        // Rounds up above half, and at exactly half only when the floored quotient is odd; the q
        // -2 above stays -2.
        if (2 * rem > 10000 || (2 * rem == 10000 && (q & 1) != 0)) q += 1;
        return static_cast<int64_t>(q);
    };
    const int64_t raws[] = {0,
                            1,
                            -1,
                            3,
                            -3,
                            5000,
                            -5000,
                            15000,
                            -15000,
                            25000,
                            9999,
                            -9999,
                            123456789,
                            -987654321,
                            5,
                            2000,
                            -2000,
                            INT64_MAX / 10000,
                            int64_t{1} << 40,
                            -(int64_t{1} << 41)};
    for (int64_t a : raws)
        for (int64_t b : {int64_t{5000}, int64_t{-5000}, int64_t{15000}, int64_t{2500}, int64_t{7},
                          int64_t{-3}, int64_t{10000}, int64_t{700}, int64_t{1} << 20}) {
            const __int128 n = static_cast<__int128>(a) * b / 10000;
            // Pairs whose quotient does not fit in 64 bits are left out, so only products that can
            // be represented are compared.
            if (n > INT64_MAX || n < INT64_MIN) continue;
            EXPECT_EQ(MulCurCur(Currency::FromRaw(a), Currency::FromRaw(b)).Raw(), expected(a, b))
                << a << " x " << b;
            EXPECT_EQ(MulCurCur<Rounding::Arithmetic>(Currency::FromRaw(a), Currency::FromRaw(b)).Raw(),
                      expected(a, b))
                << a << " x " << b << " without branches";
        }
}

TEST(Text, RightJustifyAndReadNumber) {
    // Longer text keeps its first characters, and shorter text is padded on the left.
    EXPECT_EQ(RightJustify("abcdef", 4), "abcd");
    EXPECT_EQ(RightJustify("ab", 4), "  ab");
    EXPECT_EQ(RightJustify("ab", 0), "");
    // Widths count characters: a two-byte or three-byte symbol takes one place.
    EXPECT_EQ(RightJustify("\u20ac5.00", 8), "   \u20ac5.00");
    EXPECT_EQ(RightJustify("\u00a35.00", 6), " \u00a35.00");
    EXPECT_EQ(RightJustify("\u20ac\u00a3x", 2), "\u20ac\u00a3");
    // ReadNumber reads the numeric start of the text and skips blanks inside it: "1 2.5x" gives
    // 12.5, "1,000" stops at the comma and gives 1, "$5" gives 0, "2D2" is 200 and "&O17" is octal
    // 15.
    struct {
        const char* text;
        double value;
    } cases[] = {{"1 2.5x", 12.5}, {".5", 0.5},  {"", 0},      {"1,000", 1}, {"$5", 0},    {"-3.25", -3.25},
                 {"1E3", 1000},    {"2D2", 200}, {"&H1F", 31}, {"&O17", 15}, {"\t7\n", 7}, {"1.2.3", 1.2}};
    for (auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

TEST(Text, KeyFilters) {
    // The counter is static so the captureless handler lambda can reach the local count.
    int beeps = 0;
    static int* counter;
    counter = &beeps;
    SetBeepHandler([] { ++*counter; });
    // DigitsKey passes digits and codes 8 and 127, and NumberKey also passes the dot. A refused
    // key returns 0 and calls the beep handler, three times here.
    EXPECT_EQ(DigitsKey('7'), '7');
    EXPECT_EQ(DigitsKey(8), 8);
    EXPECT_EQ(DigitsKey(127), 127);
    EXPECT_EQ(DigitsKey('.'), 0);
    EXPECT_EQ(NumberKey('.'), '.');
    EXPECT_EQ(NumberKey('-'), 0);
    EXPECT_EQ(NumberKey('a'), 0);
    EXPECT_EQ(beeps, 3);
    SetBeepHandler(nullptr);
}

// Masks holding ",," group thousands with commas, and '#' drops leading zeros while '0' keeps one:
// zero under "###.00" gives ".00", and under "####" it gives nothing. A trailing '%' multiplies by
// 100 first, and rounding takes 12.345 to 12.35 and 2.5 to 3, unlike ToInt16.
TEST(Format, MaskTable) {
    struct {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {100000, "####,,###.00", "100,000.00"},
        {1234.5, "####,,###.00", "1,234.50"},
        {0.5, "###,,###.00", ".50"},
        {0, "##,,###.00", ".00"},
        {-1234.5, "#,,###.00", "-1,234.50"},
        {0, "####,,##0.00", "0.00"},
        {0.5, "#####,,##0.00", "0.50"},
        {1234.5, "###.00", "1234.50"},
        {20, "##.00", "20.00"},
        {0, "###.00", ".00"},
        {0.2, "###.00%", "20.00%"},
        {0, "####.00%", ".00%"},
        {12.5, "###,,###.00%", "1,250.00%"},
        {0.0123456, "#,,###.000%", "1.235%"},
        {0.0123456, "#,,###.0000%", "1.2346%"},
        {25, "###", "25"},
        {2.5, "##", "3"},
        {0, "####", ""},
        {1000, "#,,###", "1,000"},
        {12.345, "###.00", "12.35"},
        {1234567.891, "###,,###.00", "1,234,567.89"},
        {-0.285714, "###.00%", "-28.57%"},
    };
    for (auto& c : cases) EXPECT_EQ(Format(c.value, c.mask), c.text) << c.value << " " << c.mask;
    // Currency and integer values follow the same masks: 0.005 rounds up to .01, and an integer
    // zero under "###" is empty.
    EXPECT_EQ(Format(C("1573.4226"), "####,,##0.00"), "1,573.42");
    EXPECT_EQ(Format(C("0.005"), "###.00"), ".01");
    EXPECT_EQ(Format(int64_t{0}, "###"), "");
}

// StrNum leaves a blank where a minus sign would go and drops the zero before the point.
// ShortestDecimal writes 20 without decimals and 1e20 with an exponent.
TEST(Format, StrAndDates) {
    EXPECT_EQ(StrNum(int64_t{12}), " 12");
    EXPECT_EQ(StrNum(int64_t{-3}), "-3");
    EXPECT_EQ(StrNum(0.5), " .5");
    EXPECT_EQ(ShortestDecimal(20.0), "20");
    EXPECT_EQ(ShortestDecimal(0.1), "0.1");
    EXPECT_EQ(ShortestDecimal(1573.4226), "1573.4226");
    EXPECT_EQ(ShortestDecimal(-0.000123), "-0.000123");
    EXPECT_EQ(ShortestDecimal(1e20), "1E+20");
    Date d = Date::FromYmd(1997, 3, 5);
    EXPECT_EQ(Format(d, "d-m-yy"), "5-3-97");
    // With day-first order and dots, dashes are read too and the two-digit year 05 becomes 2005;
    // 31 February and a date without a year are refused.
    SetShortDateStyle({DateOrder::DMY, '.'});
    EXPECT_EQ(Format(d, "Short Date"), "5.3.1997");
    EXPECT_EQ(ParseShortDate("5-3-97"), d);
    EXPECT_EQ(ParseShortDate("1.2.05"), Date::FromYmd(2005, 2, 1));
    EXPECT_FALSE(ParseShortDate("31.2.1997"));
    EXPECT_FALSE(ParseShortDate("5.3"));
    EXPECT_FALSE(ParseShortDate("x"));
    SetShortDateStyle({DateOrder::MDY, '/'});
    EXPECT_EQ(ParseShortDate("3/5/1997"), d);
    EXPECT_EQ(Date::FromYmd(1899, 12, 30).serial, 0);
    int y, m, dd;
    Date::FromYmd(2024, 2, 29).ToYmd(y, m, dd);
    EXPECT_EQ(y * 10000 + m * 100 + dd, 20240229);
}

// The value is right-justified in the width. Money puts the symbol before the figure, Rate adds a
// percent sign and two decimals despite its empty mask, and a zero Count under "###" is all
// blanks.
TEST(EntryDisplay, CommittedForms) {
    EXPECT_EQ(FieldDisplay(FieldKind::Money, "####,,###.00", 13, C("5"), "$"), "        $5.00");
    EXPECT_EQ(FieldDisplay(FieldKind::Money, "###,,###.00", 15, C("0"), "$"), std::string(11, ' ') + "$.00");
    EXPECT_EQ(FieldDisplay(FieldKind::Rate, "", 14, C("12.5"), "$"), std::string(9, ' ') + "12.50%");
    EXPECT_EQ(FieldDisplay(FieldKind::Count, "###", 17, C("0"), "$"), std::string(17, ' '));
    EXPECT_EQ(FieldDisplay(FieldKind::Money, "####,,###.00", 13, C("100000"), "DM"), " DM100,000.00");
}

// A figure longer than its width comes back whole instead of cut, unlike RightJustify, and PadLeft
// likewise never shortens.
TEST(EntryDisplay, LongFiguresAreShownWhole) {
    EXPECT_EQ(FieldDisplay(FieldKind::Money, "####,,###.00", 13, C("99999999"), "\u20AC"),
              "\u20AC99,999,999.00");
    EXPECT_EQ(FieldDisplay(FieldKind::Money, "####,,###.00", 13, C("900000000000"), "$"),
              "$900,000,000,000.00");
    EXPECT_EQ(FieldDisplay(FieldKind::Rate, "", 5, C("12345.5"), "$"), "12345.50%");
    EXPECT_EQ(FieldDisplay(FieldKind::Count, "###", 2, C("1234"), "$"), "1234");
    EXPECT_EQ(PadLeft("abc", 5), "  abc");
    EXPECT_EQ(PadLeft("abcdef", 4), "abcdef");
    // The padding still counts a multi-byte symbol as one place.
    EXPECT_EQ(PadLeft("\u20AC1", 4), "  \u20AC1");
}

// Writing drops quotes from the symbol and the name. Reading accepts blanks around the number, a
// comma inside quotes and extra fields; a number that does not parse reads as 0, and a missing
// field stays unset.
TEST(Settings, FileFormat) {
    EXPECT_EQ(FormatPersonalSettings("$", 2, "Ann"), "\"$\",2,\"Ann\"\r\n");
    EXPECT_EQ(FormatPersonalSettings("a\"b", 0, "x\"y"), "\"ab\",0,\"xy\"\r\n");
    PersonalSettings p = ParsePersonalSettings("\"$\",2,\"Ann\"\r\n");
    EXPECT_EQ(*p.symbol, "$");
    EXPECT_EQ(*p.fontChoice, 2);
    EXPECT_EQ(*p.name, "Ann");
    p = ParsePersonalSettings("\"\", 3 ,\"B, C\",extra\r\n");
    EXPECT_EQ(*p.symbol, "");
    EXPECT_EQ(*p.fontChoice, 3);
    EXPECT_EQ(*p.name, "B, C");
    p = ParsePersonalSettings("\"DM\",x");
    EXPECT_EQ(*p.fontChoice, 0);
    EXPECT_FALSE(p.name);
    EXPECT_FALSE(ParsePersonalSettings("").symbol);
}

// A fresh table's cells read as 0 and as empty text, and indexes past 5 or 101 throw.
TEST(Cells, EmptyCountsAsZero) {
    Table2<Cell> t;
    t.Redim(5, 101);
    EXPECT_EQ(CellToDouble(t(2, 3)), 0.0);
    EXPECT_EQ(CellToText(t(2, 3)), "");
    t(2, 3) = C("12.5");
    EXPECT_EQ(CellToCurrency(t(2, 3)), C("12.5"));
    EXPECT_EQ(CellToText(t(2, 3)), "12.5");
    EXPECT_THROW(t(6, 0), RuntimeError);
    EXPECT_THROW(t(0, 102), RuntimeError);
}

}  // namespace
}  // namespace qv
