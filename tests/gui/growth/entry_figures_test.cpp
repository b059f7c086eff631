// Figures pasted, typed on a decimal-comma desktop and edited in place, in the planner's boxes:
// each reads as shown or is refused with a message naming the box, never another number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "core/base/figures.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/growth/growth_windows.h"
#include "support/window_test_fixture.h"

namespace qv {
namespace {

using namespace test;

class PlannerFigures : public WindowFixture {
protected:
    void RegisterWindows() override { RegisterGrowthWindows(s, w); }
    void TearDown() override {
        SetDesktopNumbers(NumberLocale{});
        WindowFixture::TearDown();
    }
    CalcInpt* Open() {
        s.AppMode = 1;
        return ShowActive<CalcInpt>(w, WindowId::Growth);
    }
    static void Paste(QWidget* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(PlannerFigures, PastedFigureIsReadAsShownOrRefusedNamingTheBox) {
    struct Case {
        const char* pasted;
        const char* value;  // nullptr: refused, the previous 1,000.00 kept
    };
    for (const Case& c :
         {Case{"1,234.56", "1234.56"}, Case{"$1,234.56", "1234.56"}, Case{"\u20ac 1.234,56", "1234.56"},
          Case{"12abc", nullptr}, Case{"1,2,3", nullptr}}) {
        SCOPED_TRACE(c.pasted);
        CalcInpt* p = Open();
        Click(p->Calc);
        ASSERT_EQ(s.ResultRows, 25);
        messages.clear();
        Paste(p->InInvest, QString::fromUtf8(c.pasted));
        // The paste replaced the shown figure and cleared the results, as typing does.
        EXPECT_EQ(p->InInvest->currentText(), QString::fromUtf8(c.pasted));
        EXPECT_EQ(s.ResultRows, 0);
        Click(p->Calc);
        if (c.value) {
            EXPECT_EQ(s.InputValues[2], Currency::Parse(c.value));
            EXPECT_EQ(p->InInvest->currentText(), Blanks(4) + "$1,234.56");
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(s.InputValues[2], Currency::Units(1000));
            EXPECT_EQ(p->InInvest->currentText(), Blanks(4) + "$1,000.00");
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text,
                      "\"" + std::string(c.pasted) +
                          "\" is not a number.\n\"Annual Amount Invested each Year\" keeps its "
                          "previous value.");
        }
        UnloadWindow(WindowId::Growth);
    }
}

TEST_F(PlannerFigures, PasteCannotBringWhatTheKeysRefuse) {
    struct Case {
        QComboBox* CalcInpt::*field;
        int slot;
        const char* pasted;
        const char* message;
    };
    const Case cases[] = {
        {&CalcInpt::InTerm, 4, "2.5",
         "\"2.5\" is not a whole number.\n\"Time in Years\" keeps its previous value."},
        {&CalcInpt::InLumpInv, 1, "-500",
         "\"-500\" is below zero.\n\"Amount of Lump Sum Invested at Start\" keeps its previous value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        CalcInpt* p = Open();
        const Currency before = s.InputValues[c.slot];
        messages.clear();
        Paste(p->*c.field, c.pasted);
        Click(p->Calc);
        EXPECT_EQ(s.InputValues[c.slot], before);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(s.ResultRows, 25);  // calculated with the figures kept
        UnloadWindow(WindowId::Growth);
    }
    // Where a minus can be typed, it can be pasted.
    CalcInpt* p = Open();
    Paste(p->InIncrRate, "-2.5%");
    Click(p->Calc);
    EXPECT_EQ(s.InputValues[6], Currency::Parse("-2.5"));
}

TEST_F(PlannerFigures, DecimalCommaDesktopTypesAndPastesItsOwnForm) {
    SetDesktopNumbers(NumberLocale{",", "."});
    CalcInpt* p = Open();
    Enter(p->InLumpInv, "1234,56");
    EXPECT_EQ(s.InputValues[1], Currency::Parse("1234.56"));
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(4) + "$1,234.56");
    Paste(p->InInvest, "1.234,56");
    Click(p->Calc);
    EXPECT_EQ(s.InputValues[2], Currency::Parse("1234.56"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlannerFigures, EditedShownFigureReadsAsShown) {
    s.CurrencySymbol = "\u20ac";
    CalcInpt* p = Open();
    ASSERT_EQ(p->InInvest->currentText(), Blanks(4) + "\u20ac1,000.00");
    p->InInvest->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(p->InInvest, Qt::Key_End);
    for (int i = 0; i < 6; ++i) QTest::keyClick(p->InInvest, Qt::Key_Left);
    QTest::keyClick(p->InInvest, Qt::Key_Delete);
    QTest::keyClicks(p->InInvest, "5");
    EXPECT_EQ(p->InInvest->currentText(), Blanks(4) + "\u20ac1,500.00");
    Click(p->Calc);
    EXPECT_EQ(s.InputValues[2], Currency::Units(1500));
    EXPECT_EQ(p->Grid1->RowTexts(1).value(1), "1,500.00");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace qv
