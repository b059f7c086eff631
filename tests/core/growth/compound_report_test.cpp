/*
 * Tests PrintCompoundReport, which prints a fixed heading followed by the records stored in
 * ReportTitles blocks 1 and 2, using the report test helpers for the printer and the answered
 * messages. CompoundState fills the blocks with simple two-line numbered records, and EntryLines
 * gives the lines expected from them, so each expected page is the heading, the records and a
 * closing empty line. When there are no entries, no page is printed and the user is asked one
 * message instead. The last test builds real records with CompoundReportRecord and CompoundRate.
 * It checks that very large figures widen their columns without losing digits or heading words.
 */
#include "core/growth/compound_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/format.h"
#include "core/growth/compound_growth.h"
#include "support/report_test_util.h"

using namespace qv;
using namespace qv::test;

namespace {

// Entries 1 to 12 go to the first block, the later ones to the second.
AppState CompoundState(int count) {
    // Each record is two CRLF-ended lines. ResultRows gets the entry count, and a count of 0 makes
    // the report return NoData.
    AppState s;
    s.CurrencySymbol = "$";
    s.ReportTitles.Redim(3);
    for (int k = 1; k <= count; ++k)
        s.ReportTitles[k <= 12 ? 1 : 2] +=
            "entry" + std::to_string(k) + "\r\nfigures" + std::to_string(k) + "\r\n";
    s.ResultRows = int16_t(count);
    return s;
}

// Gives the two printed lines per entry, without their CRLF ends, for entries from to to.
Lines EntryLines(int from, int to) {
    Lines out;
    for (int k = from; k <= to; ++k) {
        out.push_back("entry" + std::to_string(k));
        out.push_back("figures" + std::to_string(k));
    }
    return out;
}

// The heading is two empty lines, the centred title, two empty lines, two column-heading lines,
// and a rule of 78 underscores after one space.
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

// Two entries fit on one page: the heading, their four lines, then one empty line.
TEST(CompoundReport, HeadingsThenTheEntries) {
    AppState s = CompoundState(2);
    TextPrinter p;
    Answers a;
    ASSERT_EQ(PrintCompoundReport(s, p, a.Get()), ReportStatus::Printed);
    EXPECT_EQ(p.Pages(), (std::vector<Lines>{Concat(Concat(kHead, EntryLines(1, 2)), {""})}));
}

// The 13th entry opens a second page that starts with four empty lines and has no heading.
// Printing twice gives the same pages, so printing leaves the stored blocks in place.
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
    // The only message asked carries the caption "Help".
    EXPECT_EQ(a.asked, (std::vector<Message>{{"No data to print.", "Help"}}));
    EXPECT_TRUE(p.Pages().empty());
}

TEST(CompoundReport, WideFiguresKeepEveryDigitAndTheirHeadings) {
    struct Entry {
        Currency cost, value;
        int years;
    };
    // Builds the report blocks from real records. The rate comes from CompoundRate with the same
    // cost, value and term that the record shows.
    auto state = [](const std::vector<Entry>& entries) {
        AppState s = CompoundState(0);
        for (const Entry& e : entries)
            s.ReportTitles[1] +=
                CompoundReportRecord("", e.cost, e.value, Currency::Units(e.years),
                                     CompoundRate(e.cost, e.value, Currency::Units(e.years)), "$");
        s.ResultRows = int16_t(entries.size());
        return s;
    };
    // These are the texts the wide row must show in full, with the same format strings for money,
    // rate and gain.
    auto figures = [](const Entry& e) -> std::vector<std::string> {
        const CompoundResult r = CompoundRate(e.cost, e.value, Currency::Units(e.years));
        return {std::to_string(e.years), "$" + Format(e.cost, "####,,###.00"),
                "$" + Format(e.value, "####,,###.00"), Format(r.rate, "#,,###.0000%"),
                Format(r.gain, "#,,###.0000%")};
    };
    auto printed = [](AppState s) {
        TextPrinter p;
        Answers a;
        EXPECT_EQ(PrintCompoundReport(s, p, a.Get()), ReportStatus::Printed);
        return p.Pages();
    };
    // A report holding only this entry gives the usual layout, which the wide reports are compared
    // with.
    const Entry small{Currency::Units(1000), Currency::Units(2000), 10};
    const auto usual = printed(state({small}));
    const std::vector<std::string> words{"Years", "Investment", "Value", "Rate(%)", "Period"};
    // The wide cases are a value of 99,999,999,999, the same amount for both cost and value, and a
    // value of 900 trillion reached from 1 over 60 years.
    for (const Entry& wide : {Entry{Currency::Units(1000), Currency::Units(99999999999), 10},
                              Entry{Currency::Units(99999999999), Currency::Units(99999999999), 10},
                              Entry{Currency::Units(1), Currency::Units(900000000000000), 60}}) {
        SCOPED_TRACE(figures(wide)[2]);
        const auto pages = printed(state({small, wide}));
        ASSERT_EQ(pages.size(), 1u);
        ExpectWideRow(pages[0], usual[0], "  Years", words, figures(wide), figures(small));
        // The small entry's figures end at the same columns as the wide entry's, so the whole
        // column moved, not just the wide row.
        EXPECT_EQ(FigureEnds(pages[0], figures(small)), FigureEnds(pages[0], figures(wide)));
    }
}
