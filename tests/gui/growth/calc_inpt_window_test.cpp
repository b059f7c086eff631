// The investment planner and its periodic-deposit dialog, driven as a user would: keys into
// the yellow boxes, Enter, list choices and button clicks.
#include "gui/growth/calc_inpt_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <functional>
#include <vector>

#include "gui/growth/calcyear_dialog.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/message_box.h"
#include "support/window_test_fixture.h"

namespace qv {
namespace {

using namespace test;

// Each test opens the planner through the growth window registry on the shared state `s` and
// window set `w`. It drives the widgets with keys and clicks, then reads results back from both
// the widgets and `s`. Any message boxes raised are read from `messages`.
class PlannerWindow : public WindowFixture {
protected:
    void RegisterWindows() override { RegisterGrowthWindows(s, w); }

    // The mode must be in s.AppMode before ShowActive, because the caption, grid shape and
    // headings all differ between mode 1 and mode 2.
    CalcInpt* Open(int16_t appMode) {
        s.AppMode = appMode;
        return ShowActive<CalcInpt>(w, WindowId::Growth);
    }
    // Loops over cases unload between runs, so each Open starts from the presets rather than from
    // the previous case's figures.
    void Unload() { UnloadWindow(WindowId::Growth); }
    // Runs `act` on the dialog once it is open.
    void WhenDialogOpens(std::function<void(Calcyear*)> act) { WhenModal<Calcyear>(std::move(act)); }
    // Joins each message as "text | title" so that a failed expectation prints what was shown.
    QStringList Messages() const {
        QStringList out;
        for (const Message& m : messages) out << QString::fromStdString(m.text + " | " + m.title);
        return out;
    }
};

// Mode 1 lays out a 25 by 4 grid and mode 2 a 23 by 8 one. Both start with an empty body and the
// same preset boxes: 1,000.00 invested, 20%, 25 years and the rest zero. Each box text is
// right-aligned with leading blanks, e.g. 4 blanks then "$1,000.00", and 9 blanks then "20.00%".
TEST_F(PlannerWindow, OpensWithItsPresetsInEitherMode) {
    struct Case {
        int16_t mode;
        const char* caption;
        int rows, cols;
        const char* heading0;
        const char* heading7;
    };
    for (const Case& c : {Case{1, "Investment Growth Calculations", 25, 4, " Year Number", ""},
                          Case{2, "Investment Growth Comparisons", 23, 8, "End Year", "Current  Value"}}) {
        CalcInpt* p = Open(c.mode);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Caption(), c.caption);
        EXPECT_EQ(w.TopLevel()->windowTitle(), c.caption);
        EXPECT_EQ(p->Grid1->Rows(), c.rows);
        EXPECT_EQ(p->Grid1->Cols(), c.cols);
        EXPECT_EQ(p->Grid1->Text(0, 0), c.heading0);
        EXPECT_EQ(p->Grid1->Text(0, 7), c.heading7);
        EXPECT_TRUE(BodyEmpty(p->Grid1));
        EXPECT_EQ(p->InLumpInv->currentText(), Blanks(11) + "$.00");
        EXPECT_EQ(p->InInvest->currentText(), Blanks(4) + "$1,000.00");
        EXPECT_EQ(p->InIncrRate->currentText(), Blanks(11) + ".00%");
        EXPECT_EQ(p->InRate->currentText(), Blanks(9) + "20.00%");
        EXPECT_EQ(p->InTerm->currentText(), Blanks(15) + "25");
        EXPECT_EQ(p->inInflatRate->currentText(), Blanks(11) + ".00%");
        EXPECT_EQ(p->InLumpInv->accessibleName(), "Amount of Lump Sum Invested at Start.");
        // Slot 2 holds the yearly amount, slot 3 the rate and slot 4 the years, all loaded from
        // the presets; Last() of 8 means slot 8 is the highest.
        EXPECT_EQ(s.InputValues[2], Currency::Units(1000));
        EXPECT_EQ(s.InputValues[3], Currency::Units(20));
        EXPECT_EQ(s.InputValues[4], Currency::Units(25));
        EXPECT_EQ(s.InputValues.Last(), 8);
        Unload();
    }
}

// Calculate first commits the box that still has the focus. That is why the chosen 10 is used for
// the rows and is reformatted before the grid fills.
TEST_F(PlannerWindow, PresetChosenThenCalculateClickedIsStoredFirst) {
    CalcInpt* p = Open(1);
    Choose(p->InRate, "10");
    EXPECT_EQ(s.InputValues[3], Currency::Units(20));  // not yet: the box still has the focus
    Click(p->Calc);
    EXPECT_EQ(s.InputValues[3], Currency::Units(10));
    EXPECT_EQ(p->InRate->currentText(), Blanks(9) + "10.00%");
    // Year 1 earns 10% on the 1,000.00 invested.
    EXPECT_EQ(p->Grid1->RowTexts(1), (QStringList{"1", "1,000.00", "100.00", "1,100.00"}));
    // ResultRows counts the year rows produced, here one for each of the 25 preset years.
    EXPECT_EQ(s.ResultRows, 25);
    EXPECT_TRUE(messages.empty()) << Messages().join("; ").toStdString();
}

// The first key in a box replaces its formatted text instead of appending to it. Any key also
// empties the grid body and ResultRows, so old results never sit beside a changed input.
TEST_F(PlannerWindow, FirstKeyReplacesTheRateAndClearsTheResults) {
    CalcInpt* p = Open(1);
    Click(p->Calc);
    ASSERT_EQ(s.ResultRows, 25);
    Type(p->InRate, "1");
    EXPECT_EQ(p->InRate->currentText(), "1");
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    EXPECT_EQ(s.ResultRows, 0);
    // Later keys append, so "1" then "2.5" gives "12.5"; Enter stores 12.5, shows it as 12.50% and
    // moves on to the years box.
    Type(p->InRate, "2.5");
    Enter(p->InRate);
    EXPECT_TRUE(p->InTerm->hasFocus());
    EXPECT_EQ(p->InRate->currentText(), Blanks(9) + "12.50%");
    EXPECT_EQ(s.InputValues[3], Currency::Parse("12.5"));
    // EntryFlag drops back to 0 once the entry is committed; the minus test shows it at 1 while
    // typing is under way.
    EXPECT_EQ(s.EntryFlag, 0);
}

// A refused first key still counts as the first key. The box is emptied and the results are
// cleared even though the letter is not inserted.
TEST_F(PlannerWindow, LetterTypedFirstIsRefusedButStillEmptiesTheField) {
    CalcInpt* p = Open(1);
    Click(p->Calc);
    Type(p->InRate, "x");
    EXPECT_EQ(p->InRate->currentText(), "");
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    Type(p->InRate, "7-");
    EXPECT_EQ(p->InRate->currentText(), "7");  // no minus in this field
    Type(p->InTerm, "3");                      // leaving the rate commits it
    EXPECT_EQ(s.InputValues[3], Currency::Units(7));
}

// In the two boxes that take a sign, a minus typed after digits throws them away and starts a new
// negative entry: "12" then "-3" leaves "-3". The value then lands in slot 6 or slot 5.
TEST_F(PlannerWindow, MinusKeyMidEntryStartsANegativeRate) {
    struct Case {
        // A pointer to member lets one loop drive either combo box on each freshly opened window.
        QComboBox* CalcInpt::*field;
        int slot;
    };
    for (const Case& c : {Case{&CalcInpt::InIncrRate, 6}, Case{&CalcInpt::inInflatRate, 5}}) {
        CalcInpt* p = Open(1);
        QComboBox* f = p->*c.field;
        Type(f, "12");
        EXPECT_EQ(s.EntryFlag, 1);
        Type(f, "-3");
        EXPECT_EQ(f->currentText(), "-3");
        Click(p->Calc);
        EXPECT_EQ(s.InputValues[c.slot], Currency::Units(-3));
        EXPECT_EQ(f->currentText(), Blanks(9) + "-3.00%");
        Unload();
    }
}

TEST_F(PlannerWindow, EnterMovesThroughTheFieldsToCalculate) {
    CalcInpt* p = Open(1);
    QWidget* order[] = {p->InLumpInv, p->InInvest,     p->InIncrRate, p->InRate,
                        p->InTerm,    p->inInflatRate, p->Calc};
    order[0]->setFocus(Qt::MouseFocusReason);
    // The loop stops at i = 5, so Enter is pressed on each of the six fields but never on the
    // button itself.
    for (int i = 0; i + 1 < 7; ++i) {
        Enter(order[i]);
        EXPECT_TRUE(order[i + 1]->hasFocus()) << i;
    }
    EXPECT_EQ(s.ResultRows, 0);  // Enter from the last field only moves to the button
}

// Help swaps the grid for a text box, disables printing and charting, and relabels the button.
// Closing help clears the old results the same way an edit does.
TEST_F(PlannerWindow, HelpOpenedAndClosedLeavesAnEmptyGrid) {
    CalcInpt* p = Open(1);
    Click(p->Calc);
    ASSERT_EQ(s.ResultRows, 25);
    Click(p->Help1);
    EXPECT_EQ(p->Help1->text(), "Close &Help");
    EXPECT_FALSE(p->Prt->isEnabled());
    EXPECT_FALSE(p->Graphs->isEnabled());
    EXPECT_FALSE(p->Grid1->isVisible());
    EXPECT_TRUE(p->TxtBox->isVisible());
    EXPECT_EQ(s.HelpShown, 1);
    // Typing while the help shows keeps it open.
    Type(p->InTerm, "9");
    EXPECT_TRUE(p->TxtBox->isVisible());
    Click(p->Help1);
    EXPECT_EQ(p->Help1->text(), "&Help");
    EXPECT_TRUE(p->Prt->isEnabled());
    EXPECT_TRUE(p->Grid1->isVisible());
    EXPECT_FALSE(p->TxtBox->isVisible());
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(s.HelpShown, 0);
    // The 9 typed while help was showing is committed when help closes.
    EXPECT_EQ(s.InputValues[4], Currency::Units(9));
}

// The help text follows the mode and shows the preset figures with the symbol "DM". Mode 1 ends
// with 7 blank lines before the "End" line and includes the planning paragraphs. Mode 2 ends with
// 23 blank lines and leaves those paragraphs out.
TEST_F(PlannerWindow, HelpTextFollowsTheModeAndTheSymbol) {
    struct Case {
        int16_t mode;
        const char* first;
        int emptyBeforeEnd;
        bool planningParagraphs;
    };
    s.CurrencySymbol = "DM";
    for (const Case& c :
         {Case{1, " Always PgDn to End to read all text.          For results click Calculate.", 7, true},
          Case{2, " Change entries in any Input Box and click Calculate for comparisions.", 23, false}}) {
        CalcInpt* p = Open(c.mode);
        Click(p->Help1);
        const QStringList lines = p->TxtBox->toPlainText().split('\n');
        ASSERT_GT(lines.size(), 30);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], " To change any number, click yellow box, delete and type in your own.");
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], "      0");
        EXPECT_EQ(lines[7], "1,000.00");
        EXPECT_EQ(lines[25], "");
        EXPECT_EQ(lines[26],
                  "Shows the future value of DM1,000.00 invested each year for 25 years at a 20% "
                  "Interest/Growth Rate compounded annually.");
        EXPECT_EQ(lines.last(), Blanks(50) + "End");
        for (int i = 2; i <= c.emptyBeforeEnd + 1; ++i) EXPECT_EQ(lines[lines.size() - i], "") << i;
        EXPECT_NE(lines[lines.size() - c.emptyBeforeEnd - 2], "");
        EXPECT_EQ(p->TxtBox->toPlainText().contains("add this to the DM10,000.00, enter this figure"),
                  c.planningParagraphs);
        // Keys in the help text: Enter goes to the first box, others are dropped.
        QTest::keyClick(p->TxtBox, Qt::Key_A);
        // The line count stays the same after the A key, which shows that typing does not change
        // the help text.
        EXPECT_EQ(p->TxtBox->toPlainText().split('\n').size(), lines.size());
        QTest::keyClick(p->TxtBox, Qt::Key_Return);
        EXPECT_TRUE(p->InLumpInv->hasFocus());
        Unload();
    }
}

// The grid has years + 4 rows: a header, one row per year, a blank row and "Total:" at row years +
// 2. So 21 years gives 25 rows, 22 gives 26 and 50 gives 54. At 51 years the grid is still resized
// to 55, but the calculation is refused with one message and the body stays empty.
TEST_F(PlannerWindow, YearsSetTheGridRowsAndFiftyIsTheLimit) {
    struct Case {
        const char* years;
        int rows;
        int resultRows;
        bool refused;
    };
    for (const Case& c : {Case{"21", 25, 21, false}, Case{"22", 26, 22, false}, Case{"50", 54, 50, false},
                          Case{"51", 55, 0, true}}) {
        CalcInpt* p = Open(1);
        Type(p->InTerm, c.years);
        Click(p->Calc);
        EXPECT_EQ(p->Grid1->Rows(), c.rows) << c.years;
        EXPECT_EQ(s.ResultRows, c.resultRows) << c.years;
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0],
                      (Message{"Wrong entry, 50 Years limit.", "Investment Growth Calculations"}));
            EXPECT_TRUE(BodyEmpty(p->Grid1));
        } else {
            EXPECT_TRUE(messages.empty()) << Messages().join("; ").toStdString();
            EXPECT_EQ(p->Grid1->Text(c.resultRows + 2, 0), "Total:") << c.years;
            EXPECT_EQ(p->Grid1->Text(c.resultRows + 1, 0), "") << c.years;
        }
        // Cleared so that the next case's message count starts at zero.
        messages.clear();
        Unload();
    }
}

// Tracing row 1: the 1,000 lump sum plus the 100 deposit is 1,100.00, and 10% interest on it is
// 110.00. The figure 1,173.70 equals 1,210.00 less 3%. By year 3 the deposit has grown by 5%
// twice, to 110.25. The total invested is 1,000 + 100 + 105 + 110.25 = 1,315.25, and 1,315.25 plus
// 258.17 of interest is 1,573.42.
TEST_F(PlannerWindow, WorkedExampleInTheGrid) {
    CalcInpt* p = Open(1);
    Type(p->InLumpInv, "1000");
    Enter(p->InLumpInv);
    Type(p->InInvest, "100");
    Enter(p->InInvest);
    Type(p->InIncrRate, "5");
    Enter(p->InIncrRate);
    Type(p->InRate, "10");
    Enter(p->InRate);
    Type(p->InTerm, "3");
    Enter(p->InTerm);
    Type(p->inInflatRate, "3");
    Enter(p->inInflatRate);
    EXPECT_TRUE(p->Calc->hasFocus());
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(4) + "$1,000.00");
    // Enter on the focused button calculates, whereas Enter in the last field only moves the focus
    // here.
    QTest::keyClick(p->Calc, Qt::Key_Return);
    EXPECT_EQ(p->Grid1->RowTexts(1), (QStringList{"1", "1,100.00", "110.00", "1,173.70"}));
    EXPECT_EQ(p->Grid1->RowTexts(3), (QStringList{"3", "110.25", "147.46", "1,573.42"}));
    EXPECT_EQ(p->Grid1->RowTexts(4), (QStringList{"", "", "", ""}));
    EXPECT_EQ(p->Grid1->RowTexts(5), (QStringList{"Total:", "$1,315.25", "$258.17", "$1,573.42"}));
    EXPECT_EQ(s.ResultRows, 3);
    EXPECT_EQ(s.ChartTitle, "Investment value at end of each Year");
}

// Mode 2 appends one comparison row for each Calculate. With the presets, 25 deposits of 1,000
// total 25,000.00. The value 566,377.30 matches 1,000 × ((1.2^25 − 1) / 0.2) × 1.2.
TEST_F(PlannerWindow, ComparisonsKeepTheirRowsUpToTwentyTwo) {
    CalcInpt* p = Open(2);
    Click(p->Calc);
    EXPECT_EQ(p->Grid1->Text(1, 0), "25");
    EXPECT_EQ(p->Grid1->Text(1, 2), "1,000.00");
    EXPECT_EQ(p->Grid1->Text(1, 3), "20.00%");
    EXPECT_EQ(p->Grid1->Text(1, 6), "25,000.00");
    EXPECT_EQ(p->Grid1->Text(1, 7), "566,377.30");
    // A changed input keeps the comparison rows but there is nothing to chart until the next one.
    Type(p->InTerm, "10");
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(p->Grid1->Text(1, 0), "25");
    // Twenty-one more clicks with 10 years bring the count to 22 rows, and row 1 keeps its 25.
    for (int k = 2; k <= 22; ++k) Click(p->Calc);
    EXPECT_EQ(p->ComparisonCount, 22);
    EXPECT_EQ(s.ResultRows, 22);
    EXPECT_EQ(p->Grid1->Text(2, 0), "10");
    EXPECT_EQ(p->Grid1->Text(22, 0), "10");
    // The comparison label has two blanks between "Row" and the number.
    EXPECT_EQ(s.CompareNames(0, 12), "Row  12");
    EXPECT_TRUE(messages.empty());
    // A 23rd click is refused with a message and changes neither the rows nor the count.
    Click(p->Calc);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{"Limit is 22 entries", "Help"}));
    EXPECT_EQ(s.ResultRows, 22);
    EXPECT_EQ(p->ComparisonCount, 22);
    EXPECT_EQ(p->Grid1->Text(1, 0), "25");
}

// The dialog is modal, so its steps are queued with WhenDialogOpens before SmalSav is clicked, and
// they run while the dialog is open.
TEST_F(PlannerWindow, YearDialogComputesByOptionAndInserts) {
    CalcInpt* p = Open(1);
    Click(p->Calc);
    ASSERT_EQ(s.ResultRows, 25);
    std::vector<QString> shown;
    WhenDialogOpens([&](Calcyear* d) {
        EXPECT_EQ(d->windowTitle(), "Investments made during each Year");
        EXPECT_TRUE(d->Option1->isChecked());
        EXPECT_EQ(d->ResultAnt->text(), "");
        Type(d->inDeposit, "100");
        Enter(d->inDeposit);
        EXPECT_TRUE(d->inRate->hasFocus());
        EXPECT_EQ(d->inDeposit->text(), Blanks(6) + "$100.00");
        Type(d->inRate, "12");
        Enter(d->inRate);  // to the button, without calculating
        EXPECT_TRUE(d->Calc->hasFocus());
        EXPECT_EQ(d->inRate->text(), Blanks(10) + "12.00%");
        EXPECT_EQ(d->ResultAnt->text(), "");
        Click(d->Calc);
        shown.push_back(d->ResultAnt->text());
        // Each option click recalculates from the same figures. For 100.00 at 12%: option 1 gives
        // 1,200 + 1% × 100 × (12 + 11 + … + 1) = 1,278.00, option 2 gives 400 + 3% × 100 × (4 + 3
        // + 2 + 1) = 430.00, and option 3 gives 200 + 6% × 100 × (2 + 1) = 218.00.
        Click(d->Option2);
        shown.push_back(d->ResultAnt->text());
        Click(d->Option3);
        shown.push_back(d->ResultAnt->text());
        // Delete only edits the box: the result stays, and the edited text commits as shown.
        d->inRate->setFocus(Qt::MouseFocusReason);
        d->inRate->setCursorPosition(0);
        // With the cursor at position 0, Delete removes only one leading blank.
        QTest::keyClick(d->inRate, Qt::Key_Delete);
        EXPECT_EQ(d->inRate->text(), Blanks(9) + "12.00%");
        EXPECT_EQ(d->ResultAnt->text(), Blanks(6) + "$218.00");
        Click(d->Option1);
        EXPECT_EQ(s.InputValues[7], Currency::Units(12));
        EXPECT_EQ(d->inRate->text(), Blanks(10) + "12.00%");
        // Insert copies the option 1 result into the planner's yearly amount while the dialog
        // stays open.
        Click(d->Insert);
        EXPECT_TRUE(d->isVisible());  // the dialog stays open
        EXPECT_EQ(p->InInvest->currentText(), Blanks(4) + "$1,278.00");
        Click(d->ExitBut);
    });
    // After ExitBut returns, slots 7 and 8 are empty. The inserted amount has cleared the
    // planner's results just as an edit would.
    Click(p->SmalSav);
    EXPECT_EQ(shown,
              (std::vector<QString>{Blanks(4) + "$1,278.00", Blanks(6) + "$430.00", Blanks(6) + "$218.00"}));
    EXPECT_EQ(s.InputValues[2], Currency::Units(1278));
    EXPECT_EQ(s.InputValues[7], Currency{});
    EXPECT_EQ(s.InputValues[8], Currency{});
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(s.EntryFlag, 0);
    EXPECT_TRUE(messages.empty()) << Messages().join("; ").toStdString();
    // The inserted amount is what the next calculation uses.
    Click(p->Calc);
    EXPECT_EQ(p->Grid1->Text(1, 1), "1,278.00");
}

// Insert with no result yet copies zero, shown as "$.00". Escape closes the dialog like Exit and
// empties slot 7 even after a rate was entered.
TEST_F(PlannerWindow, YearDialogInsertBeforeCalculatingCopiesZero) {
    CalcInpt* p = Open(1);
    WhenDialogOpens([&](Calcyear* d) {
        Click(d->Insert);
        Type(d->inRate, "12");
        Enter(d->inRate);
        EXPECT_EQ(s.InputValues[7], Currency::Units(12));
        QTest::keyClick(d, Qt::Key_Escape);  // leaves as "E&xit" does
    });
    Click(p->SmalSav);
    EXPECT_EQ(s.InputValues[7], Currency{});
    EXPECT_EQ(s.InputValues[2], Currency{});
    EXPECT_EQ(p->InInvest->currentText(), Blanks(9) + "$.00");
}

// Graphs refuses until Calculate has produced rows. After that it makes the chart window current
// with the growth kind and keeps the planner loaded.
TEST_F(PlannerWindow, GraphNeedsResultsThenShowsTheChartWindow) {
    CalcInpt* p = Open(1);
    Click(p->Graphs);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{"No Data to work with. Calculate.", "Advisory"}));
    EXPECT_EQ(w.Current(), p);
    Click(p->Calc);
    Click(p->Graphs);
    EXPECT_EQ(s.ChartKind, kChartGrowth);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Chart));
    EXPECT_EQ(w.Loaded(WindowId::Growth), p);  // hidden, not unloaded
}

// Printing refuses without results and otherwise asks Yes or No first. No stops after that one
// message. Yes adds a second message naming the saved report file, which must exist and be
// non-empty.
TEST_F(PlannerWindow, PrinterAsksFirstAndWritesTheReport) {
    CalcInpt* p = Open(1);
    Click(p->Prt);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{"No data to print. Calculate.", "Help"}));
    Click(p->Calc);
    messages.clear();
    answer = Answer::No;
    Click(p->Prt);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{"Continue with Printout.", "Printer", Buttons::YesNo}));
    messages.clear();
    answer = Answer::Yes;
    Click(p->Prt);
    ASSERT_EQ(messages.size(), 2u);
    const std::string saved = "The report was saved as ";
    ASSERT_EQ(messages[1].text.rfind(saved, 0), 0u) << messages[1].text;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(messages[1].text.substr(saved.size()))).size() > 0);
    EXPECT_EQ(s.ResultRows, 25);
}

// Exit returns to the menu and resets the mode, results, inputs and report titles. Reopening
// therefore shows the mode 1 caption and presets with no comparisons.
TEST_F(PlannerWindow, ExitThenReopenShowsTheDefaults) {
    CalcInpt* p = Open(2);
    Type(p->InRate, "15");
    Click(p->Calc);
    Click(p->ExitButton);
    // Runs pending deletions so the check that the window is unloaded can pass.
    FlushDeletes();
    EXPECT_EQ(w.Loaded(WindowId::Growth), nullptr);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Menu));
    EXPECT_EQ(s.AppMode, 0);
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_TRUE(s.InputValues.Empty());
    EXPECT_TRUE(s.ReportTitles.Empty());
    p = Open(1);
    EXPECT_EQ(p->Caption(), "Investment Growth Calculations");
    EXPECT_EQ(p->InRate->currentText(), Blanks(9) + "20.00%");
    EXPECT_EQ(s.InputValues[3], Currency::Units(20));
    EXPECT_EQ(p->ComparisonCount, 0);
    EXPECT_TRUE(BodyEmpty(p->Grid1));
}

}  // namespace
}  // namespace qv
