// "S&olve for…" in the planner, the retirement income and the 401(k) windows: the dialog finds
// the input, its box takes the answer, the grid shows the table at it and one line tells it.
#include "gui/solve/solve_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <map>

#include "core/calculators/registry.h"
#include "core/growth/growth_sheet.h"
#include "core/retirement/income_sheet.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/retirement/income_window.h"
#include "gui/retirement/plan_rules_dialog.h"
#include "gui/retirement/plank_window.h"
#include "support/calc_window_fixture.h"

namespace qv::test {
namespace {

class SolveDialogTest : public CalcWindowTest {
protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        InstallSolveDialog();
    }
    void TearDown() override {
        CalcWindowTest::TearDown();
        SetSolveDialog(nullptr);
    }
    // In the dialog: the input of that place in its list, the target typed over the offer.
    void SolveInDialog(int input, const QString& target, QString* offered = nullptr) {
        WhenModal<SolveForDialog>([=](SolveForDialog* d) {
            if (offered) *offered = d->Target->text();
            d->Input->setCurrentIndex(input);
            d->Target->setText(target);
            QTest::mouseClick(d->SolveButton, Qt::LeftButton);
        });
    }
    // The planner with its boxes typed: lump sum, annual amount, increase, rate, years, inflation.
    CalcInpt* Planner(std::vector<const char*> typed) {
        s.AppMode = kGrowthPlanning;
        CalcInpt* p = Open<CalcInpt>(WindowId::Growth);
        QComboBox* boxes[] = {p->InLumpInv, p->InInvest, p->InIncrRate,
                              p->InRate,    p->InTerm,   p->inInflatRate};
        for (size_t i = 0; i < typed.size(); ++i) Enter(boxes[i], typed[i]);
        return p;
    }
};

TEST_F(SolveDialogTest, PlannerFindsTheAnnualAmountAndShowsTheTableAtIt) {
    CalcInpt* p = Planner({"0", "1000", "0", "7", "25"});
    QString offered;
    SolveInDialog(1, "1000000", &offered);
    Click(p->SolveFor);

    // The offer is the final value of the inputs as they were: 1,000 a year for 25 years at 7 %.
    EXPECT_EQ(offered, "67,676.47");
    EXPECT_EQ(s.InputValues[SlotIndex(GrowthInput::Annual)], Currency::Parse("14776.19"));
    EXPECT_EQ(TextOf(p->InInvest).trimmed(), "$14,776.19");
    EXPECT_EQ(Row(p->Grid1, 1), (std::vector<std::string>{"1", "14,776.19", "1,034.33", "15,810.52"}));
    EXPECT_EQ(Row(p->Grid1, 25), (std::vector<std::string>{"25", "14,776.19", "65,420.59", "1,000,000.38"}));
    EXPECT_EQ(Row(p->Grid1, 27),
              (std::vector<std::string>{"Total:", "$369,404.75", "$630,595.63", "$1,000,000.38"}));
    EXPECT_EQ(s.ResultRows, 25);
    EXPECT_EQ(
        MessageTexts(),
        (std::vector<std::string>{"Invest 14,776.19 a year to reach 1,000,000.00 in 25 years at 7.00 %."}));
}

// With inflation set the grid shows today's money, but the target the dialog takes first is the
// nominal value (the plan before any inflation adjustment), as --target is, and its choice says so.
TEST_F(SolveDialogTest, PlannerTargetIsNominalFirstAndTheChoiceSaysSo) {
    CalcInpt* p = Planner({"10000", "4000", "3", "7", "25", "2"});
    QString offered, choice;
    WhenModal<SolveForDialog>([&](SolveForDialog* d) {
        offered = d->Target->text();
        choice = d->Result->currentText();
        d->Input->setCurrentIndex(1);
        d->Target->setText("500150.64");
        QTest::mouseClick(d->SolveButton, Qt::LeftButton);
    });
    Click(p->SolveFor);

    EXPECT_EQ(choice, "Final value, nominal (before inflation)");
    EXPECT_EQ(offered, "410,975.38");
    EXPECT_EQ(s.InputValues[SlotIndex(GrowthInput::Annual)], Currency::Units(5000));
    // The grid shows the plan in today's money.
    EXPECT_EQ(Row(p->Grid1, 27).back(), "$365,792.01");
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{
                  "Invest 5,000.00 a year to reach 500,150.64 nominal in 25 years at 7.00 %."}));
}

// The window's plan rules are the solve's: under the IRS limits the deferral limit caps the
// final value, and the dialog says so.
TEST_F(SolveDialogTest, PlanRulesCapTheTargetAndTheDialogNamesTheLimit) {
    PlanK* k = Open<PlanK>(WindowId::Plan401k);
    Enter(k->InCurrBal, "10000");
    Enter(k->InCurrSal, "200000");
    Enter(k->InCompRate, "3");
    Enter(k->InAnnSalRaise, "3");
    Enter(k->InRetnRate, "7");
    Enter(k->InNumYears, "20");
    WhenModal<PlanRulesDialog>([](PlanRulesDialog* d) {
        Choose(d->InLimits, "2026");
        Click(d->OkBut);
    });
    Click(k->RulesBut);
    QString note;
    WhenModal<SolveForDialog>([&note](SolveForDialog* d) {
        d->Input->setCurrentIndex(0);  // the contribution rate
        d->Target->setText("3000000");
        QTest::mouseClick(d->SolveButton, Qt::LeftButton);
        note = d->Note->text();
        QTest::mouseClick(d->Cancel, Qt::LeftButton);
    });
    Click(k->SolveFor);
    EXPECT_TRUE(note.contains("at 100.00 % the final value is 1,659,805.21.")) << note.toStdString();
    EXPECT_TRUE(note.contains("deferral limit")) << note.toStdString();
}

TEST_F(SolveDialogTest, IncomeFindsTheLargestMonthlyAmountForThirtyYears) {
    Income* in = Open<Income>(WindowId::Income);
    Click(in->Option2);
    Enter(in->InInvest, "1000000");
    Enter(in->InRate, "5");
    QString offered;
    SolveInDialog(0, "30", &offered);
    Click(in->SolveFor);

    // 1,000 a month from a million at 5 % lasts all 50 years the table shows.
    EXPECT_EQ(offered, "50");
    EXPECT_EQ(s.InputValues[SlotIndex(IncomeInput::Withdrawal)], Currency::Parse("5319.40"));
    EXPECT_EQ(TextOf(in->InRateDrawn).trimmed(), "$5,319.40");
    EXPECT_EQ(Row(in->Grid2, 29), (std::vector<std::string>{"29", "4,648.70", "63,832.80", "62,187.35"}));
    EXPECT_EQ(Row(in->Grid2, 30), (std::vector<std::string>{"30", "1,648.46", "63,835.81", ".00"}));
    EXPECT_EQ(s.ResultRows, 30);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{
                  "Withdraw 5,319.40 a month for 30 full years from 1,000,000.00 at 5.00 %."}));
}

TEST_F(SolveDialogTest, EscapeChangesNothing) {
    s.AppMode = kGrowthPlanning;
    CalcInpt* p = Open<CalcInpt>(WindowId::Growth);
    Click(p->Calc);
    const std::vector<std::string> lastRow = Row(p->Grid1, 25);
    const QString annual = TextOf(p->InInvest);
    WhenModal<SolveForDialog>([](SolveForDialog* d) {
        d->Target->setText("5000000");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    Click(p->SolveFor);
    EXPECT_EQ(TextOf(p->InInvest), annual);
    EXPECT_EQ(s.InputValues[SlotIndex(GrowthInput::Annual)], Currency::Units(1000));
    EXPECT_EQ(Row(p->Grid1, 25), lastRow);
    EXPECT_TRUE(messages.empty());
}

// No answer: the dialog says why and stays open with the inputs untouched.
TEST_F(SolveDialogTest, UnreachableTargetIsToldInTheDialog) {
    PlanK* k = Open<PlanK>(WindowId::Plan401k);
    QString note;
    WhenModal<SolveForDialog>([&note](SolveForDialog* d) {
        d->Input->setCurrentIndex(1);  // the term
        d->Target->setText("900000000");
        QTest::mouseClick(d->SolveButton, Qt::LeftButton);
        note = d->Note->text();
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->Cancel, Qt::LeftButton);
    });
    Click(k->SolveFor);
    EXPECT_EQ(note.toStdString(),
              "No term from 1 year to 50 years reaches 900,000,000.00: at 50 years the final value is "
              "10,272,352.86.");
    EXPECT_EQ(s.InputValues[8], Currency::Units(25));
    EXPECT_TRUE(messages.empty());
}

// Every access key of a window belongs to one control only.
TEST_F(SolveDialogTest, AccessKeysDoNotClash) {
    const auto keysOf = [](QWidget* window) {
        std::map<QChar, int> keys;
        const auto add = [&keys](const QString& text) {
            for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size(); i = text.indexOf('&', i + 2))
                if (text[i + 1] != '&') ++keys[text[i + 1].toLower()];
        };
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) add(b->text());
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy()) add(l->text());
        return keys;
    };
    s.AppMode = kGrowthPlanning;
    QWidget* windows[] = {Open<CalcInpt>(WindowId::Growth), Open<Income>(WindowId::Income),
                          Open<PlanK>(WindowId::Plan401k)};
    for (QWidget* window : windows) {
        const auto keys = keysOf(window);
        EXPECT_EQ(keys.count('o'), 1u) << window->objectName().toStdString();
        for (const auto& [key, count] : keys)
            EXPECT_EQ(count, 1) << window->objectName().toStdString() << " &" << key.toLatin1();
    }
    SolveForDialog dialog(SolveGoalsOf(*FindCalculator("growth")), s);
    for (const auto& [key, count] : keysOf(&dialog)) EXPECT_EQ(count, 1) << "&" << key.toLatin1();
}

}  // namespace
}  // namespace qv::test
