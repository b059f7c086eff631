/*
 * Checks the printed capital report line by line. Each test builds a state with a given number of
 * years, prints to a TextPrinter that collects pages, and uses an Answers object that records each
 * message box and gives the reply. The tests cover the exact layout, page breaks by page height,
 * refusal without results or without a yes, an inconsistent year count, and figures so wide that
 * their columns must grow while every digit stays under its heading.
 */
#include "core/capital/capital_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/format.h"
#include "support/report_test_util.h"
#include "support/test_data.h"

using namespace qv;
using namespace qv::test;

namespace {

// The column heading and the rule of 72 underscores that open the table on each page and close it
// before the totals.
const std::string kHeading = " Year        Annual Investment      Interest/Growth         Current Value";
const std::string kRule = " " + std::string(72, '_');

}  // namespace

TEST(CapitalReport, PrintsInputsYearsAndTotals) {
    AppState s = CapitalState(3);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintCapitalReport(s, p, a.Get()), ReportStatus::Printed);
    const Lines expected{
        "",
        "",
        "                     Amount of Annual Investment Required",
        "",
        "",
        " Amount of Capital I want on Retirement.              $100,000.00",
        "",
        " Annual Interest/Growth Rate(%).                            20.00%",
        "",
        " At the end of how many Years.                                  3",
        "",
        "",
        kHeading,
        kRule,
        "",
        "   1                    176.56                35.31                211.87",
        "   2                    176.56                70.62                423.75",
        "   3                    176.56               105.94                635.62",
        kRule,
        "",
        " Total:              $4,414.02           $95,585.98           $100,000.00",
    };
    // A three-year report fits on exactly one page, which is compared whole.
    EXPECT_EQ(p.Pages(), std::vector<Lines>{expected});
    EXPECT_TRUE(p.JobEnded());
    // The confirmation with Yes and No buttons is the only question asked.
    EXPECT_EQ(a.asked, (std::vector<Message>{{"Continue with Printout.", "Printer", Buttons::YesNo}}));
}

// The rows before the table take the line counter to 15, so the first page holds 44 rows (15 + 44
// = 59). The remaining 56 years split into 53 and 3.
TEST(CapitalReport, FirstPageHolds44RowsAtLinesPerPage59) {
    AppState s = CapitalState(100);
    TextPrinter p(HeightFor(59));
    Answers a;
    ASSERT_EQ(PrintCapitalReport(s, p, a.Get()), ReportStatus::Printed);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(YearRows(pages[0]), 44);
    EXPECT_EQ(YearRows(pages[1]), 53);
    EXPECT_EQ(YearRows(pages[2]), 3);
    // Counter 59 before the break, plus two empty lines and the "Page" line.
    EXPECT_EQ(pages[0].size(), 59u + 3u);
    // The footer is 39 spaces, then "Page n" and a trailing space.
    EXPECT_EQ(pages[0].back(), std::string(39, ' ') + "Page 1 ");
    EXPECT_EQ(pages[1].back(), std::string(39, ' ') + "Page 2 ");
    // The last page ends with the totals, not a page number.
    EXPECT_EQ(pages[2].back().substr(0, 7), " Total:");
}

TEST(CapitalReport, RowsEndingOnAFullPageBreakBeforeTheTotals) {
    // The last row brings the counter exactly to the page height, so the page breaks and the
    // totals go alone onto a second page with no blank page after them.
    AppState s = CapitalState(5);  // counter 15 + 5 rows = 20
    TextPrinter p(HeightFor(20));
    Answers a;
    ASSERT_EQ(PrintCapitalReport(s, p, a.Get()), ReportStatus::Printed);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 2u) << "no blank page at the end";
    EXPECT_EQ(YearRows(pages[0]), 5);
    EXPECT_EQ(pages[0].back(), std::string(39, ' ') + "Page 1 ");
    // The continuation page: four blank lines, heading, rule and blank, then, with no rows left,
    // the closing rule, a blank and the totals.
    EXPECT_EQ(pages[1], (Lines{"", "", "", "", kHeading, kRule, "", kRule, "",
                               " Total:              $4,414.02           $95,585.98           $100,000.00"}));
}

TEST(CapitalReport, NothingIsPrintedWithoutResultsOrWithoutYes) {
    AppState s = CapitalState(3);
    // Zero ResultRows means nothing was calculated: only a Help message is shown and no page is
    // printed.
    s.ResultRows = 0;
    TextPrinter p;
    Answers a;
    EXPECT_EQ(PrintCapitalReport(s, p, a.Get()), ReportStatus::NoData);
    EXPECT_EQ(a.asked, (std::vector<Message>{{"No data to print. Calculate.", "Help"}}));
    EXPECT_TRUE(p.Pages().empty());

    s.ResultRows = 3;
    Answers no;
    // Answering No to the confirmation returns Declined and prints nothing.
    no.answer = Answer::No;
    EXPECT_EQ(PrintCapitalReport(s, p, no.Get()), ReportStatus::Declined);
    EXPECT_TRUE(p.Pages().empty());
}

TEST(CapitalReport, AnInconsistentTableEndsTheReportWithAMessage) {
    AppState s = CapitalState(3);
    // With 150 years against a table of three, printing stops as Failed, and a second message
    // titled "Printer" follows the confirmation.
    s.InputValues[3] = Currency::Units(150);  // more years than the table holds
    TextPrinter p;
    Answers a;
    EXPECT_EQ(PrintCapitalReport(s, p, a.Get()), ReportStatus::Failed);
    ASSERT_EQ(a.asked.size(), 2u);
    EXPECT_EQ(a.asked[1].title, "Printer");
}

TEST(CapitalReport, WideFiguresKeepEveryDigitAndTheirHeadings) {
    auto printed = [](AppState s) {
        TextPrinter p;
        Answers a;
        EXPECT_EQ(PrintCapitalReport(s, p, a.Get()), ReportStatus::Printed);
        return p.Pages();
    };
    const auto usual = printed(CapitalState(3));
    const std::vector<std::string> words{"Year", "Investment", "Interest/Growth", "Value"};
    // The widest values: a 99,999,999,999-unit amount and the largest raw Currency.
    for (const Currency big : {Currency::Units(99999999999), Currency::FromRaw(INT64_MAX)}) {
        const std::string text = Format(big, "####,,###.00");
        SCOPED_TRACE(text);
        AppState s = CapitalState(3);
        s.InputValues[1] = big;
        // Rows 2 and 4 of columns 2 to 4 hold year 2 and the totals row that follows year 3.
        for (int c = 2; c <= 4; ++c) s.WorkTable(c, 2) = s.WorkTable(c, 4) = big;
        const auto pages = printed(s);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(FigureEnds(pages[0], {"Retirement.", "$" + Format(big, "##,,###.00")}).size(), 2u);
        ExpectWideRow(pages[0], usual[0], " Year", words, {"2", text, text, text},
                      {"2", "176.56", "70.62", "423.75"});
        const std::vector<int> ends = FigureEnds(pages[0], {"2", text, text, text});
        // Year 3, with ordinary figures, ends at the same columns as the widened year 2, so the
        // wider columns apply to every row.
        EXPECT_EQ(FigureEnds(pages[0], {"3", "176.56", "105.94", "635.62"}), ends);
        const std::vector<int> totals = FigureEnds(pages[0], {"Total:", "$" + text, "$" + text, "$" + text});
        ASSERT_EQ(totals.size(), 4u);
        // The three total figures end under the row figures; only the label column differs.
        EXPECT_EQ(std::vector<int>(totals.begin() + 1, totals.end()),
                  std::vector<int>(ends.begin() + 1, ends.end()));
    }
}
