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

// TearDown restores the default desktop number form, so a decimal-comma case cannot carry over
// into later tests.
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
    // Pastes through the real clipboard with Ctrl+V after focusing the field, so the text takes
    // the same path a user's paste would.
    static void Paste(QWidget* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
};

// Each case starts from calculated results so the test can see the paste clear them. A
// comma-grouped figure, one with a leading "$", and "€ 1.234,56" with point grouping and comma
// decimals all read as 1234.56 and are reshown in "$" form. "12abc" and "1,2,3" are refused:
// 1,000.00 stays and one message quotes the text and names the box.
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

// The years must be whole and the lump sum must not be negative. Calculate still runs after a
// refused paste, using the figures kept, which gives the 25 result rows.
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
        // Holds the preset in the slot, so the test can show that the refusal left it unchanged.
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
    // The increase rate takes a minus sign and a trailing "%", so this reads as −2.5.
    Paste(p->InIncrRate, "-2.5%");
    Click(p->Calc);
    EXPECT_EQ(s.InputValues[6], Currency::Parse("-2.5"));
}

// With comma decimals and point grouping set, typing "1234,56" and pasting "1.234,56" both read as
// 1234.56. The shown figure still uses the point-decimal "$" form.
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

// What a box ends up holding after a text is typed, then Tab; or after it is pasted, then Tab.
struct Outcome {
    Currency stored;
    QString shown;
    std::vector<std::string> messages;
    // The defaulted equality compares stored, shown and messages member by member.
    friend bool operator==(const Outcome&, const Outcome&) = default;
    // gtest calls PrintTo to show an Outcome when EXPECT_EQ(typed, pasted) fails.
    friend void PrintTo(const Outcome& o, std::ostream* os) {
        *os << o.stored.ToString() << " '" << o.shown.toStdString() << "'";
        for (const auto& m : o.messages) *os << " [" << m << "]";
    }
};

// A text typed key by key and the same text pasted give the same figure, or the same refusal
// naming the box, on a desktop with a decimal point.
TEST_F(PlannerFigures, TypedAndPastedTextReadAlike) {
    struct Case {
        QComboBox* CalcInpt::*field;
        int slot;
        const char* text;
        const char* value;  // nullptr: refused, the previous value kept
    };
    // On a point-decimal desktop, a single comma followed by two digits ("1234,56", "7,5") still
    // reads as a decimal. "1,234" reads as 1234 and "1e3" as 1000. Repeated separators, and any
    // fraction in the years box, are refused.
    const Case cases[] = {
        {&CalcInpt::InLumpInv, 1, "1234,56", "1234.56"},  {&CalcInpt::InLumpInv, 1, "1,234.56", "1234.56"},
        {&CalcInpt::InLumpInv, 1, "1.234,56", "1234.56"}, {&CalcInpt::InLumpInv, 1, "1,234", "1234"},
        {&CalcInpt::InLumpInv, 1, "1e3", "1000"},         {&CalcInpt::InLumpInv, 1, "1,2,3", nullptr},
        {&CalcInpt::InLumpInv, 1, "1.2.3", nullptr},      {&CalcInpt::InRate, 3, "7,5", "7.5"},
        {&CalcInpt::InTerm, 4, "12,5", nullptr},          {&CalcInpt::InTerm, 4, "2.5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Outcome typed, pasted;
        // Each case runs twice on fresh windows, typing and then pasting, and the two Outcomes are
        // compared as wholes.
        for (const bool paste : {false, true}) {
            CalcInpt* p = Open();
            QWidget* field = p->*c.field;
            const Currency before = s.InputValues[c.slot];
            messages.clear();
            if (paste) {
                Paste(field, c.text);
            } else {
                field->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(field, c.text);
            }
            // Tab moves the focus out of the box, and that commits it.
            QTest::keyClick(field, Qt::Key_Tab);
            Outcome& o = paste ? pasted : typed;
            o = {s.InputValues[c.slot], TextOf(field), MessageTexts()};
            if (c.value) {
                EXPECT_EQ(o.stored, Currency::Parse(c.value)) << (paste ? "pasted" : "typed");
                EXPECT_TRUE(o.messages.empty());
            } else {
                EXPECT_EQ(o.stored, before) << (paste ? "pasted" : "typed");
                ASSERT_EQ(o.messages.size(), 1u);
                EXPECT_TRUE(o.messages[0].ends_with("\" keeps its previous value.")) << o.messages[0];
            }
            UnloadWindow(WindowId::Growth);
        }
        EXPECT_EQ(typed, pasted);
    }
}

// Ctrl+Z in a box being typed in takes it back to the figure it holds; leaving it keeps that.
TEST_F(PlannerFigures, UndoGivesTheBoxItsFigureBack) {
    CalcInpt* p = Open();
    Enter(p->InLumpInv, "4321");
    ASSERT_EQ(s.InputValues[1], Currency::Units(4321));
    p->InLumpInv->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p->InLumpInv, "999");
    EXPECT_EQ(p->InLumpInv->currentText(), "999");
    // Ctrl+Z brings back the formatted figure the box holds, not the text before the last key.
    QTest::keyClick(p->InLumpInv, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(4) + "$4,321.00");
    QTest::keyClick(p->InLumpInv, Qt::Key_Tab);
    EXPECT_EQ(s.InputValues[1], Currency::Units(4321));
    EXPECT_EQ(p->InLumpInv->currentText(), Blanks(4) + "$4,321.00");
    // Typing again after the undo starts a fresh entry.
    p->InLumpInv->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p->InLumpInv, "12");
    QTest::keyClick(p->InLumpInv, Qt::Key_Tab);
    EXPECT_EQ(s.InputValues[1], Currency::Units(12));
    EXPECT_TRUE(messages.empty());
}

// With "€" as the symbol, End followed by six Left presses puts the cursor just after the comma.
// Delete removes the first "0" of "000.00" and "5" takes its place, giving "€1,500.00", which
// Calculate reads as 1500.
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
