#include "gui/platform/form_events.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <vector>

using namespace qv;

namespace {

struct Heard {
    std::vector<int> downs, presses;
    int lostFocus = 0, clicks = 0;
};

void Listen(FormEvents& events, QWidget* control, Heard& heard) {
    ControlEvents& e = events.For(control);
    e.KeyDown = [&heard](int& code, int) { heard.downs.push_back(code); };
    e.KeyPress = [&heard](int& key) { heard.presses.push_back(key); };
    e.LostFocus = [&heard] { ++heard.lostFocus; };
    e.Click = [&heard] { ++heard.clicks; };
}

// A text box whose events are all heard.
struct HeardBox {
    QLineEdit box;
    FormEvents events{nullptr};
    Heard heard;
    HeardBox() { Listen(events, &box, heard); }
};

TEST(FormEventsTest, KeysArriveAsTheOldKeyCodesAndCharacters) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
        int down;   // 0: no KeyDown
        int press;  // 0: no KeyPress
    };
    const Case cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 'A', 'a'},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", 'A', 'A'},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13, 13},
        {"keypad Enter with Ctrl", Qt::Key_Enter, Qt::ControlModifier, "\r", 13, 13},
        {"backspace with Ctrl", Qt::Key_Backspace, Qt::ControlModifier, "\b", 8, 8},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)), 46, 127},
        {"period is no Delete", Qt::Key_Period, Qt::NoModifier, ".", 0, '.'},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", 9, 9},
        {"Shift+Tab as a vertical tab", Qt::Key_Backtab, Qt::ShiftModifier, "\v", 9, 9},
        {"Shift+Tab without text", Qt::Key_Backtab, Qt::ShiftModifier, "", 9, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},
        {"Ctrl+letter types nothing", Qt::Key_C, Qt::ControlModifier, "\x03", 'C', 0},
        {"Alt+letter types nothing", Qt::Key_X, Qt::AltModifier, "x", 'X', 0},
        {"arrow", Qt::Key_Left, Qt::NoModifier, "", 37, 0},
    };
    HeardBox t;
    for (const Case& c : cases) {
        Heard& heard = t.heard = {};
        QKeyEvent key(QEvent::KeyPress, c.key, c.mods, c.text);
        QApplication::sendEvent(&t.box, &key);
        EXPECT_EQ(heard.downs, c.down ? std::vector<int>{c.down} : std::vector<int>{}) << c.what;
        EXPECT_EQ(heard.presses, c.press ? std::vector<int>{c.press} : std::vector<int>{}) << c.what;
    }
}

TEST(FormEventsTest, KeySetToZeroIsDroppedAndOthersAreTyped) {
    QLineEdit box;
    FormEvents events(nullptr);
    ControlEvents& e = events.For(&box);
    e.KeyPress = [](int& key) {
        if (key >= '0' && key <= '9') key = 0;
    };
    QTest::keyClicks(&box, "a1b2c");
    EXPECT_EQ(box.text(), "abc");

    // A dropped KeyDown drops its KeyPress too: the Delete key neither deletes nor is heard.
    int presses = 0;
    e.KeyDown = [](int& code, int) {
        if (code == 46) code = 0;
    };
    e.KeyPress = [&presses](int&) { ++presses; };
    box.setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(&box, &del);
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(presses, 0);
}

TEST(FormEventsTest, LostFocusOnlyWhenTheFocusGoesToAnotherControl) {
    struct Case {
        Qt::FocusReason reason;
        int lost;
    };
    const Case cases[] = {
        {Qt::TabFocusReason, 1},
        {Qt::BacktabFocusReason, 1},
        {Qt::MouseFocusReason, 1},
        {Qt::OtherFocusReason, 1},
        {Qt::ShortcutFocusReason, 1},
        // Another window or a message box taking the focus, a pop-up opening: the box is not left.
        {Qt::ActiveWindowFocusReason, 0},
        {Qt::PopupFocusReason, 0},
    };
    HeardBox t;
    for (const Case& c : cases) {
        t.heard = {};
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(&t.box, &out);
        EXPECT_EQ(t.heard.lostFocus, c.lost) << c.reason;
    }
}

TEST(FormEventsTest, ComboHearsKeysItselfAndItsListIsNoLeaving) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({"10", "20"});
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    FormEvents events(nullptr);
    Heard heard;
    Listen(events, combo, heard);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    EXPECT_EQ(heard.presses, std::vector<int>{'5'});

    // Open, the list has the keyboard; whatever the reason given, the combo has not been left.
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(combo, &out);
    EXPECT_EQ(heard.lostFocus, 0);
    combo->hidePopup();

    combo->setFocus(Qt::MouseFocusReason);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(heard.lostFocus, 1);

    // A choice from the list is its Click; a mouse press on the combo is none.
    emit combo->activated(1);
    QTest::mouseClick(combo, Qt::LeftButton);
    combo->hidePopup();
    EXPECT_EQ(heard.clicks, 1);
}

TEST(FormEventsTest, TextBoxClickAndNothingOnceTheFilterIsGone) {
    QLineEdit box;
    auto* events = new FormEvents(nullptr);
    Heard heard;
    Listen(*events, &box, heard);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(heard.clicks, 1);

    // A window that is going deletes its filter first: its boxes hear nothing more.
    delete events;
    heard = {};
    QTest::keyClick(&box, Qt::Key_A);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_TRUE(heard.downs.empty() && heard.presses.empty());
    EXPECT_EQ(heard.lostFocus + heard.clicks, 0);
    EXPECT_EQ(box.text(), "a");
}

}  // namespace

// A box claims its editing keys (Ctrl+Z undoes typing on every desktop, Ctrl+E goes to the end of
// the line on some): the window's own shortcut on such a key still wins, whatever the box.
TEST(FormEventsTest, TheWindowsShortcutsWinInEveryKindOfBox) {
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window.addAction(action);
    int triggered = 0;
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    GiveWindowShortcutsPriority();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(combo)}) {
        triggered = 0;
        box->setFocus();
        QTest::keyClicks(box, "12");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(triggered, 1) << box->metaObject()->className();
    }
    // A key no window action has stays the box's.
    combo->lineEdit()->setText("345");
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(combo->lineEdit()->hasSelectedText());
}
