/*
 * Tests PrintGrowthReport in both planner modes. In mode 1 it prints a summary of InputValues,
 * then the year rows and totals held in WorkTable, split into pages by the printer's height, and
 * later pages repeat only the column heading. In mode 2 it prints the comparison records in
 * ReportTitles blocks 1 and 2 under their own heading and then empties the report blocks.
 * PlanningState and ComparisonState fill the state directly with fixed figures, so each expected
 * line can be written out. The wide-figure tests check that large values widen their columns, only
 * on the pages that hold them.
 */
#include "core/growth/growth_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/format.h"
#include "core/growth/growth_projection.h"
#include "support/report_test_util.h"

using namespace qv;
using namespace qv::test;

namespace {

const std::string kHeading = " Year        Annual Investment      Interest/Growth         Current Value";
// Planning pages use a 72-underscore rule. Comparison records use 77, the same width
// GrowthCalculate writes.
const std::string kRule = " " + std::string(72, '_');
const std::string kComparisonRule = " " + std::string(77, '_');

// Year 1 invests 1000 + 500 = 1500 and earns 150.00 (raw 1,500,000 in ten-thousandths), ending at
// 1,650.00. Every later year repeats 525, 217.50 and 2,392.50. The totals row after the last year
// holds 2,025.00 invested, 367.50 interest and 2,392.50, which add up only for two years.
AppState PlanningState(int years) {
    AppState s;
    s.AppMode = 1;
    s.CurrencySymbol = "$";
    s.InputValues.Redim(8);
    s.InputValues[1] = Currency::Units(1000);
    s.InputValues[2] = Currency::Units(500);
    s.InputValues[3] = Currency::Units(10);
    s.InputValues[4] = Currency::Units(years);
    s.InputValues[5] = Currency::Units(0);
    s.InputValues[6] = Currency::Units(5);
    s.WorkTable.Redim(5, 101);
    s.ReportTitles.Redim(3);
    for (int y = 1; y <= years; ++y) {
        s.WorkTable(1, y) = int16_t(y);
        s.WorkTable(2, y) = Currency::Units(y == 1 ? 1500 : 525);
        s.WorkTable(3, y) = Currency::FromRaw(y == 1 ? 1500000 : 2175000);
        s.WorkTable(4, y) = Currency::FromRaw(y == 1 ? 16500000 : 23925000);
    }
    s.WorkTable(1, years + 1) = int16_t(years);
    s.WorkTable(2, years + 1) = Currency::Units(2025);
    s.WorkTable(3, years + 1) = Currency::FromRaw(3675000);
    s.WorkTable(4, years + 1) = Currency::FromRaw(23925000);
    s.ResultRows = int16_t(years);
    return s;
}

// A comparison record of three lines, as the calculation appends them.
std::string Record(int k) {
    return "rec" + std::to_string(k) + " a\r\nrec" + std::to_string(k) + " b\r\nrec" + std::to_string(k) +
           " c\r\n";
}

AppState ComparisonState(int count) {
    AppState s;
    s.AppMode = 2;
    s.CurrencySymbol = "$";
    s.ReportTitles.Redim(3);
    // Records 1 to 15 go to block 1 and the rest to block 2, as GrowthCalculate splits them.
    for (int k = 1; k <= count; ++k) s.ReportTitles[k < 16 ? 1 : 2] += Record(k);
    s.ResultRows = int16_t(count);
    return s;
}

// Gives the printed lines of records from to to, without their CRLF ends.
Lines RecordLines(int from, int to) {
    Lines out;
    for (int k = from; k <= to; ++k)
        for (const char* part : {" a", " b", " c"}) out.push_back("rec" + std::to_string(k) + part);
    return out;
}

}  // namespace

// A single planning page has the title, the six summary lines, the heading and rule, the year
// rows, a closing rule, and a totals line whose figures carry the currency symbol.
TEST(GrowthReport, PlanningPrintsTheSummaryYearsAndTotals) {
    AppState s = PlanningState(2);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintGrowthReport(s, p, a.Get()), ReportStatus::Printed);
    const Lines expected{
        "",
        "",
        "                        Investment Growth Calculation",
        "",
        "",
        " Amount of Lump Sum Invested at Start                   $1,000.00",
        "",
        " Annual Amount Invested each Year                         $500.00",
        "",
        " Increase the annual Investment Rate by                      5.00%",
        "",
        " Annual Interest/Growth Rate(%)                             10.00%",
        "",
        " Time in Years                                                  2",
        "",
        " Adjust for Annual Inflation Rate(%)                          .00%",
        "",
        "",
        kHeading,
        kRule,
        "",
        "   1                  1,500.00               150.00              1,650.00",
        "   2                    525.00               217.50              2,392.50",
        kRule,
        "",
        " Total:              $2,025.00              $367.50             $2,392.50",
    };
    EXPECT_EQ(p.Pages(), std::vector<Lines>{expected});
}

TEST(GrowthReport, PlanningPagesHold38RowsThen54AtLinesPerPage60) {
    AppState s = PlanningState(100);
    // With 60 lines per page, the first page fits 38 year rows after the title and summary, and
    // later pages fit 54, so 100 years splits 38 + 54 + 8.
    TextPrinter p(HeightFor(60));
    Answers a;
    ASSERT_EQ(PrintGrowthReport(s, p, a.Get()), ReportStatus::Printed);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(YearRows(pages[0]), 38);
    EXPECT_EQ(YearRows(pages[1]), 54);
    EXPECT_EQ(YearRows(pages[2]), 8);
    // Later pages repeat the heading and rule, not the title or the summary.
    EXPECT_EQ(Lines(pages[1].begin(), pages[1].begin() + 7), (Lines{"", "", "", "", kHeading, kRule, ""}));
    // The last line of page 2 is "Page 2 ", after 39 spaces.
    EXPECT_EQ(pages[1].back(), std::string(39, ' ') + "Page 2 ");
    EXPECT_EQ(pages[2].back().substr(0, 7), " Total:");
}

// Eighteen records print 15 on page 1 and 3 on page 2. Page 2 opens with three empty lines, the
// rule and an empty line, with no heading lines. After printing, every block from 0 to 3 is empty.
TEST(GrowthReport, EighteenComparisonsPrint15OnPageOneAnd3OnPageTwo) {
    AppState s = ComparisonState(18);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintGrowthReport(s, p, a.Get()), ReportStatus::Printed);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 2u);
    const Lines head{
        "",
        "",
        "                             Investment Growth Comparisons",
        "",
        "",
        " Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current",
        " End  Investment Investment /Growth  Increase Rate(%)     Invested    Value",
        kComparisonRule,
        "",
    };
    EXPECT_EQ(pages[0], Concat(Concat(head, RecordLines(1, 15)), {""}));
    EXPECT_EQ(pages[1], Concat(Concat({"", "", "", kComparisonRule, ""}, RecordLines(16, 18)), {""}));
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(s.ReportTitles[i], "") << i;

    // A second printout holds only the comparisons made since.
    TextPrinter again;
    ASSERT_EQ(PrintGrowthReport(s, again, a.Get()), ReportStatus::Printed);
    EXPECT_EQ(again.Pages(), (std::vector<Lines>{Concat(head, {""})}));
}

TEST(GrowthReport, NoResultsNoPrintout) {
    for (int16_t mode : {1, 2}) {
        AppState s = mode == 1 ? PlanningState(2) : ComparisonState(2);
        s.ResultRows = 0;
        TextPrinter p;
        Answers a;
        EXPECT_EQ(PrintGrowthReport(s, p, a.Get()), ReportStatus::NoData);
        // Both modes refuse with the same message, which differs from the compound report's "No
        // data to print.".
        EXPECT_EQ(a.asked, (std::vector<Message>{{"No data to print. Calculate.", "Help"}}));
        EXPECT_TRUE(p.Pages().empty());
    }
}

namespace {

const Currency kBig = Currency::Units(99999999999);
// kLargest is the largest raw Currency value, so its formatted text is the widest figure possible.
const Currency kLargest = Currency::FromRaw(INT64_MAX);

// The state is taken by value, so the blocks that comparison printing empties belong to a copy.
std::vector<Lines> Printed(AppState s) {
    TextPrinter p;
    Answers a;
    EXPECT_EQ(PrintGrowthReport(s, p, a.Get()), ReportStatus::Printed);
    return p.Pages();
}

}  // namespace

// Sixty years fill two pages, 38 and 22 rows. The wide values go into year 50, which is on page 2,
// and into the totals row 61, so page 1 changes only in the lump-sum summary line.
TEST(GrowthReport, PlanningWideFiguresWidenTheirColumnsOnTheirPageOnly) {
    const auto usual = Printed(PlanningState(60));
    ASSERT_EQ(usual.size(), 2u);
    const std::vector<std::string> words{"Year", "Investment", "Interest/Growth", "Value"};
    for (const Currency big : {kBig, kLargest}) {
        const std::string text = Format(big, "####,,###.00");
        SCOPED_TRACE(text);
        AppState s = PlanningState(60);
        s.InputValues[1] = big;
        for (int c = 2; c <= 4; ++c) {
            s.WorkTable(c, 50) = big;
            s.WorkTable(c, 61) = big;
        }
        const auto pages = Printed(s);
        ASSERT_EQ(pages.size(), 2u);
        // The first page holds no wide row: only its lump sum line changed.
        EXPECT_EQ(FigureEnds(pages[0], {"$" + text}), std::vector<int>{65});
        EXPECT_EQ(Lines(pages[0].begin() + 6, pages[0].end()), Lines(usual[0].begin() + 6, usual[0].end()));
        ExpectWideRow(pages[1], usual[1], " Year", words, {"50", text, text, text},
                      {"50", "525.00", "217.50", "2,392.50"});
        // The other rows and the totals of the page move with the columns.
        const std::vector<int> ends = FigureEnds(pages[1], {"50", text, text, text});
        EXPECT_EQ(FigureEnds(pages[1], {"51", "525.00", "217.50", "2,392.50"}), ends);
        const std::vector<int> totals = FigureEnds(pages[1], {"Total:", "$" + text, "$" + text, "$" + text});
        ASSERT_EQ(totals.size(), 4u);
        // The totals' figures, leaving out the "Total:" label, end at the same columns as the year
        // rows.
        EXPECT_EQ(std::vector<int>(totals.begin() + 1, totals.end()),
                  std::vector<int>(ends.begin() + 1, ends.end()));
    }
}

TEST(GrowthReport, ComparisonsKeepEveryDigitAndTheirHeadings) {
    struct Entry {
        Currency lump, annual, rate;
        int years;
    };
    auto state = [](const std::vector<Entry>& entries) {
        AppState s = ComparisonState(0);
        for (const Entry& e : entries) {
            // Inflation and increase are left default, and they print as ".00%".
            const GrowthInputs in{e.lump, e.annual, e.rate, Currency::Units(e.years), {}, {}};
            s.ReportTitles[1] += GrowthComparisonRecord(ProjectGrowth(in), in);
        }
        s.ResultRows = int16_t(entries.size());
        return s;
    };
    auto figures = [](const Entry& e) -> std::vector<std::string> {
        const GrowthProjection p =
            ProjectGrowth({e.lump, e.annual, e.rate, Currency::Units(e.years), {}, {}});
        return {std::to_string(e.years),
                Format(e.lump, "###,,###.00"),
                Format(e.annual, "###,,###.00"),
                Format(e.rate, "##.00") + "%",
                ".00%",
                ".00%",
                Format(p.totals.invested, "####,,##0.00"),
                Format(p.totals.value, "####,,##0.00")};
    };
    // A report holding only this entry gives the usual column layout.
    const Entry small{Currency::Units(1000), Currency::Units(100), Currency::Units(10), 3};
    const auto usual = Printed(state({small}));
    const std::vector<std::string> words{"Year",   "Lump",      "Annual", "Interest",
                                         "Salary", "Inflation", "Total",  "Current"};
    for (const Entry& wide :
         {Entry{kBig, kBig, Currency::Units(10), 10},
          // The value fills its column: before, it touched the total invested.
          Entry{Currency::Units(100000000), Currency::Units(0), Currency::Units(5), 3},
          Entry{Currency::Units(900000000000000), Currency::Units(0), Currency::Units(1), 1}}) {
        SCOPED_TRACE(Format(wide.lump, "###,,###.00"));
        const auto pages = Printed(state({small, wide}));
        ASSERT_EQ(pages.size(), 1u);
        ExpectWideRow(pages[0], usual[0], " Year", words, figures(wide), figures(small));
        // The small entry moved with the columns.
        EXPECT_EQ(FigureEnds(pages[0], figures(small)), FigureEnds(pages[0], figures(wide)));
    }
}
