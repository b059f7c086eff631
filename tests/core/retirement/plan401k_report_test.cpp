/*
 * Checks Print401kReport. The report has a header of the eight inputs, an opening-balance line,
 * the year rows and a totals line. The tests also cover the first page break at 30 lines, the
 * no-data refusal, and figures too wide for the usual columns. PlanState fills WorkTable by hand.
 * Row 0 column 4 holds the opening balance. Rows 1 to the year count hold salary, year,
 * contribution, interest and value in columns 0 to 4. The row after them holds the totals, which
 * have no salary.
 */
#include "core/retirement/plan401k_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/format.h"
#include "support/report_test_util.h"

using namespace qv;
using namespace qv::test;

namespace {

// This is the column heading printed above the year rows, and again at the top of a new page.
const std::string kHeading = "  Year   Annual Salary   Contributions   Interest/Growth    Current Value";
// The rule is two spaces and 71 underscores, one character narrower than the heading line.
const std::string kRule = "  " + std::string(71, '_');

AppState PlanState(int years, int64_t balance) {
    AppState s;
    s.CurrencySymbol = "$";
    s.InputValues.Redim(8);
    // Index 0 is unused, so the values line up with InputValues 1 to 8. In order they are balance,
    // salary, contribution %, company %, raise %, return %, inflation % and years.
    const int64_t inputs[] = {0, balance, 50000, 5, 4, 4, 10, 3, years};
    for (int i = 1; i <= 8; ++i) s.InputValues[i] = Currency::Units(inputs[i]);
    s.WorkTable.Redim(5, 101);
    s.WorkTable(4, 0) = Currency::Units(balance);
    for (int y = 1; y <= years; ++y) {
        s.WorkTable(0, y) = Currency::Units(y == 1 ? 50000 : 52000);
        s.WorkTable(1, y) = int16_t(y);
        // 9% of 50,000 is 4,500 (5% own plus 4% company). Year 2 applies the same 9% to the 4%
        // raise, 52,000, giving 4,680. The first contribution is stored as a double.
        s.WorkTable(2, y) = y == 1 ? 4500.0 : 4680.0;
        // Interest is 10% of the carried value plus the new contribution: 10% of 14,500 is 1,450,
        // and 10% of 20,630 is 2,063.
        s.WorkTable(3, y) = Currency::Units(y == 1 ? 1450 : 2063);
        s.WorkTable(4, y) = Currency::Units(y == 1 ? 15950 : 22693);
    }
    s.WorkTable(1, years + 1) = int16_t(years);
    // The contribution total of 19,180 includes the opening 10,000 (10,000 + 4,500 + 4,680). The
    // interest total is 1,450 + 2,063.
    s.WorkTable(2, years + 1) = Currency::Units(19180);
    s.WorkTable(3, years + 1) = Currency::Units(3513);
    s.WorkTable(4, years + 1) = Currency::Units(22693);
    s.ResultRows = int16_t(years);
    return s;
}

}  // namespace

TEST(Plan401kReport, InputsBalanceYearsAndTotals) {
    AppState s = PlanState(2, 10000);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(Print401kReport(s, p, a.Get()), ReportStatus::Printed);
    // The opening balance sits alone under Current Value, on the line before year 1.
    const Lines expected{
        "",
        "",
        "                        Investment Growth - 401K Plan",
        "",
        "",
        " Current balance in your 401K account                  $10,000.00",
        "",
        " Your current annual salary                            $50,000.00",
        "",
        " Your annual 401K rate of contribution                       5.00%",
        "",
        " The company contribution rate                               4.00%",
        "",
        " Estimated rate of annual salary raises                      4.00%",
        "",
        " Annual rate of return on your 401K                         10.00%",
        "",
        " Estimated rate of annual inflation                          3.00%",
        "",
        " The number of years to retirement                              2",
        "",
        "",
        kHeading,
        kRule,
        "",
        "                                                                10,000.00",
        "   1         50,000.00       4,500.00           1,450.00        15,950.00",
        "   2         52,000.00       4,680.00           2,063.00        22,693.00",
        kRule,
        "",
        " Total:                    $19,180.00          $3,513.00       $22,693.00",
    };
    EXPECT_EQ(p.Pages(), std::vector<Lines>{expected});
}

TEST(Plan401kReport, TheBalanceLineAndTheFirstPageBreak) {
    // With LinesPerPage 30 the counter reaches 30 after row 4 (from 26) or row 5 (from 25).
    struct Case {
        int64_t balance;
        bool balanceLine;
        int firstPageRows;
    } cases[] = {{10000, true, 4}, {1, false, 5}, {0, false, 5}};
    for (const auto& c : cases) {
        AppState s = PlanState(8, c.balance);
        TextPrinter p(HeightFor(30));
        Answers a;
        ASSERT_EQ(Print401kReport(s, p, a.Get()), ReportStatus::Printed);
        const auto pages = p.Pages();
        ASSERT_EQ(pages.size(), 2u) << c.balance;
        EXPECT_EQ(pages[0][25] == "                                                                10,000.00",
                  c.balanceLine)
            << c.balance;
        EXPECT_EQ(YearRows(pages[0], 4), c.firstPageRows) << c.balance;
        EXPECT_EQ(pages[0].back(), std::string(39, ' ') + "Page 1 ");
        // A continuation page repeats only four blank lines, the heading, the rule and one blank.
        // It does not repeat the title or the inputs.
        EXPECT_EQ(Lines(pages[1].begin(), pages[1].begin() + 7),
                  (Lines{"", "", "", "", kHeading, kRule, ""}));
    }
}

TEST(Plan401kReport, NoResultsNoPrintout) {
    AppState s = PlanState(2, 10000);
    s.ResultRows = 0;
    TextPrinter p;
    Answers a;
    // With no result rows, the report asks once with the no-data message and prints nothing.
    EXPECT_EQ(Print401kReport(s, p, a.Get()), ReportStatus::NoData);
    EXPECT_EQ(a.asked, (std::vector<Message>{{"No data to print. Calculate.", "Help"}}));
    EXPECT_TRUE(p.Pages().empty());
}

TEST(Plan401kReport, WideFiguresKeepEveryDigitAndTheirHeadings) {
    auto printed = [](AppState s) {
        TextPrinter p;
        Answers a;
        EXPECT_EQ(Print401kReport(s, p, a.Get()), ReportStatus::Printed);
        return p.Pages();
    };
    const auto usual = printed(PlanState(2, 10000));
    const std::vector<std::string> words{"Year", "Salary", "Contributions", "Interest/Growth", "Value"};
    for (const Currency big : {Currency::Units(99999999999), Currency::FromRaw(INT64_MAX)}) {
        const std::string text = Format(big, "####,,###.00");
        SCOPED_TRACE(text);
        AppState s = PlanState(2, 10000);
        // Widens the balance and salary inputs, which the header prints with a narrower picture
        // than the table uses.
        s.InputValues[1] = big;
        s.InputValues[2] = big;
        // Widens salary, contribution, interest and value in year 2. The totals row has no salary,
        // so only columns 2 to 4 are set there.
        for (int c : {0, 2, 3, 4}) s.WorkTable(c, 2) = big;
        for (int c : {2, 3, 4}) s.WorkTable(c, 3) = big;
        const auto pages = printed(s);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(FigureEnds(pages[0], {"balance", "$" + Format(big, "##,,###.00")}).size(), 2u);
        EXPECT_EQ(FigureEnds(pages[0], {"salary", "$" + Format(big, "##,,###.00")}).size(), 2u);
        // Compared against the usual printout, the headings and year 2 must keep every digit.
        ExpectWideRow(pages[0], usual[0], "  Year", words, {"2", text, text, text, text},
                      {"2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"});
        const std::vector<int> ends = FigureEnds(pages[0], {"2", text, text, text, text});
        // The opening balance, the first year and the totals stay in their columns.
        EXPECT_EQ(FigureEnds(pages[0], {text}), std::vector<int>{ends[4]});
        EXPECT_EQ(FigureEnds(pages[0], {"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}), ends);
        const std::vector<int> totals = FigureEnds(pages[0], {"Total:", "$" + text, "$" + text, "$" + text});
        ASSERT_EQ(totals.size(), 4u);
        // The totals have no year or salary, so their three figures must end where the year-2
        // contribution, interest and value end.
        EXPECT_EQ(std::vector<int>(totals.begin() + 1, totals.end()),
                  std::vector<int>(ends.begin() + 2, ends.end()));
    }
}
