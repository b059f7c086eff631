/*
 * Tests for the 401(k) growth window: each one drives the window with Qt mouse and key events,
 * then checks the field texts, the result grid, the shared state in s, the captured messages and
 * the printed text. The fixture opens a fresh window per test and swaps in a text printer hook, so
 * Prt fills printed instead of going to the system printer. Tests that loop over cases click
 * Exitbut1 at the end of each pass so the next OpenPlan starts from the presets. The plan-rules
 * test sets up the modal dialog's handler with WhenModal before clicking the button that opens the
 * dialog.
 */
#include "gui/retirement/plank_window.h"

#include <QFileInfo>
#include <QTest>

#include "core/retirement/retirement_description.h"
#include "core/retirement/retirement_help.h"
#include "gui/app/menu_hooks.h"
#include "gui/retirement/plan_rules_dialog.h"
#include "support/calc_window_fixture.h"

namespace qv::test {
namespace {

class PlanKWindowTest : public CalcWindowTest {
protected:
    // Replacing printer before any click matters: the system-printer test below calls Open
    // directly to keep the default printer and see where its PDF went.
    PlanK* OpenPlan() {
        PlanK* plan = Open<PlanK>(WindowId::Plan401k);
        plan->printer = TextPrinterHook();
        return plan;
    }
};

TEST_F(PlanKWindowTest, LoadShowsThePresetsAndTheCaption) {
    PlanK* k = OpenPlan();
    EXPECT_EQ(w.TopLevel()->windowTitle(), "401(k) Investment Growth Calculations");
    // Percent and year fields pad to 15 characters and currency fields to 13, e.g. "5.00%" has 5
    // characters plus 10 blanks, and "$10,000.00" has 10 plus 3.
    const std::pair<QLineEdit*, QString> shown[] = {
        {k->InCurrBal, Blanks(3) + "$10,000.00"}, {k->InCurrSal, Blanks(3) + "$50,000.00"},
        {k->InCntrbRate, Blanks(10) + "5.00%"},   {k->InCompRate, Blanks(10) + "4.00%"},
        {k->InAnnSalRaise, Blanks(10) + "4.00%"}, {k->InRetnRate, Blanks(9) + "10.00%"},
        {k->InInflRate, Blanks(11) + ".00%"},     {k->InNumYears, Blanks(13) + "25"},
    };
    for (const auto& [field, text] : shown)
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
    // InputValues counts the fields from 1 in screen order, so index 8 is the year count and index
    // 1 (used below) is the current balance.
    EXPECT_EQ(s.InputValues[8], Currency::Units(25));
    EXPECT_EQ(s.EntryFlag, 0);
    // Before any calculation the grid already has one row per preset year and five columns.
    EXPECT_EQ(k->Grid7->Rows(), 25);
    EXPECT_EQ(k->Grid7->Cols(), 5);
    EXPECT_EQ(k->Grid7->Text(0, 4), "      Current        Value");
    EXPECT_EQ(k->InCurrSal->accessibleName(), "Your current annual salary.");
}

// Worked numbers for year 1: 5% employee plus 4% company on 50,000 gives 4,500, and growth is 10%
// of 10,000 + 4,500, so 1,450. Year 2: the salary rises 4% to 52,000, 9% of that is 4,680, and 10%
// of 15,950 + 4,680 is 2,063.
TEST_F(PlanKWindowTest, PresetsGiveTheOpeningBalanceRowAndTheYears) {
    PlanK* k = OpenPlan();
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    EXPECT_EQ(Row(k->Grid7, 1), (std::vector<std::string>{"", "", "", "", "10,000.00"}));
    EXPECT_EQ(Row(k->Grid7, 2),
              (std::vector<std::string>{"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}));
    EXPECT_EQ(Row(k->Grid7, 3),
              (std::vector<std::string>{"2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"}));
    EXPECT_EQ(Row(k->Grid7, 4),
              (std::vector<std::string>{"3", "54,080.00", "4,867.20", "2,756.02", "30,316.22"}));
    EXPECT_EQ(Row(k->Grid7, 26),
              (std::vector<std::string>{"25", "128,165.21", "11,534.87", "71,116.26", "782,278.81"}));
    EXPECT_EQ(Row(k->Grid7, 27), (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_EQ(Row(k->Grid7, 28),
              (std::vector<std::string>{"Total:", "", "$197,406.58", "$584,872.23", "$782,278.81"}));
    // After Calc the grid grows from 25 to 30 rows: header, opening-balance row, 25 years, a blank
    // row, the totals row and one more.
    EXPECT_EQ(k->Grid7->Rows(), 30);
    EXPECT_EQ(s.ResultRows, 25);
    EXPECT_EQ(s.ChartTitle, "Investment value at end of each Year");
    EXPECT_TRUE(messages.empty());
}

// With 3% inflation the year-end value is scaled by 0.97: 15,950 × 0.97 = 15,471.50. Year 2 growth
// is then 10% of 15,471.50 + 4,680 = 2,015.15, and (20,151.50 + 2,015.15) × 0.97 = 21,501.65.
TEST_F(PlanKWindowTest, InflationReducesTheValueCarriedOn) {
    PlanK* k = OpenPlan();
    Enter(k->InInflRate, "3");
    EXPECT_EQ(k->InInflRate->text(), Blanks(10) + "3.00%");
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    EXPECT_EQ(k->Grid7->Text(2, 4), "15,471.50");
    EXPECT_EQ(k->Grid7->Text(3, 3), "2,015.15");
    EXPECT_EQ(k->Grid7->Text(3, 4), "21,501.65");

    // The text hook from OpenPlan captures the report, including the inflation input's caption and
    // its shown value.
    QTest::mouseClick(k->Prt, Qt::LeftButton);
    ASSERT_TRUE(printed);
    const std::string text = printed->PlainText();
    EXPECT_NE(text.find("Investment Growth - 401K Plan"), std::string::npos);
    EXPECT_NE(text.find("Estimated rate of annual inflation"), std::string::npos);
    EXPECT_NE(text.find("3.00%"), std::string::npos);
}

TEST_F(PlanKWindowTest, SystemPrinterTellsWhereThePdfWent) {
    // Tests send the system printer's output to a PDF in their own documents folder.
    PlanK* k = Open<PlanK>(WindowId::Plan401k);
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    QTest::mouseClick(k->Prt, Qt::LeftButton);
    // The first message asks to continue with the printout; the second must start with the prefix
    // and name a file that exists.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Continue with Printout.");
    const std::string prefix = "The report was saved as ";
    ASSERT_EQ(messages[1].text.rfind(prefix, 0), 0u) << messages[1].text;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(messages[1].text.substr(prefix.size()))));
}

// Delete in a field empties both the field and the grid body and resets ResultRows. Return then
// shows zero as "$.00" padded to 13 characters and stores an empty Currency.
TEST_F(PlanKWindowTest, DeleteEmptiesTheFieldAndTheGrid) {
    PlanK* k = OpenPlan();
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    k->InCurrBal->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(k->InCurrBal, Qt::Key_Delete);
    EXPECT_EQ(k->InCurrBal->text(), "");
    EXPECT_TRUE(BodyEmpty(k->Grid7));
    EXPECT_EQ(s.ResultRows, 0);
    QTest::keyClick(k->InCurrBal, Qt::Key_Return);
    EXPECT_EQ(k->InCurrBal->text(), Blanks(9) + "$.00");
    EXPECT_EQ(s.InputValues[1], Currency());
}

// Both 0 and 1 produce no opening-balance row, so year 1 sits in row 1. With 3 years the blank row
// is 4 and the totals row is 5.
TEST_F(PlanKWindowTest, SmallBalanceHasNoOpeningRow) {
    for (const char* balance : {"0", "1"}) {
        SCOPED_TRACE(balance);
        PlanK* k = OpenPlan();
        Enter(k->InCurrBal, balance);
        Enter(k->InNumYears, "3");
        QTest::mouseClick(k->Calc, Qt::LeftButton);
        EXPECT_EQ(k->Grid7->Text(1, 0), "1");
        EXPECT_EQ(k->Grid7->Text(3, 0), "3");
        EXPECT_EQ(Row(k->Grid7, 4), (std::vector<std::string>{"", "", "", "", ""}));
        EXPECT_EQ(k->Grid7->Text(5, 0), "Total:");  // row N + 2
        QTest::mouseClick(k->Exitbut1, Qt::LeftButton);
    }
}

// Up to 20 years the grid keeps 25 rows; above that it has years + 5 rows. At 51 the grid is still
// resized to 56, but ResultRows stays 0, the body is empty and the limit message comes up under
// the window's caption.
TEST_F(PlanKWindowTest, YearCountSizesTheGridAndHasALimit) {
    struct Case {
        const char* years;
        int rows;
        int16_t resultRows;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"20", 25, 20, {}},
        {"21", 26, 21, {}},
        {"50", 55, 50, {}},
        {"51", 56, 0, {"Wrong entry, 50 Years limit."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        PlanK* k = OpenPlan();
        messages.clear();
        Enter(k->InNumYears, c.years);
        QTest::mouseClick(k->Calc, Qt::LeftButton);
        EXPECT_EQ(k->Grid7->Rows(), c.rows);
        EXPECT_EQ(s.ResultRows, c.resultRows);
        EXPECT_EQ(MessageTexts(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(messages[0].title, "401(k) Investment Growth Calculations");
            EXPECT_TRUE(BodyEmpty(k->Grid7));
        }
        QTest::mouseClick(k->Exitbut1, Qt::LeftButton);
    }
}

// The balance preset keeps the opening row, so two counted years fill rows 2 and 3 and put the
// totals row at 5.
TEST_F(PlanKWindowTest, FractionalYearsShowRoundedButCountToEven) {
    // The field rounds halves away from zero; the count takes the even neighbour.
    PlanK* k = OpenPlan();
    Enter(k->InNumYears, "2.5");
    EXPECT_EQ(k->InNumYears->text(), Blanks(14) + "3");
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    EXPECT_EQ(k->Grid7->Text(3, 0), "2");
    EXPECT_EQ(k->Grid7->Text(5, 0), "Total:");
}

// Zero years still lays out one year row after the opening row. Because ResultRows stays 0, Graphs
// and Prt each refuse with their own message, the window stays current and no chart kind is set.
TEST_F(PlanKWindowTest, ZeroYearsShowOneYearButRefuseChartAndReport) {
    PlanK* k = OpenPlan();
    Enter(k->InNumYears, "0");
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    EXPECT_EQ(k->Grid7->Text(2, 0), "1");
    EXPECT_EQ(k->Grid7->Text(4, 0), "Total:");
    EXPECT_EQ(s.ResultRows, 0);
    QTest::mouseClick(k->Graphs, Qt::LeftButton);
    QTest::mouseClick(k->Prt, Qt::LeftButton);
    EXPECT_EQ(messages, (std::vector<Message>{{"No Data to work with. Calculate.", "Advisory"},
                                              {"No data to print. Calculate.", "Help"}}));
    EXPECT_EQ(w.Current(), k);
    EXPECT_EQ(s.ChartKind, 0);
}

// Graphs switches the current window to the chart but leaves the plan window loaded.
TEST_F(PlanKWindowTest, GraphSetsItsChartKind) {
    PlanK* k = OpenPlan();
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    QTest::mouseClick(k->Graphs, Qt::LeftButton);
    EXPECT_EQ(s.ChartKind, kChart401k);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Chart));
    EXPECT_EQ(w.Loaded(WindowId::Plan401k), k);
}

// Return moves focus field by field in screen order and ends on Calc; the loop stops one short
// because Return is not sent to Calc.
TEST_F(PlanKWindowTest, EnterWalksTheFieldsToCalculate) {
    PlanK* k = OpenPlan();
    QWidget* order[] = {k->InCurrBal,  k->InCurrSal,  k->InCntrbRate, k->InCompRate, k->InAnnSalRaise,
                        k->InRetnRate, k->InInflRate, k->InNumYears,  k->Calc};
    k->InCurrBal->setFocus(Qt::MouseFocusReason);
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        ASSERT_TRUE(order[i]->hasFocus()) << i;
        QTest::keyClick(order[i], Qt::Key_Return);
    }
    EXPECT_TRUE(k->Calc->hasFocus());
}

// Opening help swaps the grid for the help text, disables Prt and Graphs, and relabels the button.
// The text box drops typed letters, and Return hands focus back to the first field.
TEST_F(PlanKWindowTest, HelpAfterACalculationLeavesAnEmptyGrid) {
    PlanK* k = OpenPlan();
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    QTest::mouseClick(k->Help1, Qt::LeftButton);
    EXPECT_EQ(k->Help1->text(), "Close &Help");
    EXPECT_EQ(k->TxtBox->toPlainText(), QString::fromStdString(PlanHelpText()).replace("\r\n", "\n"));
    EXPECT_FALSE(k->Prt->isEnabled());
    EXPECT_FALSE(k->Graphs->isEnabled());
    EXPECT_TRUE(k->Grid7->isHidden());
    QTest::keyClick(k->TxtBox, Qt::Key_A);  // dropped
    EXPECT_EQ(k->TxtBox->toPlainText().left(5), " For ");
    QTest::keyClick(k->TxtBox, Qt::Key_Return);
    EXPECT_TRUE(k->InCurrBal->hasFocus());

    // Closing help shows the grid again, but its body stays empty, so Prt asks for a calculation.
    QTest::mouseClick(k->Help1, Qt::LeftButton);
    EXPECT_EQ(k->Help1->text(), "&Help");
    EXPECT_FALSE(k->Grid7->isHidden());
    EXPECT_TRUE(BodyEmpty(k->Grid7));
    QTest::mouseClick(k->Prt, Qt::LeftButton);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No data to print. Calculate."}));
}

// Exit unloads the window and clears ResultRows and the work table. Reopening from the main menu
// shows the preset salary, not the 99000 entered before.
TEST_F(PlanKWindowTest, ExitThenReopenShowsThePresets) {
    PlanK* k = OpenPlan();
    Enter(k->InCurrSal, "99000");
    QTest::mouseClick(k->Calc, Qt::LeftButton);
    QTest::mouseClick(k->Exitbut1, Qt::LeftButton);
    EXPECT_EQ(w.Loaded(WindowId::Plan401k), nullptr);
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(s.WorkTable.LastCol(), -1);
    auto* menu = qobject_cast<MenuMain*>(w.Current());
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->Plan401, Qt::LeftButton);
    auto* again = qobject_cast<PlanK*>(w.Current());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->InCurrSal->text(), Blanks(3) + "$50,000.00");
    EXPECT_TRUE(BodyEmpty(again->Grid7));
}

TEST_F(PlanKWindowTest, PlanRulesFromTheDialogShowInTheLineTheGridAndTheNote) {
    PlanK* k = OpenPlan();
    const QRect oldGrid = k->Grid7->geometry();
    EXPECT_TRUE(k->RuleLine->isHidden());
    EXPECT_TRUE(k->LimitNote->isHidden());
    Enter(k->InCurrSal, "400000");
    Enter(k->InCntrbRate, "10");
    Enter(k->InNumYears, "3");

    // The handler runs once the dialog opens modally at the RulesBut click below. The growth box
    // offers 2.5 before any change.
    WhenModal<PlanRulesDialog>([](PlanRulesDialog* d) {
        EXPECT_EQ(d->Labels.front()->text().toStdString(),
                  QString::fromStdString(PlanDescription().InputNamed("match")->caption)
                      .simplified()
                      .toStdString());
        EXPECT_EQ(d->InGrowth->text(), "2.5");
        Choose(d->InMatch, "basic");
        Type(d->InAge, "58");
        Click(d->OkBut);
    });
    Click(k->RulesBut);
    // The accepted dialog stores its answers as text by key in s.PlanRules. The rule line and note
    // then appear, and the grid shrinks to sit between them.
    EXPECT_EQ(s.PlanRules, (PlanRuleTexts{{"match", "basic"}, {"age", "58"}, {"limit-growth", "2.5"}}));
    EXPECT_FALSE(k->RuleLine->isHidden());
    EXPECT_EQ(
        k->RuleLine->text(),
        "Plan rules: basic 100:3,50:2; IRS limits 2026 +2.50%/yr; age 58");
    // Nothing is cut off: the button's caption, the line and (below) the note fit their places.
    EXPECT_LE(k->RulesBut->fontMetrics().horizontalAdvance(k->RulesBut->text().remove('&')),
              k->RulesBut->width() - 6);
    EXPECT_LE(k->RuleLine->fontMetrics().horizontalAdvance(k->RuleLine->text()), k->RuleLine->width());
    EXPECT_LT(k->Grid7->height(), oldGrid.height());
    EXPECT_GE(k->Grid7->y(), k->RuleLine->geometry().bottom());
    EXPECT_GE(k->LimitNote->y(), k->Grid7->geometry().bottom());

    Click(k->Calc);
    // 46,900 = 32,500 (402(g) 24,500 and catch-up 8,000) + the basic match on 24,500 of 360,000.
    EXPECT_EQ(Row(k->Grid7, 2),
              (std::vector<std::string>{"1", "400,000.00", "46,900.00", "5,690.00", "62,590.00"}));
    EXPECT_EQ(Row(k->Grid7, 3),
              (std::vector<std::string>{"2", "416,000.00", "47,600.00", "11,019.00", "121,209.00"}));
    EXPECT_EQ(k->Grid7->Text(4, 2), "52,000.00");
    EXPECT_EQ(
        k->LimitNote->text(),
        "From year 1 the 360,000.00 compensation limit caps the pay that counts. From year 1 the 32,500.00 "
        "deferral limit caps the employee's part.");
    EXPECT_LE(k->LimitNote->heightForWidth(k->LimitNote->width()), k->LimitNote->height());
    EXPECT_EQ(HelpSection(WindowId::Plan401k, "", s), "planrules");
    EXPECT_EQ(HelpSection(WindowId::Plan401k, "PlanRules", s), "planrules");

    Click(k->Prt);
    ASSERT_TRUE(printed);
    const std::string text = printed->PlainText();
    EXPECT_NE(text.find("basic 100:3,50:2"), std::string::npos);
    EXPECT_NE(text.find("62,590.00  PD"), std::string::npos) << text;

    // A bad age is refused by name and the dialog stays; Escape then keeps the rules as they were.
    messages.clear();
    // Age 130 is refused with a message that names the age input's caption. The dialog stays open
    // until Escape, so the stored age and the grid figures are left as they were.
    WhenModal<PlanRulesDialog>([this](PlanRulesDialog* d) {
        EXPECT_EQ(d->InAge->text(), "58");
        TypeOver(d->InAge, "130");
        Click(d->OkBut);
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    Click(k->RulesBut);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Your age in the first year (empty for no catch-up): wants an age", 0),
              0u)
        << messages[0].text;
    EXPECT_EQ(s.PlanRules.at("age"), "58");
    EXPECT_EQ(k->Grid7->Text(2, 2), "46,900.00");

    // No rule: the old window and the old figures.
    WhenModal<PlanRulesDialog>([](PlanRulesDialog* d) {
        Choose(d->InMatch, "none");
        d->InAge->clear();
        Click(d->OkBut);
    });
    Click(k->RulesBut);
    EXPECT_TRUE(s.PlanRules.empty());
    EXPECT_TRUE(k->RuleLine->isHidden());
    EXPECT_TRUE(k->LimitNote->isHidden());
    EXPECT_EQ(k->Grid7->geometry(), oldGrid);
    EXPECT_TRUE(BodyEmpty(k->Grid7));
    Click(k->Calc);
    // Without rules, year 1 contributions are 14% of 400,000, so 56,000, and help falls back to
    // the plan401k section.
    EXPECT_EQ(k->Grid7->Text(2, 2), "56,000.00");
    EXPECT_EQ(HelpSection(WindowId::Plan401k, "", s), "plan401k");
}

}  // namespace
}  // namespace qv::test
