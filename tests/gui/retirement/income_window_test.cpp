/*
 * Drives the retirement Income window through the calculator-window fixture: it types into fields,
 * clicks buttons and checks the grid, the shared state and the messages raised. The window has two
 * modes. Percentage (Option1, AppMode 0) runs a set number of years. The fixed monthly amount
 * (Option2, AppMode 2) hides the years field and runs until the capital is gone. The tests check
 * the presets, the worked tables and the refusals. Editing any input clears the results. They also
 * cover help, chart, printing and reopening. A grid holds the results for n years in n + 4 rows:
 * the headings, n years, a blank row, the totals and one more row. It never has fewer than 25
 * rows.
 */
#include "gui/retirement/income_window.h"

#include <QTest>

#include "core/retirement/retirement_help.h"
#include "support/calc_window_fixture.h"

namespace qv::test {
namespace {

class IncomeWindowTest : public CalcWindowTest {
protected:
    // The printer is swapped for the fixture's text hook, so clicking Ptr yields text the tests
    // read back through `printed` instead of output to a device.
    Income* OpenIncome() {
        Income* income = Open<Income>(WindowId::Income);
        income->printer = TextPrinterHook();
        return income;
    }
    static QString Help(bool fixed) {
        // The help text uses CRLF line ends. They become \n to match what the text box returns.
        return QString::fromStdString(IncomeHelpText(fixed, "$")).replace("\r\n", "\n");
    }
};

TEST_F(IncomeWindowTest, LoadShowsThePercentagePresets) {
    Income* in = OpenIncome();
    EXPECT_EQ(w.TopLevel()->windowTitle(), "Retirement Income Calculation");
    // Each field shows its formatted value after leading blanks: 2 here, 9 and 10 for the rates,
    // 15 for the years.
    EXPECT_EQ(TextOf(in->InInvest), Blanks(2) + "$500,000.00");
    EXPECT_EQ(TextOf(in->InRate), Blanks(9) + "10.00%");
    EXPECT_EQ(TextOf(in->InRateDrawn), Blanks(10) + "8.00%");
    EXPECT_EQ(TextOf(in->InTerm), Blanks(15) + "20");
    // InputValues is read here at 1 for the capital, 3 for the amount drawn and 4 for the years;
    // index 2 holds the rate (read later in this file).
    EXPECT_EQ(s.InputValues[1], Currency::Units(500000));
    EXPECT_EQ(s.InputValues[3], Currency::Units(8));
    EXPECT_EQ(s.InputValues[4], Currency::Units(20));
    EXPECT_TRUE(in->Option1->isChecked());
    EXPECT_FALSE(in->InTerm->isHidden());
    EXPECT_EQ(in->Label4->text(), " Annual Income Withdrawn  as a (%) of Current Value.");
    EXPECT_EQ(s.AppMode, 0);
    EXPECT_EQ(s.EntryFlag, 0);
    EXPECT_EQ(in->InRate->count(), 5);
    // The preset items keep their list text, trailing space included, until they are committed.
    EXPECT_EQ(in->InRate->itemText(1), "12.5 ");
    EXPECT_EQ(in->InInvest->itemText(5), "1000000");
    EXPECT_EQ(in->Grid2->Rows(), 25);
    EXPECT_EQ(Row(in->Grid2, 0),
              (std::vector<std::string>{" Year Number", "   Interest/Growth    Compounded",
                                        "   Annual Income     Withdrawn", "       Current         Value"}));
    // Before any calculation there are only the headings and 24 empty body rows.
    EXPECT_TRUE(BodyEmpty(in->Grid2));
}

TEST_F(IncomeWindowTest, PercentageWithdrawalFillsTheGrid) {
    Income* in = OpenIncome();
    Enter(in->InInvest, "100000");
    Enter(in->InRate, "20");
    Enter(in->InRateDrawn, "15");
    Enter(in->InTerm, "25");
    EXPECT_EQ(TextOf(in->InInvest), Blanks(2) + "$100,000.00");
    EXPECT_TRUE(in->Calc->hasFocus());  // Enter in the years field goes to "&Calculate"
    QTest::mouseClick(in->Calc, Qt::LeftButton);

    // Year 1: 20% of 100,000 is 20,000; 15% of the starting value is 15,000; 100,000 + 20,000 −
    // 15,000 = 105,000. Year 2: 21,000 grown and 15,750 drawn from 105,000 gives 110,250.
    EXPECT_EQ(Row(in->Grid2, 1), (std::vector<std::string>{"1", "20,000.00", "15,000.00", "105,000.00"}));
    EXPECT_EQ(Row(in->Grid2, 2), (std::vector<std::string>{"2", "21,000.00", "15,750.00", "110,250.00"}));
    // Year 4 starts at 115,762.50. The exact 17,364.375 drawn and 121,550.625 left show the half
    // cent as .37 and .62.
    EXPECT_EQ(Row(in->Grid2, 4), (std::vector<std::string>{"4", "23,152.50", "17,364.37", "121,550.62"}));
    EXPECT_EQ(Row(in->Grid2, 25), (std::vector<std::string>{"25", "64,501.97", "48,376.47", "338,635.34"}));
    // Row 26 is the blank separator, and the totals follow it on row 27.
    EXPECT_EQ(Row(in->Grid2, 26), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Row(in->Grid2, 27),
              (std::vector<std::string>{"Total:", "$954,541.72", "$715,906.19", "$338,635.34"}));
    // Twenty-five years need 25 + 4 = 29 rows, so the grid grows past its 25.
    EXPECT_EQ(in->Grid2->Rows(), 29);
    EXPECT_EQ(s.ResultRows, 25);
    EXPECT_EQ(s.ChartKind, kChartIncomePercent);
    EXPECT_EQ(s.ChartTitle, "Retirement value at end of each Year");
    EXPECT_TRUE(messages.empty());

    // The first key of a new entry empties the field and the grid.
    in->InRate->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(in->InRate, Qt::Key_5);
    EXPECT_EQ(TextOf(in->InRate), "5");
    EXPECT_TRUE(BodyEmpty(in->Grid2));
    EXPECT_EQ(s.ResultRows, 0);
}

TEST_F(IncomeWindowTest, FixedAmountRunsUntilTheCapitalIsGone) {
    Income* in = OpenIncome();
    QTest::mouseClick(in->Option2, Qt::LeftButton);
    EXPECT_EQ(s.AppMode, 2);
    EXPECT_EQ(TextOf(in->InInvest), Blanks(2) + "$100,000.00");
    EXPECT_EQ(TextOf(in->InRateDrawn), Blanks(4) + "$1,000.00");
    EXPECT_EQ(s.InputValues[3], Currency::Units(1000));
    EXPECT_TRUE(in->InTerm->isHidden());
    EXPECT_TRUE(in->Label3->isHidden());
    EXPECT_EQ(TextOf(in->InTerm), "");
    // In fixed mode the years field is hidden, emptied and stripped of its presets, because the
    // run length comes from the capital.
    EXPECT_EQ(in->InTerm->count(), 0);
    EXPECT_EQ(in->InRateDrawn->count(), 4);
    EXPECT_EQ(in->InRateDrawn->itemText(0), "1000");
    EXPECT_EQ(in->Label4->text(), " Monthly Amount of Cash     Withdrawn.");
    EXPECT_EQ(s.EntryFlag, 0);

    // The monthly amount is money now, and Enter there goes to "&Calculate".
    Enter(in->InRateDrawn, "1000.5");
    // In this mode the amount drawn is money, so 1000.5 shows as $1,000.50.
    EXPECT_EQ(TextOf(in->InRateDrawn), Blanks(4) + "$1,000.50");
    EXPECT_TRUE(in->Calc->hasFocus());
    Enter(in->InRateDrawn, "1000");
    QTest::mouseClick(in->Calc, Qt::LeftButton);

    // The yearly withdrawal is twelve monthly amounts: 12 × 1,000 = 12,000.
    EXPECT_EQ(Row(in->Grid2, 1), (std::vector<std::string>{"1", "9,491.53", "12,000.00", "97,491.53"}));
    EXPECT_EQ(Row(in->Grid2, 16), (std::vector<std::string>{"16", "1,473.01", "12,000.00", "9,558.44"}));
    // Year 17 draws only the 9,975.65 left and ends at .00, so the table stops at 17 years with
    // the totals on row 19.
    EXPECT_EQ(Row(in->Grid2, 17), (std::vector<std::string>{"17", "417.21", "9,975.65", ".00"}));
    EXPECT_EQ(Row(in->Grid2, 19),
              (std::vector<std::string>{"Total:", "$101,975.65", "$201,975.65", "$0.00"}));
    // 17 + 4 = 21 rows fit in the 25 the grid keeps, so it stays at 25.
    EXPECT_EQ(in->Grid2->Rows(), 25);
    EXPECT_EQ(s.ResultRows, 17);
    EXPECT_EQ(s.IncomeYearsText, " 17");
    EXPECT_EQ(s.ChartKind, kChartIncomeFixed);
    EXPECT_EQ(s.ChartTitle, "Retirement value at start of each Year");

    // Back to Percentage: the capital stays, the other presets return, the results go.
    QTest::mouseClick(in->Option1, Qt::LeftButton);
    EXPECT_EQ(s.AppMode, 0);
    // The capital entered is kept; only the mode's own presets for the amount drawn and the years
    // return.
    EXPECT_EQ(TextOf(in->InInvest), Blanks(2) + "$100,000.00");
    EXPECT_EQ(TextOf(in->InRateDrawn), Blanks(10) + "8.00%");
    EXPECT_EQ(TextOf(in->InTerm), Blanks(15) + "20");
    EXPECT_FALSE(in->InTerm->isHidden());
    EXPECT_EQ(in->InTerm->count(), 5);
    EXPECT_TRUE(BodyEmpty(in->Grid2));
    EXPECT_EQ(s.ResultRows, 0);
    in->InRateDrawn->setFocus(Qt::MouseFocusReason);
    // Back in Percentage mode, Return in the amount drawn moves on to the years field, not to
    // Calculate.
    QTest::keyClick(in->InRateDrawn, Qt::Key_Return);
    EXPECT_TRUE(in->InTerm->hasFocus());
}

TEST_F(IncomeWindowTest, RefusalsLeaveAnEmptyGrid) {
    struct Case {
        bool fixed;
        const char* capital;
        const char* drawn;
        const char* years;
        Message expected;
    };
    // The refusals: 51 years is past the 50-year limit; 100% drawn each year; 9,000 a month, which
    // is 108,000 a year against 100,000 of capital; and a zero capital, which gets the general
    // "Wrong entry" with the title Help.
    const Case cases[] = {
        {false, "100000", "5", "51", {"Wrong entry, 50 Years limit.", "Retirement Income Calculation"}},
        {false,
         "100000",
         "100",
         "10",
         {"Cannot withdraw Annually more than you have in Savings.", "Retirement Income Calculation"}},
        {true,
         "100000",
         "9000",
         nullptr,
         {"Cannot withdraw Annually more than you have in Savings.", "Retirement Income Calculation"}},
        {true, "0", "0", nullptr, {"Wrong entry, try again", "Help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.text + (c.fixed ? " fixed" : " percentage"));
        Income* in = OpenIncome();
        if (c.fixed) QTest::mouseClick(in->Option2, Qt::LeftButton);
        QTest::mouseClick(in->Calc, Qt::LeftButton);  // a good table first, to see it go
        ASSERT_GT(s.ResultRows, 0);
        Enter(in->InInvest, c.capital);
        Enter(in->InRateDrawn, c.drawn);
        if (c.years) Enter(in->InTerm, c.years);
        messages.clear();
        QTest::mouseClick(in->Calc, Qt::LeftButton);
        // A refused calculation raises exactly one message and leaves no results behind.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.expected);
        EXPECT_TRUE(BodyEmpty(in->Grid2));
        EXPECT_EQ(s.ResultRows, 0);
        // Exiting makes the next case open a fresh window with its presets.
        QTest::mouseClick(in->ExitButton, Qt::LeftButton);
    }
}

TEST_F(IncomeWindowTest, FiftyYearsAreAcceptedAndWidenTheGrid) {
    Income* in = OpenIncome();
    Enter(in->InTerm, "50");
    QTest::mouseClick(in->Calc, Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(s.ResultRows, 50);
    // Fifty years need 50 + 4 = 54 rows, with the totals on row 52.
    EXPECT_EQ(in->Grid2->Rows(), 54);
    EXPECT_EQ(in->Grid2->Text(52, 0), "Total:");
}

TEST_F(IncomeWindowTest, ZeroYearsShowOnlyTheTotalsAndRefuseChartAndReport) {
    Income* in = OpenIncome();
    Enter(in->InTerm, "0");
    // Zero years is shown as blanks only: 17 of them, the width of that field.
    EXPECT_EQ(TextOf(in->InTerm), Blanks(17));
    QTest::mouseClick(in->Calc, Qt::LeftButton);
    EXPECT_EQ(Row(in->Grid2, 1), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(in->Grid2->Text(2, 0), "Total:");
    // With zero years there are no result rows. The chart and the report both refuse, and the
    // window stays current.
    EXPECT_EQ(s.ResultRows, 0);
    QTest::mouseClick(in->Graphs, Qt::LeftButton);
    QTest::mouseClick(in->Ptr, Qt::LeftButton);
    EXPECT_EQ(messages, (std::vector<Message>{{"No Data to work with. Calculate.", "Advisory"},
                                              {"No data to print. Calculate.", "Help"}}));
    EXPECT_EQ(w.Current(), in);
}

TEST_F(IncomeWindowTest, GraphAndPrinterWorkOnACalculatedTable) {
    Income* in = OpenIncome();
    QTest::mouseClick(in->Calc, Qt::LeftButton);
    ASSERT_EQ(s.ResultRows, 20);

    // This answer goes to the printer's Yes/No question. Declined comes first, then Printed on the
    // second click.
    yesNo = Answer::No;
    QTest::mouseClick(in->Ptr, Qt::LeftButton);
    EXPECT_EQ(statuses.back(), ReportStatus::Declined);
    yesNo = Answer::Yes;
    QTest::mouseClick(in->Ptr, Qt::LeftButton);
    EXPECT_EQ(statuses.back(), ReportStatus::Printed);
    ASSERT_TRUE(printed);
    EXPECT_NE(printed->PlainText().find("Retirement Income Calculation"), std::string::npos);
    EXPECT_NE(printed->PlainText().find("$500,000.00"), std::string::npos);

    QTest::mouseClick(in->Graphs, Qt::LeftButton);
    // The chart window becomes current, while the Income window stays loaded but hidden.
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Chart));
    EXPECT_EQ(w.Loaded(WindowId::Income), in);  // hidden, not unloaded
    EXPECT_EQ(s.ChartKind, kChartIncomePercent);
}

TEST_F(IncomeWindowTest, HelpReplacesTheGridAndFollowsTheChoice) {
    Income* in = OpenIncome();
    QTest::mouseClick(in->Calc, Qt::LeftButton);
    QTest::mouseClick(in->Help2, Qt::LeftButton);
    EXPECT_EQ(in->Help2->text(), "Close &Help");
    EXPECT_FALSE(in->Ptr->isEnabled());
    EXPECT_FALSE(in->Graphs->isEnabled());
    // While help shows, it takes the grid's place, and printing and charting are disabled.
    EXPECT_TRUE(in->Grid2->isHidden());
    EXPECT_FALSE(in->TxtBox->isHidden());
    EXPECT_TRUE(in->TxtBox->hasFocus());
    EXPECT_EQ(in->TxtBox->toPlainText(), Help(false));
    EXPECT_EQ(s.HelpShown, 1);

    // Typing while the help shows leaves it open.
    in->InRate->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(in->InRate, Qt::Key_7);
    EXPECT_EQ(in->Help2->text(), "Close &Help");

    QTest::mouseClick(in->Option2, Qt::LeftButton);
    // Switching modes while help is open swaps in that mode's help text.
    EXPECT_EQ(in->TxtBox->toPlainText(), Help(true));
    EXPECT_EQ(in->Help2->text(), "Close &Help");
    EXPECT_EQ(s.AppMode, 2);
    QTest::mouseClick(in->Option1, Qt::LeftButton);
    EXPECT_EQ(in->TxtBox->toPlainText(), Help(false));

    QTest::mouseClick(in->Help2, Qt::LeftButton);
    EXPECT_EQ(in->Help2->text(), "&Help");
    EXPECT_TRUE(in->Ptr->isEnabled());
    EXPECT_FALSE(in->Grid2->isHidden());
    EXPECT_TRUE(in->TxtBox->isHidden());
    // The results do not come back when help closes; typing the 7 and switching modes cleared
    // them. So the print below is refused.
    EXPECT_TRUE(BodyEmpty(in->Grid2));
    EXPECT_EQ(s.HelpShown, 0);
    QTest::mouseClick(in->Ptr, Qt::LeftButton);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No data to print. Calculate."}));
}

TEST_F(IncomeWindowTest, HelpBoxEnterGoesToTheCapital) {
    Income* in = OpenIncome();
    QTest::mouseClick(in->Help2, Qt::LeftButton);
    // Return in the help box sends focus back to the capital field.
    QTest::keyClick(in->TxtBox, Qt::Key_Return);
    EXPECT_TRUE(in->InInvest->hasFocus());
}

TEST_F(IncomeWindowTest, DeleteClearsTheGridAndLeavesTheRestOfTheText) {
    struct Case {
        int deletes;
        QString shown;
    };
    // "  $500,000.00" edited in place reads as it is shown, symbol and grouping included.
    const Case cases[] = {{1, "  $500,000.00"}, {3, "  $500,000.00"}, {4, Blanks(9) + "$.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deletes);
        Income* in = OpenIncome();
        QTest::mouseClick(in->Calc, Qt::LeftButton);
        in->InInvest->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(in->InInvest, Qt::Key_Home);
        for (int i = 0; i < c.deletes; ++i) QTest::keyClick(in->InInvest, Qt::Key_Delete);
        EXPECT_TRUE(BodyEmpty(in->Grid2));
        EXPECT_EQ(s.ResultRows, 0);
        // Until Return is pressed, the field holds the original text minus its first n characters.
        EXPECT_EQ(TextOf(in->InInvest), QStringLiteral("  $500,000.00").mid(c.deletes));
        QTest::keyClick(in->InInvest, Qt::Key_Return);
        EXPECT_EQ(TextOf(in->InInvest), c.shown);
        QTest::mouseClick(in->ExitButton, Qt::LeftButton);
    }
}

TEST_F(IncomeWindowTest, ListChoiceClearsTheResultsAndCommitsOnLeaving) {
    Income* in = OpenIncome();
    QTest::mouseClick(in->Calc, Qt::LeftButton);
    in->InRate->setFocus(Qt::MouseFocusReason);
    in->InRate->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice from the list would.
    emit in->InRate->activated(1);
    EXPECT_TRUE(BodyEmpty(in->Grid2));
    EXPECT_EQ(s.ResultRows, 0);
    QTest::keyClick(in->InRate, Qt::Key_Return);
    // Leaving with Return commits the "12.5 " item as 12.50% and stores 12.5 at index 2.
    EXPECT_EQ(TextOf(in->InRate), Blanks(9) + "12.50%");
    EXPECT_EQ(s.InputValues[2], Currency::FromDouble(12.5));
}

TEST_F(IncomeWindowTest, ExitThenReopenShowsThePresets) {
    Income* in = OpenIncome();
    QTest::mouseClick(in->Option2, Qt::LeftButton);
    QTest::mouseClick(in->Calc, Qt::LeftButton);
    QTest::mouseClick(in->ExitButton, Qt::LeftButton);
    // Exit unloads the window and returns to the main menu. It resets the mode, the results and
    // the chart kind, and sets the last input value to −1.
    EXPECT_EQ(w.Loaded(WindowId::Income), nullptr);
    auto* menu = qobject_cast<MenuMain*>(w.Current());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(s.AppMode, 0);
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(s.ChartKind, 0);
    EXPECT_EQ(s.InputValues.Last(), -1);

    QTest::mouseClick(menu->Retirement, Qt::LeftButton);
    QApplication::processEvents();  // the old window is deleted later
    auto* again = qobject_cast<Income*>(w.Current());
    ASSERT_NE(again, nullptr);
    // The reopened window starts from the Percentage presets again, not from the fixed mode it was
    // left in.
    EXPECT_TRUE(again->Option1->isChecked());
    EXPECT_EQ(TextOf(again->InInvest), Blanks(2) + "$500,000.00");
    EXPECT_EQ(TextOf(again->InTerm), Blanks(15) + "20");
    EXPECT_TRUE(BodyEmpty(again->Grid2));
    EXPECT_EQ(s.ResultRows, 0);
}

}  // namespace
}  // namespace qv::test
