/*
 * Tests PrintRecordList, which prints the week records of the state to a text printer. Each
 * printout has a centered database name, a head with column titles and a rule, then one line per
 * record with its week number, date and value, and earnings years and values beside the first
 * lines. The fixture switches to a day-first short date style with a slash before each test and
 * clears it afterwards. Pages break at the printer's height, and later pages repeat a slightly
 * different head. With no records nothing is printed and the user is only told there is no data.
 */
#include "core/trenddb/record_list_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/dates.h"
#include "support/report_test_util.h"

using namespace qv;
using namespace qv::test;

namespace {

class RecordListReport : public ::testing::Test {
protected:
    // Day-first order makes 14 March 1997 print as 14/3/1997; TearDown passes an empty style so
    // later tests do not inherit this one.
    void SetUp() override { SetShortDateStyle({DateOrder::DMY, '/'}); }
    void TearDown() override { SetShortDateStyle({}); }

    // n weekly records, newest first, from 14 March 1997 back.
    static AppState TrendState(int n) {
        AppState s;
        s.DatabaseName = "Weekly Fund";
        // Column 0 holds the week number, column 1 the date and column 2 the value, as the loop
        // below fills them.
        s.WorkTable.Redim(2, 1002);
        s.EarningsTable.Redim(1, 5);
        // Record k takes values[(k - 1) % 7], so record 8 repeats 1234.5; the 0 shows that zero
        // prints as ".00".
        const double values[] = {1234.5, 1200, 1180.25, 0, 999.99, 1000, 12345.67};
        for (int k = 1; k <= n; ++k) {
            s.WorkTable(0, k) = int16_t(k);
            // Record k is dated 7 * (k - 1) days before 14 March 1997, e.g. k = 3 gives 28
            // February.
            s.WorkTable(1, k) = Date::FromYmd(1997, 3, 14).AddDays(-7 * (k - 1));
            s.WorkTable(2, k) = values[(k - 1) % 7];
        }
        // Only the first RecordCount rows count as records; with n = 0 no row is filled.
        s.RecordCount = int16_t(n);
        return s;
    }
};

// The page line is 39 spaces and "Page "; the tests append the page number and one trailing space,
// as in "1 ".
const std::string kPageLine = std::string(39, ' ') + "Page ";

}  // namespace

TEST_F(RecordListReport, EarningsStandBesideTheFirstLines) {
    AppState s = TrendState(7);
    // A record typed in the entry window keeps its date as text.
    s.WorkTable(1, 2) = std::string("7.3.97");
    // A value read from a file as text is printed as it is.
    s.WorkTable(2, 5) = std::string("n/a");
    const double earnings[][2] = {{1997, 2.5}, {1996, 2.25}, {1995, 1.9}};
    for (int k = 1; k <= 3; ++k) {
        s.EarningsTable(0, k) = earnings[k - 1][0];
        s.EarningsTable(1, k) = earnings[k - 1][1];
    }
    // The fourth earnings year is set to 0; with EarningsCount 3 only records 1 to 3 get earnings
    // beside them.
    s.EarningsTable(0, 4) = 0.0;
    s.EarningsCount = 3;
    TextPrinter p;
    Answers a;
    std::vector<bool> busy;
    // The busy callback is told true before printing and false after it, as the last check shows.
    ASSERT_EQ(PrintRecordList(s, p, a.Get(), [&](bool on) { busy.push_back(on); }), ReportStatus::Printed);
    const Lines expected{
        "",
        "",
        "                             Weekly Fund",
        "",
        "         Week          Date            Data           Year      Earnings",
        "         _______________________________________________________________",
        "",
        "           1        14/3/1997      1,234.50           1997          2.50",
        "           2         7/3/1997      1,200.00           1996          2.25",
        "           3        28/2/1997      1,180.25           1995          1.90",
        "           4        21/2/1997           .00",
        "           5        14/2/1997           n/a",
        "           6         7/2/1997      1,000.00",
        "           7        31/1/1997     12,345.67",
    };
    // Everything fits on one page at the default height, and that page ends without a "Page" line.
    EXPECT_EQ(p.Pages(), std::vector<Lines>{expected});
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(RecordListReport, OneRecordWithoutEarnings) {
    AppState s = TrendState(1);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintRecordList(s, p, a.Get()), ReportStatus::Printed);
    ASSERT_EQ(p.Pages().size(), 1u);
    // The 7 head lines plus the single record line make 8; that line has no earnings part.
    EXPECT_EQ(p.Pages()[0].size(), 8u);
    EXPECT_EQ(p.Pages()[0].back(), "           1        14/3/1997      1,234.50");
}

TEST_F(RecordListReport, PagesBreakAfterRecords13And25AtLinesPerPage20) {
    AppState s = TrendState(30);
    // At 20 lines per page, page 1 holds 7 head lines and records 1 to 13; later pages hold 8 head
    // lines and 12 records each, so page 2 ends at record 25. Page 3 holds records 26 to 30 and
    // has no page line.
    TextPrinter p(HeightFor(20));
    Answers a;
    ASSERT_EQ(PrintRecordList(s, p, a.Get()), ReportStatus::Printed);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 3u);
    // Head (7 lines), records 1 to 13, the empty line, the "Page" line.
    ASSERT_EQ(pages[0].size(), 22u);
    EXPECT_EQ(pages[0][19].substr(0, 12), "          13");
    EXPECT_EQ(pages[0][20], "");
    EXPECT_EQ(pages[0][21], kPageLine + "1 ");
    // Later heads start with three empty lines instead of two and set the name further right.
    const Lines laterHead{
        "",
        "",
        "",
        "                                  Weekly Fund",
        "",
        "         Week          Date            Data",
        "         __________________________________",
        "",
    };
    EXPECT_EQ(Lines(pages[1].begin(), pages[1].begin() + 8), laterHead);
    ASSERT_EQ(pages[1].size(), 8u + 12u + 2u);
    EXPECT_EQ(pages[1][8].substr(0, 12), "          14");
    EXPECT_EQ(pages[1][19].substr(0, 12), "          25");
    EXPECT_EQ(pages[1].back(), kPageLine + "2 ");
    EXPECT_EQ(pages[2].size(), 8u + 5u);
    EXPECT_EQ(pages[2].back().substr(0, 12), "          30");
}

TEST_F(RecordListReport, NoRecordsNoPrintout) {
    AppState s = TrendState(0);
    TextPrinter p;
    Answers a;
    bool busyCalled = false;
    // With zero records the result is NoData, one advisory is asked, nothing is printed and the
    // busy callback is never called.
    EXPECT_EQ(PrintRecordList(s, p, a.Get(), [&](bool) { busyCalled = true; }), ReportStatus::NoData);
    EXPECT_EQ(a.asked, (std::vector<Message>{{"No Data to Print", "Advisory"}}));
    EXPECT_TRUE(p.Pages().empty());
    EXPECT_FALSE(busyCalled);
}
