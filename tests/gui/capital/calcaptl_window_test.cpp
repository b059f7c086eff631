// The capital requirement window, driven as a user would: keys into the yellow boxes, Enter,
// list choices and button clicks.
#include "gui/capital/calcaptl_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <vector>

#include "gui/capital/capital_windows.h"
#include "gui/platform/message_box.h"
#include "support/window_test_fixture.h"

namespace qv {
namespace {

using namespace test;

class CapitalWindow : public WindowFixture {
protected:
    // Only the capital windows are registered, over the fixture's state s and window model w.
    void RegisterWindows() override { RegisterCapitalWindows(s, w); }

    // After Unload, the next Open builds a fresh window holding the defaults again.
    CalCaptl* Open() { return ShowActive<CalCaptl>(w, WindowId::Capital); }
    void Unload() { UnloadWindow(WindowId::Capital); }
};

TEST_F(CapitalWindow, OpensWithItsDefaultsAndAnEmptyGrid) {
    CalCaptl* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(w.TopLevel()->windowTitle(), "Amount of Annual Investment Required");
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(2) + "$100,000.00");
    EXPECT_EQ(p->InRate->currentText(), Blanks(9) + "20.00%");
    EXPECT_EQ(p->InTerm->currentText(), Blanks(15) + "25");
    // The rate box offers five list choices; the amount box's item 5 is the bare "600000", not
    // formatted.
    EXPECT_EQ(p->InRate->count(), 5);
    EXPECT_EQ(p->InLumpInv->itemText(5), "600000");
    // Before any calculation the grid has 25 rows: the header row and an empty body.
    EXPECT_EQ(p->Grid1->Rows(), 25);
    EXPECT_EQ(p->Grid1->RowTexts(0),
              (QStringList{"Year Number", "     Annual       Investment", "Interest/Growth Compounded",
                           "        Current           Value"}));
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    EXPECT_EQ(s.InputValues.Last(), 3);
    EXPECT_EQ(s.InputValues[1], Currency::Units(100000));
    EXPECT_EQ(p->InTerm->accessibleName(), "At the end of how many Years.");
}

// Worked: year 1 is 176.56 paid plus 20 % of it, 35.31, giving 211.87; year 2 adds 176.56 more to
// get 388.43, and 20 % of that, 77.69, gives 466.12.
TEST_F(CapitalWindow, DefaultsGiveTheYearlyAmountAndTotals) {
    CalCaptl* p = Open();
    Click(p->Calc);
    EXPECT_TRUE(messages.empty());
    // Twenty-five years fill rows 1 to 25, row 26 is blank, row 27 holds the totals, and the grid
    // has 29 rows in all.
    EXPECT_EQ(p->Grid1->Rows(), 29);
    EXPECT_EQ(p->Grid1->RowTexts(1), (QStringList{"1", "176.56", "35.31", "211.87"}));
    EXPECT_EQ(p->Grid1->RowTexts(2), (QStringList{"2", "176.56", "77.69", "466.12"}));
    EXPECT_EQ(p->Grid1->RowTexts(25), (QStringList{"25", "176.56", "16,666.67", "100,000.00"}));
    EXPECT_EQ(p->Grid1->RowTexts(26), (QStringList{"", "", "", ""}));
    // The totals use the unrounded yearly amount, so 4,414.02 is a little above 25 × 176.56, and
    // together with 95,585.98 the interest it reaches exactly 100,000.00.
    EXPECT_EQ(p->Grid1->RowTexts(27), (QStringList{"Total:", "$4,414.02", "$95,585.98", "$100,000.00"}));
    EXPECT_EQ(s.ResultRows, 25);
    EXPECT_EQ(s.ChartTitle, "Investment value at end of each Year");
    EXPECT_EQ(s.ChartKind, 0);
}

// Enter walks amount, rate, years, Calculate and formats the amount as it leaves it; results
// appear only when Calculate is pressed.
TEST_F(CapitalWindow, EnterMovesOnAndTheYearsCommitOnTheWayToCalculate) {
    CalCaptl* p = Open();
    Type(p->InLumpInv, "50000");
    Enter(p->InLumpInv);
    EXPECT_TRUE(p->InRate->hasFocus());
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(3) + "$50,000.00");
    Type(p->InRate, "10");
    Enter(p->InRate);
    EXPECT_TRUE(p->InTerm->hasFocus());
    Type(p->InTerm, "10");
    Enter(p->InTerm);
    EXPECT_TRUE(p->Calc->hasFocus());
    EXPECT_EQ(p->InTerm->currentText(), Blanks(15) + "10");
    EXPECT_EQ(s.ResultRows, 0);
    QTest::keyClick(p->Calc, Qt::Key_Return);
    // Worked: 10 % of 2,852.06 is 285.21, giving 3,137.27 after year 1.
    EXPECT_EQ(p->Grid1->RowTexts(1), (QStringList{"1", "2,852.06", "285.21", "3,137.27"}));
    EXPECT_EQ(p->Grid1->RowTexts(10), (QStringList{"10", "2,852.06", "4,545.45", "50,000.00"}));
    // With ten years the totals land on row 12, after the blank row 11, and the grid keeps its
    // minimum of 25 rows.
    EXPECT_EQ(p->Grid1->RowTexts(12), (QStringList{"Total:", "$28,520.63", "$21,479.37", "$50,000.00"}));
    EXPECT_EQ(p->Grid1->Rows(), 25);
}

TEST_F(CapitalWindow, PresetChosenThenCalculateClickedIsStoredFirst) {
    CalCaptl* p = Open();
    Click(p->Calc);
    ASSERT_EQ(s.ResultRows, 25);
    Choose(p->InTerm, "30");
    EXPECT_TRUE(BodyEmpty(p->Grid1));  // a list choice is a change
    EXPECT_EQ(s.ResultRows, 0);
    Click(p->Calc);
    EXPECT_EQ(s.InputValues[3], Currency::Units(30));
    // Thirty years give 34 rows, years plus four, as 25 years gave 29; the totals row is then 32.
    EXPECT_EQ(p->Grid1->Rows(), 34);
    EXPECT_EQ(p->Grid1->Text(32, 0), "Total:");
}

TEST_F(CapitalWindow, DeleteKeyClearsTheResults) {
    CalCaptl* p = Open();
    Click(p->Calc);
    ASSERT_EQ(s.ResultRows, 25);
    p->InRate->setFocus(Qt::MouseFocusReason);
    // Position 9 is just past the nine leading blanks, so Delete removes the "2" of "20.00%" and
    // leaves "0.00%".
    p->InRate->lineEdit()->setCursorPosition(9);
    QTest::keyClick(p->InRate, Qt::Key_Delete);
    EXPECT_EQ(p->InRate->currentText(), Blanks(9) + "0.00%");
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    EXPECT_EQ(s.ResultRows, 0);
    Enter(p->InRate);  // the edited text commits
    // The committed zero rate is stored as an empty Currency.
    EXPECT_EQ(s.InputValues[2], Currency{});
}

TEST_F(CapitalWindow, RefusedInputsLeaveAnEmptyGrid) {
    struct Case {
        // A pointer to member picks which box of the freshly opened window each case types into.
        QComboBox* CalCaptl::*field;
        const char* keys;
        Message message;
        int rows;
    };
    // The row counts show the grid sized from the typed years even when they are refused: 101
    // years gives 105 rows, 0 falls back to 25, and a refused rate keeps the 29 rows of the
    // defaults.
    const Case cases[] = {
        {&CalCaptl::InTerm,
         "101",
         {"Wrong entry, 100 Years limit.", "Amount of Annual Investment Required"},
         105},
        {&CalCaptl::InTerm, "0", {"Wrong entry, try again", "Help"}, 25},
        {&CalCaptl::InRate, "0", {"Wrong entry, try again", "Help"}, 29},
    };
    for (const Case& c : cases) {
        CalCaptl* p = Open();
        Click(p->Calc);
        Type(p->*c.field, c.keys);
        Click(p->Calc);
        ASSERT_EQ(messages.size(), 1u) << c.keys;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(s.ResultRows, 0);
        EXPECT_EQ(p->Grid1->Rows(), c.rows);
        EXPECT_TRUE(BodyEmpty(p->Grid1));
        messages.clear();
        // Unloading makes the next case open a new window with the defaults and a 25-year
        // calculation.
        Unload();
    }
}

TEST_F(CapitalWindow, HelpReplacesTheGridUntilClosed) {
    CalCaptl* p = Open();
    Click(p->Calc);
    Click(p->Help1);
    EXPECT_EQ(p->Help1->text(), "Close &Help");
    // While the help shows, printing and the chart are both disabled.
    EXPECT_FALSE(p->Prt->isEnabled());
    EXPECT_FALSE(p->Graphs->isEnabled());
    EXPECT_FALSE(p->Grid1->isVisible());
    const QStringList lines = p->TxtBox->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[4], "100,000.00");
    EXPECT_EQ(lines[9], "           20%");
    EXPECT_EQ(lines[14], "            25");
    EXPECT_EQ(lines[26], " Example. Will show how much annual savings are required to build your Capital");
    EXPECT_EQ(lines[27], " to $100,000.00 at 20% compounded over 25 Years.");
    EXPECT_EQ(lines[29], Blanks(50) + "End");
    EXPECT_EQ(lines.filter(QRegularExpression("\\S")).size(), 6);
    // Typing while the help shows keeps it open; the value commits when the box is left.
    Type(p->InRate, "10");
    Enter(p->InRate);
    EXPECT_TRUE(p->TxtBox->isVisible());
    EXPECT_EQ(s.InputValues[2], Currency::Units(10));
    Click(p->Help1);
    EXPECT_EQ(p->Help1->text(), "&Help");
    EXPECT_TRUE(p->Prt->isEnabled());
    EXPECT_TRUE(p->Grid1->isVisible());
    // Closing the help shows an empty body, because the rate typed meanwhile cleared the results.
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    EXPECT_EQ(s.ResultRows, 0);
    // Calculate also closes the help view.
    Click(p->Help1);
    Click(p->Calc);
    EXPECT_FALSE(p->TxtBox->isVisible());
    EXPECT_EQ(s.HelpShown, 0);
    // Worked: paying 924.37 at the start of each year at 10 % for 25 years grows, by 1.1 × (1.1^25
    // − 1) / 0.1 ≈ 108.18, to 100,000.
    EXPECT_EQ(p->Grid1->Text(1, 1), "924.37");
}

TEST_F(CapitalWindow, GraphAndPrinterNeedResults) {
    CalCaptl* p = Open();
    Click(p->Graphs);
    Click(p->Prt);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (Message{"No Data to work with. Calculate.", "Advisory"}));
    EXPECT_EQ(messages[1], (Message{"No data to print. Calculate.", "Help"}));
    messages.clear();
    Click(p->Calc);
    // Yes answers the print question, so the second message reports where the report file was
    // written.
    answer = Answer::Yes;
    Click(p->Prt);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (Message{"Continue with Printout.", "Printer", Buttons::YesNo}));
    const std::string saved = "The report was saved as ";
    ASSERT_EQ(messages[1].text.rfind(saved, 0), 0u) << messages[1].text;
    EXPECT_GT(QFileInfo(QString::fromStdString(messages[1].text.substr(saved.size()))).size(), 0);
    Click(p->Graphs);
    EXPECT_EQ(s.ChartKind, kChartCapital);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Chart));
    // The capital window stays loaded behind the chart, so the way back finds its grid untouched.
    EXPECT_EQ(w.Loaded(WindowId::Capital), p);
    // Back from the chart, inputs and grid are as they were.
    w.Show(WindowId::Capital);
    EXPECT_EQ(p->Grid1->Text(27, 3), "$100,000.00");
}

TEST_F(CapitalWindow, ExitThenReopenShowsTheDefaults) {
    CalCaptl* p = Open();
    Type(p->InLumpInv, "5");
    Click(p->Calc);
    // "5" is formatted as "$5.00" with eight leading blanks.
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(8) + "$5.00");
    Click(p->ExitButton);
    // The window is deleted later, so pending deletions are flushed before checking it is
    // unloaded.
    FlushDeletes();
    EXPECT_EQ(w.Loaded(WindowId::Capital), nullptr);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Menu));
    EXPECT_TRUE(s.InputValues.Empty());
    EXPECT_TRUE(s.WorkTable.Empty());
    EXPECT_EQ(s.ResultRows, 0);
    p = Open();
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(2) + "$100,000.00");
    EXPECT_EQ(s.InputValues[1], Currency::Units(100000));
    EXPECT_TRUE(BodyEmpty(p->Grid1));
    EXPECT_EQ(p->Grid1->Rows(), 25);
}

}  // namespace
}  // namespace qv
