/*
 * Tests the retirement income calculator: the withdrawal and year-end helpers, the monthly rate
 * rounding, the fixed-amount projection, and the full CalculateIncome run that updates an AppState
 * and returns a CalcOutcome holding either grid writes or a refusal message. Each CalculateIncome
 * test builds its state with IncomeState, runs the calculation, then checks the grid text, the row
 * counts, the chart fields and the type each WorkTable cell keeps. The helper tests compare
 * results with hand-worked figures, or, for the percentage year, with the same chain of divisions
 * written out step by step over a million random inputs.
 */
#include "core/retirement/retirement_income.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/base/format.h"
#include "core/retirement/income_sheet.h"
#include "support/retirement_test_util.h"

namespace qv {
namespace {

using test::Cur;
using test::GridText;
using test::WrittenRows;

// Inputs are kept as text and parsed by Cur, so every figure is exact currency rather than a
// rounded double.
struct IncomeInputs {
    const char* capital;
    const char* rate;
    const char* drawn;
    const char* years;  // ignored by the fixed-amount choice
};

// The fixed flag selects AppMode 2 (the fixed-amount choice) over 0 (the percentage choice).
// InputValues 1 to 4 take the capital, rate, amount drawn and years, after CreateIncomeTables has
// set up the tables.
AppState IncomeState(const IncomeInputs& in, bool fixed) {
    AppState s;
    s.CurrencySymbol = "$";
    CreateIncomeTables(s);
    s.AppMode = fixed ? 2 : 0;
    s.InputValues[1] = Cur(in.capital);
    s.InputValues[2] = Cur(in.rate);
    s.InputValues[3] = Cur(in.drawn);
    s.InputValues[4] = Cur(in.years);
    // Left over from an earlier state of the window: a calculation must reset them.
    s.ResultRows = 7;
    s.HelpShown = 1;
    s.EntryFlag = 1;
    return s;
}

// Each entry must hold four cells, because ExpectRows reads indices 0 to 3 without checking the
// size.
struct RowText {
    int row;
    std::vector<std::string> cells;  // columns 0 to 3
};

// Only the listed rows are compared; rows that should stay blank are checked separately through
// WrittenRows.
void ExpectRows(const CalcOutcome& o, const std::vector<RowText>& rows) {
    for (const RowText& r : rows)
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE("row " + std::to_string(r.row) + " col " + std::to_string(col));
            EXPECT_EQ(GridText(o, r.row, col), r.cells[col]);
        }
}

// 100,000 × 0.15 is 15,000.00 in whole cents, plus 0.0005, giving 15,000.0005; the extra half
// tenth of a cent is why withdrawing all of 1,234.56 ends slightly above the capital.
TEST(WithdrawalAmount, CutsToTheCentThenAddsHalfATenthOfACent) {
    struct Case {
        const char* V;
        double w;
        const char* expected;
    } cases[] = {
        {"100000", 0.15, "15000.0005"},
        {"110250.0005", 0.15, "16537.5005"},
        {"115762.5005", 0.15, "17364.3705"},  // 17364.375... is cut, not rounded up
        {"1234.56", 1.0, "1234.5605"},        // all of a capital in whole cents is more than there is
        {"0", 0.5, "0.0005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.V);
        EXPECT_EQ(WithdrawalAmount(Cur(c.V), c.w), Cur(c.expected));
    }
}

// 100,000 grown by 0.2 less 0.15 is 105,000; cut to the cent and given the same 0.0005, that is
// 105,000.0005.
TEST(YearEndValue, GrowsByRateLessWithdrawalCutToTheCent) {
    struct Case {
        const char* V;
        float r;
        double w;
        double expected;
    } cases[] = {
        {"100000", 0.2f, 0.15, 105000.0005},
        {"115762.5005", 0.2f, 0.15, 121550.6205},  // 121550.62553 is cut
        {"100000", 0.1f, 0.1, 100000.0005},
        {"1000", 0.0f, 0.5, 500.0005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.V);
        EXPECT_DOUBLE_EQ(YearEndValue(Cur(c.V), c.r, c.w), c.expected);
    }
}

// Raw Currency values are in ten-thousandths, so FromRaw(cents * 100) is a whole number of cents.
TEST(PercentageYear, ShortcutsGiveWhatTheDivisionsGive) {
    // The steps as written out with every division, against the inline ones the risk view runs.
    const auto withdrawal = [](Currency V, double w) {
        return Currency::FromDouble(DivDbl(IntPart(100 * MulCurDbl(V, w)) + 0.05, 100));
    };
    const auto yearEnd = [](Currency V, float r, double w) {
        const Currency s = AddCurDbl(V, MulCurDbl(V, static_cast<double>(r) - w));
        return DivDbl(AddCurDbl(IntPart(MulCurInt(s, 100)), 0.05).ToDouble(), 100);
    };
    // Three agreements per input: the withdrawal itself, the sign of the year-end cents against
    // the written-out double, and the Currency that YearEndAsCurrency gives against FromDouble of
    // that double.
    const auto check = [&](int64_t raw, float r, double w) {
        const Currency V = Currency::FromRaw(raw);
        ASSERT_EQ(WithdrawalAmount(V, w), withdrawal(V, w)) << raw << " x " << w;
        const double N = yearEnd(V, r, w);
        const Currency cents = YearEndCents(V, r, w);
        ASSERT_EQ(cents < Currency{}, N < 0) << raw << " at " << r;
        ASSERT_EQ(YearEndAsCurrency(cents), Currency::FromDouble(N)) << raw << " at " << r << " less " << w;
    };
    // Whole cents at whole percents: the withdrawal is a whole number of cents in exact terms,
    // which the chain's roundings may leave just below (1.00 x 0.29 gives 28.999... cents).
    for (int64_t cents = 0; cents <= 5000; ++cents)
        for (int percent = 0; percent <= 100; ++percent) check(cents * 100, 0.05f, DivDbl(percent, 100));
    // 1,000,000,000 and 1,157,625,005 raw are the 100,000 and 115,762.5005 of the worked tests; 1
    // is the smallest positive raw value.
    for (int64_t raw : {int64_t{1000000000}, int64_t{1157625005}, int64_t{1}, int64_t{99999999}})
        for (double w : {0.15, 0.04, 0.5, 1.0, 0.0, 0.0001}) check(raw, 0.2f, w);
    std::mt19937_64 next(7);  // outputs fixed by the standard; no distribution
    for (int i = 0; i < 1'000'000; ++i) {
        // bits runs from 0 to 54, so raw stays below 2^54. The shift is split so that bits = 0
        // never shifts a 64-bit value by 64, which the language leaves undefined.
        const int bits = static_cast<int>(next() % 55);
        const auto raw = static_cast<int64_t>(next() >> (64 - bits - 1) >> 1);
        // FromRaw of 0 to 1,000,000 is 0 to 100.0000; dividing by 100 gives a withdrawal fraction
        // from 0 to 1 in millionths. The growth rate r below spans -1 to 2.
        const double w = DivDbl(Currency::FromRaw(static_cast<int64_t>(next() % 1'000'001)).ToDouble(), 100);
        const float r = static_cast<float>(static_cast<double>(next() % 3'000'001) / 1e6 - 1.0);
        check(raw, r, w);
    }
}

TEST(MonthlyGrowthRate, PresetRatesRoundToTheFourDecimalsUsed) {
    struct Case {
        float r;
        const char* rounded;
    } cases[] = {
        {0.05f, "0.0041"}, {0.10f, "0.0080"},  {0.125f, "0.0099"},
        {0.15f, "0.0117"}, {0.175f, "0.0135"}, {0.20f, "0.0153"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounded);
        EXPECT_EQ(Currency::FromSingle(MonthlyGrowthRate(c.r)), Cur(c.rounded));
    }
}

// At 20 % growth and a 15 % withdrawal, year 1 grows 20,000 and draws 15,000, leaving 105,000, so
// income and value both rise 5 % a year. With 25 years the totals sit at row 27, row 26 stays
// blank, and the grid has 29 rows.
TEST(CalculateIncome, PercentageChoiceGrowsIncomeAndValueByFivePercent) {
    AppState s = IncomeState({"100000", "20", "15", "25"}, false);
    CalcOutcome o = CalculateIncome(s, kIncomeCaption);

    ASSERT_FALSE(o.message.has_value());
    EXPECT_TRUE(o.clearGrid);
    EXPECT_EQ(o.gridRows, 29);
    ExpectRows(o, {
                      {1, {"1", "20,000.00", "15,000.00", "105,000.00"}},
                      {2, {"2", "21,000.00", "15,750.00", "110,250.00"}},
                      {3, {"3", "22,050.00", "16,537.50", "115,762.50"}},
                      {4, {"4", "23,152.50", "17,364.37", "121,550.62"}},
                      {25, {"25", "64,501.97", "48,376.47", "338,635.34"}},
                      {27, {"Total:", "$954,541.72", "$715,906.19", "$338,635.34"}},
                  });
    EXPECT_FALSE(WrittenRows(o).contains(26));

    // These check that the leftover 7, 1 and 1 set by IncomeState were replaced.
    EXPECT_EQ(s.ResultRows, 25);
    EXPECT_EQ(s.ChartKind, kChartIncomePercent);
    EXPECT_EQ(s.ChartTitle, "Retirement value at end of each Year");
    EXPECT_EQ(s.IncomeYearsText, " 25");
    EXPECT_EQ(s.HelpShown, 0);
    EXPECT_EQ(s.EntryFlag, 0);

    // The table keeps each step's own type: the withdrawal is Currency, the value a double.
    EXPECT_EQ(s.WorkTable(1, 1), Cell{int16_t{1}});
    EXPECT_EQ(s.WorkTable(2, 1), Cell{Cur("20000")});
    EXPECT_EQ(s.WorkTable(3, 4), Cell{Cur("17364.3705")});
    ASSERT_TRUE(std::holds_alternative<double>(s.WorkTable(4, 1)));
    EXPECT_DOUBLE_EQ(std::get<double>(s.WorkTable(4, 1)), 105000.0005);
    EXPECT_EQ(s.WorkTable(1, 26), Cell{int16_t{25}});
    EXPECT_TRUE(std::holds_alternative<Currency>(s.WorkTable(3, 26)));
    EXPECT_TRUE(std::holds_alternative<double>(s.WorkTable(4, 26)));
    EXPECT_TRUE(IsEmpty(s.WorkTable(0, 1)));
    EXPECT_TRUE(IsEmpty(s.WorkTable(5, 1)));
}

// 1,000 a month is 12,000 a year out of 100,000 at 10 %; the capital lasts 17 years, the last row
// taking the remainder and showing the value as ".00". The grid keeps its minimum of 25 rows.
TEST(CalculateIncome, FixedAmountRunsUntilTheCapitalIsGone) {
    AppState s = IncomeState({"100000", "10", "1000", "0"}, true);
    CalcOutcome o = CalculateIncome(s, kIncomeCaption);

    ASSERT_FALSE(o.message.has_value());
    EXPECT_EQ(o.gridRows, 25);
    ExpectRows(o, {
                      {1, {"1", "9,491.53", "12,000.00", "97,491.53"}},
                      {16, {"16", "1,473.01", "12,000.00", "9,558.44"}},
                      {17, {"17", "417.21", "9,975.65", ".00"}},
                      {19, {"Total:", "$101,975.65", "$201,975.65", "$0.00"}},
                  });
    EXPECT_FALSE(WrittenRows(o).contains(18));
    EXPECT_EQ(s.ResultRows, 17);
    EXPECT_EQ(s.IncomeYearsText, " 17");
    EXPECT_EQ(s.ChartKind, kChartIncomeFixed);
    EXPECT_EQ(s.ChartTitle, "Retirement value at start of each Year");
    // The yearly withdrawal is a double; the final one takes what is left, as Currency.
    EXPECT_EQ(s.WorkTable(3, 1), Cell{12000.0});
    EXPECT_TRUE(std::holds_alternative<Currency>(s.WorkTable(3, 17)));
    EXPECT_TRUE(std::holds_alternative<Currency>(s.WorkTable(4, 16)));
    EXPECT_EQ(s.WorkTable(4, 17), Cell{int16_t{0}});
}

// The final year is rebuilt by hand: nine months of interest at the 0.0080 monthly rate, each
// followed by a 1,000 withdrawal. The last withdrawal equals the year's starting value plus that
// interest, which is the nine 1,000s plus what remains.
TEST(ProjectFixedIncome, FinalYearTakesTheWholeMonthsAndTheRemainder) {
    IncomeProjection p = ProjectFixedIncome(Cur("100000"), Cur("10"), Cur("1000"));
    ASSERT_FALSE(p.cannotWithdraw);
    ASSERT_EQ(p.rows.size(), 17u);
    const IncomeRow& last = p.rows.back();
    // 9,558.44 covers nine whole months; the tenth withdrawal is what remains of it.
    const Currency start = std::get<Currency>(p.rows[15].value);
    Currency V = start;
    Currency interest;
    for (int k = 0; k < 9; ++k) {
        Currency i = MulCurSgl(V, 0.0080f);
        interest += i;
        V = V + i - Currency::Units(1000);
    }
    EXPECT_EQ(last.interest, Cell{interest});
    EXPECT_EQ(last.withdrawn, Cell{start + interest});
    EXPECT_EQ(p.totals.year, 17);
    EXPECT_EQ(p.totals.value, Cell{int16_t{0}});
}

// 12,000 a year out of exactly 12,000 passes the refusal check; the small remainder earns no
// interest in row 2.
TEST(ProjectFixedIncome, ExactlyOneYearOfWithdrawalsIsAllowed) {
    // What is left after the first year covers no whole month: the last row takes it all.
    IncomeProjection p = ProjectFixedIncome(Cur("12000"), Cur("10"), Cur("1000"));
    ASSERT_FALSE(p.cannotWithdraw);
    ASSERT_EQ(p.rows.size(), 2u);
    Currency left = std::get<Currency>(p.rows[0].value);
    EXPECT_GT(left, Currency{});
    EXPECT_LT(left, Cur("1000"));
    EXPECT_EQ(p.rows[1].interest, Cell{Currency{}});
    EXPECT_EQ(p.rows[1].withdrawn, Cell{left});
    EXPECT_EQ(p.totals.withdrawn, Cell{Cur("12000") + left});
}

TEST(ProjectFixedIncome, TheYearlyAmountIsComparedWithTheValueAsCurrency) {
    // 7 / 100 * 100 is 7.000000000000001 and 29 / 100 * 100 is 28.999999999999996: as doubles
    // twelve of them would be more than 84, or less than 348.
    struct Case {
        const char* capital;
        const char* monthly;
        const char* lastWithdrawal;
        const char* totalWithdrawn;
    } cases[] = {
        {"84", "7", "0", "84"},       // one year takes it all; not refused
        {"696", "29", "348", "696"},  // 348 left is not more than a year: the final row takes it
    };
    // With a zero rate no interest interferes, so any mismatch can only come from how the yearly
    // amount is compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthly);
        IncomeProjection p = ProjectFixedIncome(Cur(c.capital), Cur("0"), Cur(c.monthly));
        ASSERT_FALSE(p.cannotWithdraw);
        ASSERT_EQ(p.rows.size(), 2u);
        EXPECT_EQ(p.rows[1].withdrawn, Cell{Cur(c.lastWithdrawal)});
        EXPECT_EQ(p.rows[1].value, Cell{int16_t{0}});
        EXPECT_EQ(p.totals.withdrawn, Cell{Cur(c.totalWithdrawn)});
    }
}

// The 50-year cap ends the table even though the capital never runs out, so there is no final row
// taking a remainder.
TEST(CalculateIncome, FixedAmountStopsAtFiftyYearsWithoutAFinalRow) {
    // 20% growth more than covers 12,000 a year out of 100,000.
    AppState s = IncomeState({"100000", "20", "1000", "0"}, true);
    CalcOutcome o = CalculateIncome(s, kIncomeCaption);

    ASSERT_FALSE(o.message.has_value());
    EXPECT_EQ(s.ResultRows, 50);
    EXPECT_EQ(o.gridRows, 54);
    EXPECT_EQ(WrittenRows(o).size(), 51u);  // 50 years and the totals line
    EXPECT_EQ(GridText(o, 50, 2), "12,000.00");
    EXPECT_EQ(GridText(o, 52, 0), "Total:");
    EXPECT_EQ(GridText(o, 52, 2), "$600,000.00");
    // The totals line ends with the value after year 50, not 0.
    Currency v50 = std::get<Currency>(s.WorkTable(4, 50));
    EXPECT_GT(v50, Cur("100000"));
    EXPECT_EQ(s.WorkTable(4, 51), Cell{v50});
    EXPECT_EQ(GridText(o, 52, 3), "$" + Format(v50, "####,,##0.00"));
}

// Every refusal must leave the grid cleared, nothing written, no row count and the chart and help
// fields reset. 51.5 years rounds to 52; a 100 % withdrawal exceeds the capital by the added half
// tenth of a cent; 11,999.99 is less than twelve months of 1,000; 40,000 is above 32,767, the
// largest int16_t, and gets the general help message rather than the 50-year one.
TEST(CalculateIncome, RefusalsLeaveNoResults) {
    struct Case {
        const char* name;
        IncomeInputs in;
        bool fixed;
        Message message;
    } cases[] = {
        {"percentage over the year limit",
         {"100000", "10", "8", "51"},
         false,
         {"Wrong entry, 50 Years limit.", "Retirement Income Calculation"}},
        {"a fractional year rounding up to 52",
         {"100000", "10", "8", "51.5"},
         false,
         {"Wrong entry, 50 Years limit.", "Retirement Income Calculation"}},
        {"all of a capital in whole cents",
         {"100000", "10", "100", "20"},
         false,
         {"Cannot withdraw Annually more than you have in Savings.", "Retirement Income Calculation"}},
        {"twelve months more than the capital",
         {"11999.99", "10", "1000", "0"},
         true,
         {"Cannot withdraw Annually more than you have in Savings.", "Retirement Income Calculation"}},
        {"zero capital and zero withdrawal divide zero by zero",
         {"0", "10", "0", "0"},
         true,
         {"Wrong entry, try again", "Help"}},
        {"a year count beyond the integer range",
         {"100000", "10", "8", "40000"},
         false,
         {"Wrong entry, try again", "Help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState s = IncomeState(c.in, c.fixed);
        CalcOutcome o = CalculateIncome(s, kIncomeCaption);
        EXPECT_EQ(o.message, c.message);
        EXPECT_TRUE(o.clearGrid);
        EXPECT_FALSE(o.gridRows.has_value());
        EXPECT_TRUE(o.writes.empty());
        EXPECT_EQ(s.ResultRows, 0);
        EXPECT_EQ(s.ChartKind, 0);
        EXPECT_EQ(s.HelpShown, 0);
    }
}

// The grid has the larger of 25 and years + 4 rows, and the totals line is at years + 2; 21 + 4 is
// exactly 25, 22 + 4 is 26, and 50.5 rounds to 50.
TEST(CalculateIncome, YearCountsAtTheEdges) {
    struct Case {
        const char* years;
        int resultRows;
        int gridRows;
        int totalsRow;
    } cases[] = {
        {"0", 0, 25, 2},     // no rows, the totals line below an empty row 1
        {"21", 21, 25, 23},  // the largest table in the 25-row grid
        {"22", 22, 26, 24}, {"50", 50, 54, 52}, {"50.5", 50, 54, 52},  // nearest whole number, ties to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        AppState s = IncomeState({"100000", "10", "8", c.years}, false);
        CalcOutcome o = CalculateIncome(s, kIncomeCaption);
        ASSERT_FALSE(o.message.has_value());
        EXPECT_EQ(s.ResultRows, c.resultRows);
        EXPECT_EQ(o.gridRows, c.gridRows);
        EXPECT_EQ(GridText(o, c.totalsRow, 0), "Total:");
        EXPECT_EQ(*WrittenRows(o).rbegin(), c.totalsRow);
        EXPECT_EQ(s.IncomeYearsText, " " + std::to_string(c.resultRows));
    }
}

// The symbol is set after IncomeState to show it is prefixed with no space. With no years only the
// totals row is written.
TEST(CalculateIncome, ZeroYearsTotalsShowZeroAfterTheSymbol) {
    AppState s = IncomeState({"100000", "10", "8", "0"}, false);
    s.CurrencySymbol = "DM";
    CalcOutcome o = CalculateIncome(s, kIncomeCaption);
    ExpectRows(o, {{2, {"Total:", "DM0.00", "DM0.00", "DM0.00"}}});
    EXPECT_EQ(WrittenRows(o), std::set<int>{2});
    EXPECT_EQ(s.ResultRows, 0);
}

}  // namespace
}  // namespace qv
