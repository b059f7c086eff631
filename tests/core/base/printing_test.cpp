/*
 * Tests text printing and report printing on a TextPrinter that keeps its pages as lines. Print
 * places items at 1-based columns counted in characters, starts a new line when a column is
 * already passed, and right-aligns a figure in its width without ever cutting it. Lines per page
 * come from eleven inches over the text height, less a reserve. RunReport asks before printing
 * and, on a printer or data error, shows a message and aborts the job; FailingPrinter makes
 * drawing or measuring throw to reach those paths.
 */
#include "core/base/printing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/answers.h"
#include "support/report_test_util.h"

using namespace qv;
using Lines = std::vector<std::string>;

namespace {

using RecordingAsker = qv::test::Answers;

// A printer that goes off line after a number of drawn items, or cannot measure its font.
class FailingPrinter : public TextPrinter {
public:
    // The number of DrawText calls that succeed before PrinterError is thrown.
    int drawsLeft = 1000000;
    bool failHeight = false;
    // Set by Abort, so a test can check that a failed report abandoned the job.
    bool aborted = false;
    void Abort() noexcept override { aborted = true; }

protected:
    // The count drops on every call: with drawsLeft at 2, two calls succeed and the third throws.
    void DrawText(double column, const std::string& text) override {
        if (drawsLeft-- <= 0) throw PrinterError("printer off line");
        TextPrinter::DrawText(column, text);
    }
    double MeasureTextHeight(const std::string& text) override {
        if (failHeight) throw PrinterError("no printer");
        return TextPrinter::MeasureTextHeight(text);
    }
};

}  // namespace

// Each item is a column and a text, and Then::Continue leaves the line open for the next Print.
// Number writes a blank before a non-negative value and a blank after every value, as "Page 12 "
// and "-3 " show.
TEST(PrintStatement, TabsContinuationAndNumberItems) {
    TextPrinter p;
    Print(p, {{5, "ab"}}, Then::Continue);
    Print(p, {{10, "cd"}});
    // Already past column 3: the tab goes to the next line.
    Print(p, {{5, "ef"}, {3, "gh"}});
    // At exactly the column: stays on the line.
    Print(p, {{1, "xyz"}, {4, "!"}});
    p.Tab(40);
    p.Text("Page");
    p.Number(12);
    p.EndLine();
    p.Number(-3);
    p.EndLine();
    p.EndLine();
    Print(p, {{2, "end"}});
    EndPrintout(p);
    ASSERT_EQ(p.Pages().size(), 1u);
    EXPECT_EQ(p.Pages()[0], (Lines{"    ab   cd", "    ef", "  gh", "xyz!", std::string(39, ' ') + "Page 12 ",
                                   "-3 ", "", " end"}));
    EXPECT_TRUE(p.JobEnded());
}

TEST(PrintStatement, EmbeddedLineBreaksStartAtColumnOne) {
    TextPrinter p;
    // Text after an embedded CRLF or LF begins at column 1, and a trailing break leaves an empty
    // line.
    Print(p, {{1, "  1 first\r\n  2 second\r\n"}});
    Print(p, {{3, "a\nb"}});
    EndPrintout(p);
    EXPECT_EQ(p.Pages()[0], (Lines{"  1 first", "  2 second", "", "  a", "b"}));
}

TEST(PrintStatement, ColumnsCountCharactersNotBytes) {
    TextPrinter p;
    // The euro and pound signs take several bytes but only one column, so the bars land at columns
    // 10 and 4.
    Print(p, {{2, "€5.00"}, {10, "|"}});
    Print(p, {{2, "£"}, {4, "|"}});
    EndPrintout(p);
    EXPECT_EQ(p.Pages()[0], (Lines{" €5.00   |", " £ |"}));
}

// The third member is the width: "1.00" at column 20 with width 6 ends at column 25.
TEST(PrintStatement, AFieldWiderThanItsWidthIsNeverCut) {
    auto line = [](const std::function<void(TextPrinter&)>& print) {
        TextPrinter p;
        print(p);
        return p.Pages().at(0).at(0);
    };
    // Within the width: right-aligned as always.
    EXPECT_EQ(line([](auto& p) {
                  Print(p, {{2, "Label"}, {20, "1.00", 6}, {30, "next"}});
              }),
              " Label               1.00    next");
    // Wider: it takes the blanks on its left.
    EXPECT_EQ(line([](auto& p) {
                  Print(p, {{2, "Label"}, {20, "12,345,678.00", 6}, {30, "next"}});
              }),
              " Label      12,345,678.00    next");
    // Wider than the blanks: one blank stays and the rest of the statement moves right.
    EXPECT_EQ(line([](auto& p) {
                  // "Label" ends at column 6, so the 13-character figure starts at column 8 after
                  // one blank and ends at 20; this pushes "next" and "end" five columns right.
                  Print(p, {{2, "Label"}, {10, "12,345,678.00", 6}, {20, "next", 4}, {26, "end"}});
              }),
              " Label 12,345,678.00    next  end");
    // At the start of a line it may begin at column 1.
    EXPECT_EQ(line([](auto& p) { Print(p, {{2, "123456", 3}}); }), "123456");
    // A figure that fills its width next to another one gets a blank between them.
    EXPECT_EQ(line([](auto& p) { Print(p, {{2, "abc"}, {5, "1234", 4}}); }), " abc 1234");
}

// Trailing blanks of the line count as room for the figure, one blank is kept when the room is too
// short, and an empty line gets no blank.
TEST(AppendField, RightAlignedAndNeverCut) {
    struct Case {
        std::string line, text;
        int width;
        std::string out;
    } cases[] = {
        {"  5", "1.00", 8, "  5    1.00"},                    // within the width, as RightJustify
        {"  5      ", "123,456.00", 8, "  5    123,456.00"},  // takes the blanks on its left
        {"  5", "123,456.00", 8, "  5 123,456.00"},           // one blank stays, the line grows
        {"  5", "1234", 4, "  5 1234"},                       // exactly its width, next to a figure
        {"", "12345", 3, "12345"},
        {" \xE2\x82\xAC"
         "1",
         "\xE2\x82\xAC"
         "12,345.00",
         8,
         " \xE2\x82\xAC"
         "1 \xE2\x82\xAC"
         "12,345.00"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        AppendField(line, c.text, c.width);
        EXPECT_EQ(line, c.out) << c.line << "|" << c.text;
    }
}

// On page 2, row 6's ten-character figure needs three more places than its column gives. The
// heading, the rules, every row and the totals of that page move that column three places right,
// and page 1 keeps its layout.
TEST(ReportTable, AWideFigureWidensItsColumnOnItsPageOnly) {
    AppState s;
    s.LinesPerPage = 10;
    ReportTable t{
        {{2, 3}, {8, 6}, {16, 6}}, {"Yr", "    First", "  Second"}, std::string(20, '_'), {}, {}, {}};
    for (int i = 1; i <= 6; ++i)
        t.rows.push_back({std::to_string(i), "1.00", i == 6 ? "123,456.00" : "2.00"});
    t.totals = {"Total:", "$1.00", "$2.00"};
    TextPrinter p(qv::test::HeightFor(10));
    // Counter 6: rows 1 to 4 fill the first page, rows 5 and 6 and the totals are on the second.
    PrintReportTable(p, s, t, 6);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Lines(pages[0].begin(), pages[0].begin() + 4),
              (Lines{" Yr    First  Second", " " + std::string(20, '_'), "", "   1     1.00    2.00"}));
    EXPECT_EQ(
        Lines(pages[1].begin() + 4, pages[1].end()),
        (Lines{" Yr    First     Second", " " + std::string(23, '_'), "", "   5     1.00       2.00",
               "   6     1.00 123,456.00", " " + std::string(23, '_'), "", " Total: $1.00      $2.00"}));
}

// EndPrintout closes the last page without adding an empty one, and PlainText separates pages with
// a form feed.
TEST(PrintDevice, NewPageRaisesThePageNumberAndEndAddsNoBlankPage) {
    TextPrinter p;
    EXPECT_EQ(p.Page(), 1);
    Print(p, {{1, "one"}});
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    Print(p, {{3, "two"}});
    EndPrintout(p);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (Lines{"one"}));
    EXPECT_EQ(pages[1], (Lines{"  two"}));
    EXPECT_EQ(p.PlainText(), "one\n\f  two\n");
}

TEST(PrintDevice, AnOpenLineIsKeptWhenThePageEnds) {
    TextPrinter p;
    Print(p, {{10, "open"}}, Then::Continue);
    EndPrintout(p);
    EXPECT_EQ(p.Pages(), (std::vector<Lines>{{std::string(9, ' ') + "open"}}));
}

// 15840 twips over the height, less the reserve, rounded half to even and at least 1: 15840/240 =
// 66 and 66 - 8 = 58, while 15840/320 = 49.5 and 49.5 - 8 = 41.5. A zero or negative height
// throws, and so does 0.01, whose result exceeds 16 bits.
TEST(LinesPerPage, ElevenInchesOverTheTextHeight) {
    struct Case {
        double twips;
        int reserve;
        int16_t expected;
    } cases[] = {
        {240, 8, 58},                         // Courier New 12 point
        {240, 7, 59},                         // the settings window's figure
        {320, 8, 42},                         // 41.5 rounds to even
        {704, 8, 14},                         // 14.5 rounds to even
        {15840.0 / 68, 8, 60}, {1760, 8, 1},  // 9 - 8
        {1584, 8, 2},          {2880, 8, 1},  // below 1 counts as 1
        {15840, 8, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LinesPerPageFor(c.twips, c.reserve), c.expected) << c.twips;
    EXPECT_THROW(LinesPerPageFor(0, 8), RuntimeError);
    EXPECT_THROW(LinesPerPageFor(-5, 8), RuntimeError);
    EXPECT_THROW(LinesPerPageFor(0.01, 8), RuntimeError);  // beyond 16 bits
}

// Choices 1 to 3 give 10, 11 or 12 points with the font flag set, and any other choice leaves the
// standard font. A text height of 240 twips gives 58 lines, replacing the 3 set before.
TEST(SetupPrinter, FontChoicesAndLinesPerPage) {
    struct Case {
        int16_t choice;
        PrinterFont font;
    } cases[] = {
        {0, {"Courier New", 10, false}},  // the printer's standard font stays
        {1, {"Courier New", 10, true}},   {2, {"Courier New", 11, true}},
        {3, {"Courier New", 12, true}},   {4, {"Courier New", 10, false}},  // a damaged settings file
        {-1, {"Courier New", 10, false}},
    };
    for (const auto& c : cases) {
        TextPrinter p(240);
        AppState s;
        s.PrinterFontChoice = c.choice;
        s.LinesPerPage = 3;
        SetupPrinter(p, s);
        EXPECT_EQ(p.Font(), c.font) << c.choice;
        EXPECT_EQ(s.LinesPerPage, 58) << c.choice;
        EndPrintout(p);
        EXPECT_EQ(p.Pages(), (std::vector<Lines>{{""}})) << "one empty line";
    }
}

// When measuring throws, or the height is zero, SetupPrinter keeps the earlier 59; it takes no
// asker, so it cannot show a message.
TEST(SetupPrinter, AFailureKeepsThePreviousLinesPerPageWithoutAMessage) {
    FailingPrinter p;
    p.failHeight = true;
    AppState s;
    s.PrinterFontChoice = 3;
    s.LinesPerPage = 59;
    SetupPrinter(p, s);
    EXPECT_EQ(s.LinesPerPage, 59);

    TextPrinter zero(0);
    SetupPrinter(zero, s);
    EXPECT_EQ(s.LinesPerPage, 59);
}

// With 60 lines a page is full at 60 and at 120 but not at 59. A value below 1 counts as 1, so any
// count is then full.
TEST(PageRule, FullPagesAndBelowOne) {
    EXPECT_TRUE(PageIsFull(60, 60));
    EXPECT_TRUE(PageIsFull(120, 60));
    EXPECT_FALSE(PageIsFull(59, 60));
    EXPECT_TRUE(PageIsFull(7, 0));  // treated as 1: no division by zero
    EXPECT_TRUE(PageIsFull(7, -4));
}

// Each call prints "Page n " at column 40 with the printer's own number and starts a new page.
TEST(PageRule, PageLinesNumberThePagesFromOne) {
    TextPrinter p(240);
    AppState s;
    Print(p, {{1, "a"}});
    PrintPageLineAndBreak(p, s);
    Print(p, {{1, "b"}});
    PrintPageLineAndBreak(p, s);
    Print(p, {{1, "c"}});
    EndPrintout(p);
    const std::string pad(39, ' ');
    EXPECT_EQ(p.Pages(), (std::vector<Lines>{
                             {"a", "", "", pad + "Page 1 "}, {"", "b", "", "", pad + "Page 2 "}, {"", "c"}}));
}

TEST(PageRule, CalculatorPageHeadResetsTheCounter) {
    // A height of 15840/28 gives 28 - 8 = 20 lines. Counter 18 becomes 19 without a break; the
    // next call starts a new page with blanks, the indented head and rule, and a blank, and leaves
    // the counter at 6.
    TextPrinter p(15840.0 / 28);  // LinesPerPage 20
    AppState s;
    SetupPrinter(p, s);
    ASSERT_EQ(s.LinesPerPage, 20);
    int counter = 18;
    CountRowAndBreak(p, s, counter, "Head", "____");
    EXPECT_EQ(counter, 19);
    CountRowAndBreak(p, s, counter, "Head", "____");
    EXPECT_EQ(counter, 6);
    EndPrintout(p);
    const auto pages = p.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], (Lines{"", "", "", "", " Head", " ____", ""}));
}

// Without data only the given message is shown, titled Help with no icon; the body never runs and
// the printer stays untouched.
TEST(RunReport, NoDataShowsItsMessageAndLeavesThePrinterAlone) {
    TextPrinter p;
    RecordingAsker ask;
    bool ran = false;
    EXPECT_EQ(RunReport(p, ask.Get(), false, kNoDataCalculate, [&] { ran = true; }), ReportStatus::NoData);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(p.Pages().empty());
    EXPECT_EQ(ask.asked,
              (std::vector<Message>{{"No data to print. Calculate.", "Help", Buttons::Ok, Icon::None}}));
}

// With data a Yes/No question comes first, and No skips the body and returns Declined.
TEST(RunReport, OnlyYesPrints) {
    for (Answer a : {Answer::No, Answer::Yes}) {
        TextPrinter p;
        RecordingAsker ask;
        ask.answer = a;
        bool ran = false;
        auto status = RunReport(p, ask.Get(), true, kNoDataTrend, [&] { ran = true; });
        EXPECT_EQ(status, a == Answer::Yes ? ReportStatus::Printed : ReportStatus::Declined);
        EXPECT_EQ(ran, a == Answer::Yes);
        EXPECT_EQ(ask.asked, (std::vector<Message>{{"Continue with Printout.", "Printer", Buttons::YesNo}}));
    }
}

// After two draws the next one throws inside the body, so RunReport returns Failed, aborts the
// printer and shows a second message, titled Printer, that holds the error text.
TEST(RunReport, APrinterFailureEndsTheReportWithAMessage) {
    FailingPrinter p;
    p.drawsLeft = 2;
    RecordingAsker ask;
    AppState s;
    auto status = RunReport(p, ask.Get(), true, kNoDataCalculate, [&] {
        SetupPrinter(p, s);
        for (int i = 0; i < 10; ++i) Print(p, {{2, "line"}});
        EndPrintout(p);
    });
    EXPECT_EQ(status, ReportStatus::Failed);
    EXPECT_TRUE(p.aborted);
    ASSERT_EQ(ask.asked.size(), 2u);
    EXPECT_EQ(ask.asked[1].title, "Printer");
    EXPECT_NE(ask.asked[1].text.find("printer off line"), std::string::npos);
}

// Reading ReportTitles[1] of an AppState without tables fails inside the body, which ends as
// Failed with a Printer message, like a printer error.
TEST(RunReport, BadDataEndsTheReportWithAMessage) {
    TextPrinter p;
    RecordingAsker ask;
    AppState s;  // no tables
    auto status = RunReport(p, ask.Get(), true, kNoDataCalculate, [&] {
        Print(p, {{1, s.ReportTitles[1]}});
    });
    EXPECT_EQ(status, ReportStatus::Failed);
    EXPECT_EQ(ask.asked.back().title, "Printer");
}

// An empty cell shows as zero under the mask, and Currency raw 12345678 (1234.5678) rounds to
// 1,234.57. A text that parses as a short date is rewritten, other text is left as it is, and the
// style is set back to its default at the end.
TEST(FormatReportCell, EveryCellKind) {
    SetShortDateStyle({DateOrder::DMY, '.'});
    EXPECT_EQ(FormatReportCell(Cell{}, "####,,###.00"), ".00");
    EXPECT_EQ(FormatReportCell(Cell{int16_t{7}}, "###"), "7");
    EXPECT_EQ(FormatReportCell(Cell{Currency::FromRaw(12345678)}, "####,,###.00"), "1,234.57");
    EXPECT_EQ(FormatReportCell(Cell{1234.5}, "####,,###.00"), "1,234.50");
    EXPECT_EQ(FormatReportCell(Cell{Date::FromYmd(1997, 3, 5)}, "Short Date"), "5.3.1997");
    EXPECT_EQ(FormatReportCell(Cell{std::string("5.3.97")}, "Short Date"), "5.3.1997");
    EXPECT_EQ(FormatReportCell(Cell{std::string("soon")}, "Short Date"), "soon");
    SetShortDateStyle({});
}
