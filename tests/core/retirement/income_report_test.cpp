/*
 * Checks PrintIncomeReport, which prints the retirement income results held in AppState onto a
 * TextPrinter and asks through Answers when there is nothing to print. The states are built by
 * hand. WorkTable rows 1 to ResultRows hold the year, interest/growth, income and value in columns
 * 1 to 4, and the row after them holds the totals. AppMode 0 is the percentage choice and AppMode
 * 2 the fixed monthly amount. The tests compare whole pages, the page break at a 60-line counter,
 * the no-data refusal, and the layout of figures too wide for the usual columns.
 */
#include "core/retirement/income_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/format.h"
#include "support/report_test_util.h"

using namespace qv;
using namespace qv::test;

namespace {

// This is the column heading printed above the year rows on every page.
const std::string kHeading = " Year         Interest/Growth         Annual Income         Current Value";
// The rule is a space and 72 underscores. It is drawn under the heading and again above the totals
// line.
const std::string kRule = " " + std::string(72, '_');

// Percentage: 100,000.00 at 20 % with 15 % withdrawn, the first two years of the worked example.
AppState PercentageState(int years) {
    // Year 1 earns 20% of 100,000 (20,000) and withdraws 15% of it (15,000), ending at 105,000.
    // Year 2 earns 21,000 and withdraws 15,750 on 105,000, ending at 110,250. Any later years
    // repeat the year-2 figures.
    AppState s;
    s.AppMode = 0;
    s.CurrencySymbol = "$";
    s.InputValues.Redim(5);
    s.InputValues[1] = Currency::Units(100000);
    s.InputValues[2] = Currency::Units(20);
    s.InputValues[3] = Currency::Units(15);
    s.InputValues[4] = Currency::Units(years);
    s.WorkTable.Redim(5, 362);
    for (int y = 1; y <= years; ++y) {
        s.WorkTable(1, y) = int16_t(y);
        s.WorkTable(2, y) = Currency::Units(y == 1 ? 20000 : 21000);
        s.WorkTable(3, y) = Currency::Units(y == 1 ? 15000 : 15750);
        // The value column is stored as a double, while the other money cells are Currency. The
        // printout shows both kinds the same way.
        s.WorkTable(4, y) = y == 1 ? 105000.0 : 110250.0;
    }
    // This is the totals row. Interest and income are the sums of the two years, and the value is
    // the last year's. For a longer run they stay the two-year figures, because the page-break
    // test only counts rows.
    s.WorkTable(1, years + 1) = int16_t(years);
    s.WorkTable(2, years + 1) = Currency::Units(41000);
    s.WorkTable(3, years + 1) = Currency::Units(30750);
    s.WorkTable(4, years + 1) = 110250.0;
    s.ResultRows = int16_t(years);
    // The years text is left empty here. The percentage printout still shows its rows, so this
    // choice does not read that text.
    s.IncomeYearsText = "";
    return s;
}

// 20,000 at 10% with 1,000 withdrawn each month. Year 1 earns 1,000, pays out 12,000 and ends at
// 9,000. Year 2 earns 100 and pays out only the 9,100 left, ending at zero.
AppState FixedState() {
    AppState s;
    s.AppMode = 2;
    s.CurrencySymbol = "$";
    s.InputValues.Redim(5);
    s.InputValues[1] = Currency::Units(20000);
    s.InputValues[2] = Currency::Units(10);
    s.InputValues[3] = Currency::Units(1000);
    s.WorkTable.Redim(5, 362);
    s.WorkTable(1, 1) = int16_t(1);
    s.WorkTable(2, 1) = Currency::Units(1000);
    s.WorkTable(3, 1) = 12000.0;
    s.WorkTable(4, 1) = Currency::Units(9000);
    s.WorkTable(1, 2) = int16_t(2);
    s.WorkTable(2, 2) = Currency::Units(100);
    s.WorkTable(3, 2) = Currency::Units(9100);
    // Year 2's zero value is an int16_t while the totals row's zero is a Currency. Both print as
    // ".00".
    s.WorkTable(4, 2) = int16_t(0);
    s.WorkTable(1, 3) = int16_t(2);
    s.WorkTable(2, 3) = Currency::Units(1100);
    s.WorkTable(3, 3) = Currency::Units(21100);
    s.WorkTable(4, 3) = Currency::Units(0);
    s.ResultRows = 2;
    // The fixed choice takes its row count from this text, so it must agree with ResultRows.
    s.IncomeYearsText = " 2";
    return s;
}

}  // namespace

TEST(IncomeReport, PercentageChoice) {
    AppState s = PercentageState(2);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintIncomeReport(s, p, a.Get()), ReportStatus::Printed);
    // A report that fits on one page ends at the totals line, with no page footer.
    const Lines expected{
        "",
        "",
        "                          Retirement Income Calculation",
        "",
        "",
        " Current Value of your Investments on Retirement     $100,000.00",
        "",
        " Annual Interest/Growth Rate (%)                           20.00%",
        "",
        " Annual Income Withdrawn as a (%) of Current Value         15.00%",
        "",
        " Time in Years                                                 2",
        "",
        "",
        kHeading,
        kRule,
        "",
        "   1                20,000.00              15,000.00           105,000.00",
        "   2                21,000.00              15,750.00           110,250.00",
        kRule,
        "",
        " Total:            $41,000.00             $30,750.00          $110,250.00",
    };
    EXPECT_EQ(p.Pages(), std::vector<Lines>{expected});
}

TEST(IncomeReport, FixedAmountChoiceTakesItsRowCountFromTheYearsText) {
    AppState s = FixedState();
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintIncomeReport(s, p, a.Get()), ReportStatus::Printed);
    // The fixed choice shows the monthly withdrawal as currency and has no "Time in Years" line,
    // so its header is two lines shorter than the percentage header.
    const Lines expected{
        "",
        "",
        "                          Retirement Income Calculation",
        "",
        "",
        " Current Value of your Investments on Retirement      $20,000.00",
        "",
        " Annual Interest/Growth Rate (%)                           10.00%",
        "",
        " Monthly Amount of Cash Withdrawn                      $1,000.00",
        "",
        "",
        kHeading,
        kRule,
        "",
        "   1                 1,000.00              12,000.00             9,000.00",
        "   2                   100.00               9,100.00                  .00",
        kRule,
        "",
        " Total:             $1,100.00             $21,100.00                 $.00",
    };
    EXPECT_EQ(p.Pages(), std::vector<Lines>{expected});
}

// The percentage header uses 17 lines before the first year row, and 17 + 43 = 60. The fixed
// header uses 15 lines, and 15 + 45 = 60. The two extra header lines explain the different
// first-page counts.
TEST(IncomeReport, FiftyRowsBreakWhereTheCounterReaches60) {
    struct Case {
        int16_t mode;
        int firstPageRows;
    } cases[] = {{0, 43}, {2, 45}};
    for (const auto& c : cases) {
        AppState s = PercentageState(50);
        s.AppMode = c.mode;
        // Without this text, the fixed choice would not print all 50 rows.
        s.IncomeYearsText = " 50";
        TextPrinter p(HeightFor(60));
        Answers a;
        ASSERT_EQ(PrintIncomeReport(s, p, a.Get()), ReportStatus::Printed);
        const auto pages = p.Pages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(YearRows(pages[0]), c.firstPageRows) << c.mode;
        // A page ends with a footer of 39 spaces followed by "Page 1 ".
        EXPECT_EQ(pages[0].back(), std::string(39, ' ') + "Page 1 ");
        EXPECT_EQ(YearRows(pages[1]), 50 - c.firstPageRows);
    }
}

TEST(IncomeReport, NoResultsNoPrintout) {
    AppState s = PercentageState(2);
    s.ResultRows = 0;
    TextPrinter p;
    Answers a;
    // With no result rows, the report asks once with the no-data message and opens no page at all.
    EXPECT_EQ(PrintIncomeReport(s, p, a.Get()), ReportStatus::NoData);
    EXPECT_EQ(a.asked, (std::vector<Message>{{"No data to print. Calculate.", "Help"}}));
    EXPECT_TRUE(p.Pages().empty());
}

TEST(IncomeReport, WideFiguresKeepEveryDigitAndTheirHeadings) {
    auto printed = [](AppState s) {
        TextPrinter p;
        Answers a;
        EXPECT_EQ(PrintIncomeReport(s, p, a.Get()), ReportStatus::Printed);
        return p.Pages();
    };
    const std::vector<std::string> words{"Year", "Interest/Growth", "Income", "Value"};
    // These are 99,999,999,999 whole units and the largest raw value Currency can hold. Both are
    // wider than the usual columns.
    for (const Currency big : {Currency::Units(99999999999), Currency::FromRaw(INT64_MAX)}) {
        // Formats each value the same way the test searches for it in the printout.
        const std::string text = Format(big, "####,,###.00");
        for (bool fixed : {false, true}) {
            SCOPED_TRACE(text + (fixed ? " fixed" : " percentage"));
            const AppState usualState = fixed ? FixedState() : PercentageState(2);
            AppState s = usualState;
            s.InputValues[1] = big;
            // The fixed choice also prints the withdrawal input as money, so that input is widened
            // as well.
            if (fixed) s.InputValues[3] = big;
            // Widens interest, income and value in both the year-2 row and the totals row.
            for (int c = 2; c <= 4; ++c) s.WorkTable(c, 2) = s.WorkTable(c, 3) = big;
            const auto pages = printed(s);
            // The same state without the big values gives a reference printout, so the headings
            // and row layout can be compared.
            const auto usual = printed(usualState);
            ASSERT_EQ(pages.size(), 1u);
            // FigureEnds is expected to find one entry for each word, so a size of 2 means the
            // label and the whole figure both appear.
            EXPECT_EQ(FigureEnds(pages[0], {"Retirement", "$" + text}).size(), 2u);
            if (fixed) {
                EXPECT_EQ(FigureEnds(pages[0], {"Withdrawn", "$" + text}).size(), 2u);
            }
            ExpectWideRow(pages[0], usual[0], " Year", words, {"2", text, text, text},
                          fixed ? std::vector<std::string>{"2", "100.00", "9,100.00", ".00"}
                                : std::vector<std::string>{"2", "21,000.00", "15,750.00", "110,250.00"});
            const std::vector<int> ends = FigureEnds(pages[0], {"2", text, text, text});
            const std::vector<int> totals =
                FigureEnds(pages[0], {"Total:", "$" + text, "$" + text, "$" + text});
            ASSERT_EQ(totals.size(), 4u);
            // The year column has no total, so the first entry is skipped on both sides. The
            // remaining totals must end in the same columns as the year-2 figures above them.
            EXPECT_EQ(std::vector<int>(totals.begin() + 1, totals.end()),
                      std::vector<int>(ends.begin() + 1, ends.end()));
        }
    }
}
