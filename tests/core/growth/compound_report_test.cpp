#include "core/growth/compound_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/report_test_util.h"

using namespace qv;
using namespace qv::test;

namespace {

// Entries 1 to 12 go to the first block, the later ones to the second.
AppState CompoundState(int count) {
    AppState s;
    s.CurrencySymbol = "$";
    s.ReportTitles.Redim(3);
    for (int k = 1; k <= count; ++k)
        s.ReportTitles[k <= 12 ? 1 : 2] +=
            "entry" + std::to_string(k) + "\r\nfigures" + std::to_string(k) + "\r\n";
    s.ResultRows = int16_t(count);
    return s;
}

Lines EntryLines(int from, int to) {
    Lines out;
    for (int k = from; k <= to; ++k) {
        out.push_back("entry" + std::to_string(k));
        out.push_back("figures" + std::to_string(k));
    }
    return out;
}

const Lines kHead{
    "",
    "",
    "                          Annual Compounding Comparisons",
    "",
    "",
    " Term in          Cost of         Current or      Compounded at   Total Rate(%)",
    "  Years        Investment       Future Value     Annual Rate(%)     over Period",
    " " + std::string(78, '_'),
};

}  // namespace

TEST(CompoundReport, HeadingsThenTheEntries) {
    AppState s = CompoundState(2);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintCompoundReport(s, p, a.Get()), ReportStatus::Printed);
    EXPECT_EQ(p.Pages(), (std::vector<Lines>{Concat(Concat(kHead, EntryLines(1, 2)), {""})}));
}

TEST(CompoundReport, EntriesFrom13OnGoToASecondPageWithoutHeadingsAndStay) {
    AppState s = CompoundState(13);
    for (int run = 0; run < 2; ++run) {
        TextPrinter p;
        Answers a;
        ASSERT_EQ(PrintCompoundReport(s, p, a.Get()), ReportStatus::Printed);
        const auto pages = p.Pages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0], Concat(Concat(kHead, EntryLines(1, 12)), {""}));
        EXPECT_EQ(pages[1], Concat(Concat({"", "", "", ""}, EntryLines(13, 13)), {""}));
    }
}

TEST(CompoundReport, NoEntriesNoPrintout) {
    AppState s = CompoundState(0);
    TextPrinter p;
    Answers a;
    EXPECT_EQ(PrintCompoundReport(s, p, a.Get()), ReportStatus::NoData);
    EXPECT_EQ(a.asked, (std::vector<Message>{{"No data to print.", "Help"}}));
    EXPECT_TRUE(p.Pages().empty());
}
