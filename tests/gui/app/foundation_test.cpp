// The entry-field protocol on a small window built here, and the main menu of the real program.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "core/base/settings.h"
#include "gui/app/menu_window.h"
#include "gui/app/program.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/controls.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

// A window with one field of each kind, a grid and a button.
struct TestWindow {
    // Shared state the fields read and write: CurrencySymbol goes into formatted amounts, each
    // field commits into InputValues at its slot, EntryFlag is 1 while an entry is in progress,
    // and ResultRows is what the button's handler sets.
    AppState s;
    QWidget w;
    QComboBox* money;
    QComboBox* rate;
    QLineEdit* years;
    QPushButton* calc;
    Grid* grid;
    EntryFields* fields;
    // Counts calls of the clear callback. The Tab test expects 0, because moving the focus without
    // typing starts no entry.
    int clears = 0;

    // Builds the controls and registers them with EntryFields in the order money, rate, years.
    // Each one names the control Enter moves to, and the last names the button. The window is
    // shown last so the focus and key tests have an active window.
    TestWindow() {
        s.CurrencySymbol = "$";
        s.InputValues.Redim(3);
        w.resize(400, 300);
        money = MakeCombo(&w, "InLumpInv", {0, 0, 1700, 315}, {"10000", "15000"});
        rate = MakeCombo(&w, "InRate", {0, 400, 1700, 315}, {"10", "12.5"});
        years = MakeTextBox(&w, "InTerm", {0, 800, 1700, 315});
        calc = MakeButton(&w, "Calc", "&Calculate", {0, 1200, 1445, 325});
        grid = new Grid(&w);
        grid->setGeometry(150, 0, 200, 200);
        grid->SetCols(2);
        grid->SetRows(3);
        grid->SetText(1, 1, "result");
        // EntryFields runs this callback when an entry starts, as the first key in
        // FirstKeyReplacesAndLeavingCommits and the list choice in RefusedKeysBackspaceAndLists
        // show. It empties the result grid and sets EntryFlag, which a commit sets back to 0.
        fields = new EntryFields(
            s,
            [this] {
                ++clears;
                s.EntryFlag = 1;
                grid->ClearBody();
                s.ResultRows = 0;
            },
            &w);
        // Each entry gives the control, key filter, slot in InputValues, kind, format, width and
        // next control. The width pads on the left: money's 13 holds both "  $100,000.00" and 8
        // blanks plus "$5.00".
        fields->Add({money, KeyFilter::Number, 1, FieldKind::Money, "####,,###.00", 13, rate});
        fields->Add({rate, KeyFilter::Number, 2, FieldKind::Rate, "", 14, years});
        // With format "###" a committed 0 shows no digits, so the box holds 17 blanks, as
        // FirstKeyReplacesAndLeavingCommits expects.
        fields->Add({years, KeyFilter::Digits, 3, FieldKind::Count, "###", 17, calc});
        money->setEditText("  $100,000.00");
        rate->setEditText(QString(9, ' ') + "20.00%");
        // ResultRows becomes 99 only here, so a test can tell that the click's handler ran after
        // the field committed.
        OnClick(calc, [this] { s.ResultRows = 99; });
        EXPECT_TRUE(test::ShowActive(&w));
    }
};

TEST(EntryFields, FirstKeyReplacesAndLeavingCommits) {
    TestWindow t;
    t.money->setFocus();
    QTest::keyClick(t.money, Qt::Key_5);
    EXPECT_EQ(t.money->currentText(), "5");
    EXPECT_EQ(t.grid->Text(1, 1), "");
    EXPECT_EQ(t.s.EntryFlag, 1);
    QTest::keyClick(t.money, Qt::Key_Return);  // Enter moves on; leaving commits
    EXPECT_TRUE(t.rate->hasFocus());
    EXPECT_EQ(t.money->currentText(), QString(8, ' ') + "$5.00");
    // The stored value matches the shown "$5.00": five whole units.
    EXPECT_EQ(t.s.InputValues[1], Currency::Units(5));
    EXPECT_EQ(t.s.EntryFlag, 0);

    QTest::keyClicks(t.rate, "12.5");
    QTest::keyClick(t.rate, Qt::Key_Return);
    EXPECT_EQ(t.rate->currentText(), QString(9, ' ') + "12.50%");
    QTest::keyClick(t.years, Qt::Key_0);
    QTest::mouseClick(t.calc, Qt::LeftButton);  // the button takes the focus: the field commits
    EXPECT_EQ(t.years->text(), QString(17, ' '));
    EXPECT_EQ(t.s.ResultRows, 99);
}

TEST(EntryFields, RefusedKeysBackspaceAndLists) {
    int beeps = 0;
    // The handler captures nothing, so it reaches the local count through this static pointer.
    static int* counter;
    counter = &beeps;
    SetBeepHandler([] { ++*counter; });
    TestWindow t;
    t.rate->setFocus();
    QTest::keyClick(t.rate, Qt::Key_A);  // refused, but the field still empties
    EXPECT_EQ(t.rate->currentText(), "");
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(t.rate, Qt::Key_Minus);
    EXPECT_EQ(beeps, 2);
    t.money->setFocus();
    QTest::keyClick(t.money, Qt::Key_Backspace);  // the first backspace empties the field
    EXPECT_EQ(t.money->currentText(), "");
    t.years->setFocus();  // commits 0 into the money field
    EXPECT_EQ(t.s.InputValues[1], Currency());
    // A list choice clears the results and is stored when the field is left.
    t.money->setFocus();
    t.grid->SetText(1, 1, "result");
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to act as picking the second item.
    t.money->setCurrentIndex(1);
    emit t.money->activated(1);
    EXPECT_EQ(t.grid->Text(1, 1), "");
    QTest::keyClick(t.calc, Qt::Key_C, Qt::AltModifier);  // access key: the field still commits
    t.calc->click();
    EXPECT_EQ(t.s.InputValues[1], Currency::Units(15000));
    // "$15,000.00" is 10 characters, so 3 blanks fill the width of 13.
    EXPECT_EQ(t.money->currentText(), "   $15,000.00");
    // The handler is removed before beeps goes out of scope, so no later beep writes through the
    // stale pointer.
    SetBeepHandler(nullptr);
}

TEST(EntryFields, TabLeavesFieldsUntouchedAndWideSymbolsKeepTheWidth) {
    int beeps = 0;
    static int* counter;
    counter = &beeps;
    SetBeepHandler([] { ++*counter; });
    TestWindow t;
    t.money->setFocus();
    // Tab then Backtab passes through the field with no key typed, so its text, the grid and the
    // beep count all stay as they were.
    QTest::keyClick(t.money, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(t.money->hasFocus());
    EXPECT_EQ(t.money->currentText(), "  $100,000.00");
    EXPECT_EQ(t.grid->Text(1, 1), "result");
    EXPECT_EQ(t.clears, 0);
    EXPECT_EQ(beeps, 0);
    SetBeepHandler(nullptr);
    // A symbol outside ASCII takes one place of the width.
    t.s.CurrencySymbol = "\u20ac";
    QTest::keyClicks(t.money, "5");
    t.rate->setFocus();
    EXPECT_EQ(t.money->currentText(), QString(8, ' ') + QString::fromUtf8("\u20ac5.00"));
}

TEST(EntryFields, AmountBeyondCurrencyRangeKeepsPreviousValue) {
    test::MessageRecorder recorder;
    const std::vector<Message>& seen = recorder.messages;
    TestWindow t;
    // Set straight in the state, so 7 is what a refused commit falls back to.
    t.s.InputValues[1] = Currency::Units(7);
    t.money->setFocus();
    // Twenty nines lie beyond Currency's range. The commit keeps 7, redraws it and raises exactly
    // one message.
    QTest::keyClicks(t.money, "99999999999999999999");
    t.rate->setFocus();
    EXPECT_EQ(t.s.InputValues[1], Currency::Units(7));
    EXPECT_EQ(t.money->currentText(), QString(8, ' ') + "$7.00");
    EXPECT_EQ(seen.size(), 1u);
}

// Creates the settings file's folder (the path up to its last "/") and writes the bytes in binary
// mode, so "\r\n" reaches the file as given.
void WriteSettings(const std::string& bytes) {
    QDir().mkpath(QString::fromStdString(PersonalSettingsPath()).section('/', 0, -2));
    std::ofstream(PersonalSettingsPath(), std::ios::binary) << bytes;
}

TEST(MainMenu, StartsWithItsButtonsAndEndsOnExit) {
    test::MessageRecorder recorder;
    const std::vector<Message>& seen = recorder.messages;
    // An unquoted first field is read as the symbol up to the end of the line.
    const std::pair<const char*, const char*> files[] = {
        {"", "$"}, {"garbage", "garbage"}, {"\"\",2,\"Ann\"\r\n", "$"}};
    // An empty file gives the default "$". A quoted empty symbol also gives "$", while the font 2
    // and the name Ann are still taken.
    for (const auto& [bytes, symbol] : files) {
        WriteSettings(bytes);
        AppState s;
        Program p(s);
        p.Start();
        EXPECT_EQ(s.CurrencySymbol, symbol);
        EXPECT_EQ(p.Windows().TopLevel()->windowTitle(), "Quorvane Win95");
        auto* menu = qobject_cast<MenuMain*>(p.Windows().Loaded(WindowId::Menu));
        ASSERT_TRUE(menu);
        // The menu has 12 buttons. Every widget except a plain label, and Label2 as well, must
        // carry an accessible name.
        EXPECT_EQ(menu->findChildren<QPushButton*>().size(), 12);
        for (QWidget* c : menu->findChildren<QWidget*>())
            if (!qobject_cast<QLabel*>(c) || c->objectName() == "Label2") {
                EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
            }
        // MyName shows only when the file named a user.
        EXPECT_EQ(menu->MyName->isVisibleTo(menu), std::string(bytes).find("Ann") != std::string::npos);
        if (s.UserName == "Ann") {
            EXPECT_EQ(menu->MyName->text(), "Ann");
            EXPECT_EQ(s.PrinterFontChoice, 2);
        }
    }
    // With no settings file at all, Start falls back to "$".
    std::remove(PersonalSettingsPath().c_str());
    AppState s;
    Program p(s);
    p.Start();
    EXPECT_EQ(s.CurrencySymbol, "$");
    EXPECT_EQ(s.LinesPerPage, 59);  // no printer here
    auto* menu = qobject_cast<MenuMain*>(p.Windows().Loaded(WindowId::Menu));
    QTest::mouseClick(menu->About, Qt::LeftButton);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Quorvane 95");
    EXPECT_EQ(seen[0].icon, Icon::Information);
    // Closing the window with unsaved trend records asks first; Yes keeps the program.
    s.FileChanged = 1;
    s.RecordCount = 3;
    s.LoadedFileName = "Shares.qrx";
    // The recorder answers Yes to the question, so close() is refused and returns false. The
    // message names the loaded file.
    recorder.answer = Answer::Yes;
    EXPECT_FALSE(p.Windows().TopLevel()->close());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Changed File in Memory");
    EXPECT_EQ(seen[1].text,
              "Shares.qrx file in memory will be erased. Do you want to go back and save it to disk?.");
    s.FileChanged = 0;
    // The click is queued to run inside exec(), with menu->Exit as its context. exec() returning 0
    // shows that Exit ended the event loop.
    QTimer::singleShot(0, menu->Exit, [menu] { QTest::mouseClick(menu->Exit, Qt::LeftButton); });
    EXPECT_EQ(QApplication::exec(), 0);  // the program's event loop ends
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// CapReq opens the Capital panel as the current window and moves the focus inside it. A stray
// Alt+V must leave the rate box unchanged, and the menu is hidden.
TEST(WindowModelKeys, PanelTakesTheKeyboardAndStrayAltLettersAreDropped) {
    AppState s;
    Program p(s);
    p.Start();
    ASSERT_TRUE(test::ShowActive(p.Windows().TopLevel()));
    auto* menu = qobject_cast<MenuMain*>(p.Windows().Loaded(WindowId::Menu));
    QTest::mouseClick(menu->CapReq, Qt::LeftButton);
    Panel* capital = p.Windows().Current();
    ASSERT_TRUE(capital);
    EXPECT_EQ(p.Windows().CurrentId(), WindowId::Capital);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && capital->isAncestorOf(focus));
    auto* rate = capital->findChild<QComboBox*>("InRate");
    rate->setFocus();
    const QString before = rate->currentText();
    QTest::keyClick(rate, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(rate->currentText(), before);
    EXPECT_FALSE(menu->isVisible());
}

}  // namespace
}  // namespace qv
