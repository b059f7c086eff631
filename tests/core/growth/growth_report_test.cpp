#include "core/growth/growth_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/report_test_util.h"

using namespace qv;
using namespace qv::test;

namespace {

const std::string kHeading = " Year        Annual Investment      Interest/Growth         Current Value";
const std::string kRule = " " + std::string(72, '_');
const std::string kComparisonRule = " " + std::string(77, '_');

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
    for (int k = 1; k <= count; ++k) s.ReportTitles[k < 16 ? 1 : 2] += Record(k);
    s.ResultRows = int16_t(count);
    return s;
}

Lines RecordLines(int from, int to) {
    Lines out;
    for (int k = from; k <= to; ++k)
        for (const char* part : {" a", " b", " c"}) out.push_back("rec" + std::to_string(k) + part);
    return out;
}

}  // namespace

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
    EXPECT_EQ(pages[1].back(), std::string(39, ' ') + "Page 2 ");
    EXPECT_EQ(pages[2].back().substr(0, 7), " Total:");
}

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
        EXPECT_EQ(a.asked, (std::vector<Message>{{"No data to print. Calculate.", "Help"}}));
        EXPECT_TRUE(p.Pages().empty());
    }
}
