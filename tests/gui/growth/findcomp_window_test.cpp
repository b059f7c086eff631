/*
 * Drives the compound-rate finder window. Each Calculate reads cost, current value, years and an
 * optional name, then appends a row to Grid3 with the annual compound rate and the total growth.
 * The row is also mirrored into the shared compare tables and report titles. The tests check the
 * order of the input checks and that a refused entry changes nothing. They also cover the 60-year
 * and 22-entry limits, the Enter order, help, printing, charting, and the exit that empties the
 * list.
 */
#include "gui/growth/findcomp_window.h"

#include <QTest>

#include "core/growth/findcomp_help.h"
#include "support/calc_window_fixture.h"

namespace qv::test {
namespace {

class FindCompWindowTest : public CalcWindowTest {
protected:
    FindComp* OpenFinder() {
        FindComp* f = Open<FindComp>(WindowId::Compound);
        // Replaces the printer with TextPrinterHook so that the page checks below can inspect what
        // Printr produces.
        f->printer = TextPrinterHook();
        return f;
    }
    // Types the three figures (and a name when given) and calculates.
    void AddEntry(FindComp* f, const char* cost, const char* value, const char* years,
                  const char* name = "") {
        Enter(f->InCost, cost);
        Enter(f->InValNow, value);
        Enter(f->InTerm, years);
        // The name is cleared first so a previous entry's name is not reused; an empty name leaves
        // it blank.
        f->NamInv->clear();
        if (*name) QTest::keyClicks(f->NamInv, name);
        QTest::mouseClick(f->Calc1, Qt::LeftButton);
    }
};

// On load the boxes are empty and the grid is 24 by 6: a header, 22 entry rows and row 23, which
// stays blank. No entries are counted yet and the compare table's last row is 28.
TEST_F(FindCompWindowTest, LoadShowsEmptyFieldsAndGrid) {
    FindComp* f = OpenFinder();
    EXPECT_EQ(w.TopLevel()->windowTitle(), "Find Annual Compound Rate");
    for (QLineEdit* field : {f->InCost, f->InValNow, f->InTerm, f->NamInv}) EXPECT_EQ(field->text(), "");
    EXPECT_EQ(f->Grid3->Rows(), 24);
    EXPECT_EQ(f->Grid3->Cols(), 6);
    EXPECT_EQ(f->Grid3->Text(0, 4), "Annual Compound");
    EXPECT_EQ(f->Printr->text(), "To &Printer ");
    EXPECT_EQ(f->GridRowCount(), 0.0f);
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(s.CompareValues.LastRow(), 28);
}

// Traced: 1,000 growing to 2,000 in 5 years gives 2^(1/5) − 1 = 14.870%, with total growth of
// 100.00%. The compare table keeps the unrounded 14.8698.
TEST_F(FindCompWindowTest, EachCalculationAddsAnEntry) {
    FindComp* f = OpenFinder();
    AddEntry(f, "1000", "2000", "5", "Mutual Fund");
    EXPECT_EQ(f->InCost->text(), Blanks(7) + "$1,000.00");
    EXPECT_EQ(f->InTerm->text(), Blanks(18) + "5");
    EXPECT_EQ(Row(f->Grid3, 1),
              (std::vector<std::string>{"Mutual Fund", "5", "$1,000.00", "$2,000.00", "14.870%", "100.00%"}));
    EXPECT_EQ(s.CompareNames(0, 1), "Row  1");
    EXPECT_EQ(s.CompareValues(5, 1), Currency::Parse("14.8698"));
    EXPECT_NE(s.ReportTitles[1].find(" Mutual Fund"), std::string::npos);

    // Changing an input keeps the list and its count.
    f->InValNow->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f->InValNow, Qt::Key_5);
    EXPECT_EQ(f->Grid3->Text(1, 0), "Mutual Fund");
    EXPECT_EQ(s.ResultRows, 1);
    QTest::keyClicks(f->InValNow, "00");
    f->NamInv->clear();
    QTest::mouseClick(f->Calc1, Qt::LeftButton);
    // 1,000 falling to 500 over 5 years gives 0.5^(1/5) − 1 = −12.945%, and −50.00% overall; the
    // empty name leaves column 0 blank.
    EXPECT_EQ(Row(f->Grid3, 2),
              (std::vector<std::string>{"", "5", "$1,000.00", "$500.00", "-12.945%", "-50.00%"}));

    AddEntry(f, "1000", "1000", "5");
    // Equal cost and value show the zero form without a leading digit.
    EXPECT_EQ(f->Grid3->Text(3, 4), ".000%");
    EXPECT_EQ(f->Grid3->Text(3, 5), ".00%");
    EXPECT_EQ(s.ResultRows, 3);
    EXPECT_EQ(f->GridRowCount(), 3.0f);
    EXPECT_TRUE(messages.empty());
}

// Each case first adds 500 to 1,000 over 6 years (2^(1/6) − 1 = 12.246%). A refused Calculate must
// leave that as the only row. More than 60 years is reported even when cost is left unchanged, and
// years of 0 count as an empty box.
TEST_F(FindCompWindowTest, ChecksComeInOrderAndChangeNothing) {
    struct Case {
        const char* cost;
        const char* value;
        const char* years;
        Message expected;
    };
    const Case cases[] = {
        {"", "2000", "61", {"Wrong entry, 60 Years limit.", "Find Annual Compound Rate"}},
        {"1000", "2000", "0", {"All three boxes must contain figures", "Help"}},
        // An emptied box is 0; a box whose text is no number keeps its value (tested elsewhere).
        {"\b", "2000", "5", {"All three boxes must contain figures", "Help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost + std::string(" ") + c.years);
        FindComp* f = OpenFinder();
        AddEntry(f, "500", "1000", "6");
        messages.clear();
        // An empty cost skips Enter, so the box keeps its 500. "\b" is a backspace that empties
        // the box, which then counts as zero.
        if (*c.cost) Enter(f->InCost, c.cost);
        Enter(f->InValNow, c.value);
        Enter(f->InTerm, c.years);
        QTest::mouseClick(f->Calc1, Qt::LeftButton);
        EXPECT_EQ(messages, std::vector<Message>{c.expected});
        EXPECT_EQ(s.ResultRows, 1);
        EXPECT_EQ(f->Grid3->Text(1, 4), "12.246%");
        EXPECT_EQ(Row(f->Grid3, 2), (std::vector<std::string>(6, "")));
        // ExitButton closes the finder, so the next case opens a fresh one.
        QTest::mouseClick(f->ExitButton, Qt::LeftButton);
    }
}

TEST_F(FindCompWindowTest, SixtyYearsAreAccepted) {
    FindComp* f = OpenFinder();
    AddEntry(f, "1000", "2000", "60");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(f->Grid3->Text(1, 1), "60");
}

TEST_F(FindCompWindowTest, TwentyTwoEntriesAtMost) {
    FindComp* f = OpenFinder();
    Enter(f->InCost, "1000");
    Enter(f->InValNow, "2000");
    Enter(f->InTerm, "5");
    // The same figures calculated 22 times are all accepted; the 23rd click raises one message and
    // leaves row 23 blank.
    for (int i = 0; i < 22; ++i) QTest::mouseClick(f->Calc1, Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(s.ResultRows, 22);
    EXPECT_EQ(f->Grid3->Text(22, 1), "5");
    QTest::mouseClick(f->Calc1, Qt::LeftButton);
    EXPECT_EQ(messages, (std::vector<Message>{{"Limit of 22 entries", "Help"}}));
    EXPECT_EQ(s.ResultRows, 22);
    EXPECT_EQ(Row(f->Grid3, 23), (std::vector<std::string>(6, "")));

    // Entries 13 onward print on a second page.
    QTest::mouseClick(f->Printr, Qt::LeftButton);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->Pages().size(), 2u);
}

TEST_F(FindCompWindowTest, NamesAreTypedAsTheyCome) {
    FindComp* f = OpenFinder();
    AddEntry(f, "1000", "2000", "5", "Bond");
    // The name field is not emptied by its first key and takes any character.
    QTest::keyClicks(f->NamInv, " #2, 5%");
    EXPECT_EQ(f->NamInv->text(), "Bond #2, 5%");
    // EntryFlag at 1 shows that typing is under way.
    EXPECT_EQ(s.EntryFlag, 1);
    EXPECT_EQ(f->Grid3->Text(1, 0), "Bond");  // the list stays
    // Enter in the name box moves to Calc1, and Enter on the button calculates.
    QTest::keyClick(f->NamInv, Qt::Key_Return);
    EXPECT_TRUE(f->Calc1->hasFocus());
    QTest::keyClick(f->Calc1, Qt::Key_Return);
    EXPECT_EQ(f->Grid3->Text(2, 0), "Bond #2, 5%");
    EXPECT_EQ(s.ResultRows, 2);
}

TEST_F(FindCompWindowTest, EnterWalksToTheName) {
    FindComp* f = OpenFinder();
    f->InCost->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f->InCost, Qt::Key_Return);
    EXPECT_TRUE(f->InValNow->hasFocus());
    QTest::keyClick(f->InValNow, Qt::Key_Return);
    EXPECT_TRUE(f->InTerm->hasFocus());
    QTest::keyClick(f->InTerm, Qt::Key_Return);
    EXPECT_TRUE(f->NamInv->hasFocus());
}

// Both buttons refuse with their own messages, in click order, and the finder stays the current
// window.
TEST_F(FindCompWindowTest, NothingToChartOrPrintBeforeTheFirstEntry) {
    FindComp* f = OpenFinder();
    QTest::mouseClick(f->Graph, Qt::LeftButton);
    QTest::mouseClick(f->Printr, Qt::LeftButton);
    EXPECT_EQ(messages, (std::vector<Message>{{"No Data to work with. Calculate.", "Advisory"},
                                              {"No data to print.", "Help"}}));
    EXPECT_EQ(w.Current(), f);
}

// 25,000 growing to 200,000 over 20 years gives 8^(1/20) − 1 = 10.957%. Help shows
// FindCompHelpText for "$" with CRLF compared as LF, hides the grid and disables printing and
// charting. Closing help brings back the same entry.
TEST_F(FindCompWindowTest, HelpKeepsTheEntries) {
    FindComp* f = OpenFinder();
    AddEntry(f, "25000", "200000", "20", "House");
    QTest::mouseClick(f->Help8, Qt::LeftButton);
    EXPECT_EQ(f->Help8->text(), "Close &Help");
    EXPECT_EQ(f->TxtBox->toPlainText(), QString::fromStdString(FindCompHelpText("$")).replace("\r\n", "\n"));
    EXPECT_FALSE(f->Printr->isEnabled());
    EXPECT_FALSE(f->Graph->isEnabled());
    EXPECT_TRUE(f->Grid3->isHidden());
    QTest::keyClick(f->TxtBox, Qt::Key_Return);
    EXPECT_TRUE(f->InCost->hasFocus());

    QTest::mouseClick(f->Help8, Qt::LeftButton);
    EXPECT_FALSE(f->Grid3->isHidden());
    EXPECT_EQ(f->Grid3->Text(1, 4), "10.957%");
    EXPECT_EQ(s.ResultRows, 1);
    QTest::mouseClick(f->Printr, Qt::LeftButton);
    // With the entry kept, printing reports Printed once, and Graph makes the chart window current
    // with the compound kind while the finder stays loaded.
    EXPECT_EQ(statuses, std::vector<ReportStatus>{ReportStatus::Printed});
    QTest::mouseClick(f->Graph, Qt::LeftButton);
    EXPECT_EQ(s.ChartKind, kChartCompound);
    EXPECT_EQ(s.ChartTitle, "Annual compound growth comparisons");
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Chart));
    EXPECT_EQ(w.Loaded(WindowId::Compound), f);
}

// Calculating while help is open closes it and shows the grid with the new row.
TEST_F(FindCompWindowTest, CalculateClosesTheHelp) {
    FindComp* f = OpenFinder();
    QTest::mouseClick(f->Help8, Qt::LeftButton);
    Enter(f->InCost, "1000");
    Enter(f->InValNow, "2000");
    Enter(f->InTerm, "5");
    EXPECT_EQ(f->Help8->text(), "Close &Help");
    QTest::mouseClick(f->Calc1, Qt::LeftButton);
    EXPECT_EQ(f->Help8->text(), "&Help");
    EXPECT_FALSE(f->Grid3->isHidden());
    EXPECT_EQ(f->Grid3->Text(1, 4), "14.870%");
}

// Exit empties the results and leaves ReportTitles.Last() at −1. Reopening through the menu's
// CompCompare button starts with blank boxes and an empty list, and the first new entry is
// labelled "Row  1" again.
TEST_F(FindCompWindowTest, ExitThenReopenStartsAnEmptyList) {
    FindComp* f = OpenFinder();
    AddEntry(f, "1000", "2000", "5", "Fund");
    QTest::mouseClick(f->ExitButton, Qt::LeftButton);
    EXPECT_EQ(w.Loaded(WindowId::Compound), nullptr);
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(s.ReportTitles.Last(), -1);
    auto* menu = qobject_cast<MenuMain*>(w.Current());
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->CompCompare, Qt::LeftButton);
    auto* again = qobject_cast<FindComp*>(w.Current());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->InCost->text(), "");
    EXPECT_TRUE(BodyEmpty(again->Grid3));
    EXPECT_EQ(again->GridRowCount(), 0.0f);
    AddEntry(again, "500", "1000", "6");
    EXPECT_EQ(s.CompareNames(0, 1), "Row  1");
}

}  // namespace
}  // namespace qv::test
