// Shared set-up of the calculator window tests: a fresh shared record and window model, stand-in
// menu and chart windows, every message recorded and Yes/No questions answered with `answer`,
// and keys and clicks as a user gives them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <ostream>
#include <vector>

#include "core/base/app_state.h"
#include "gui/platform/grid.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"

// Readable failures for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join("|").toStdString() << ']';
}

namespace qv::test {

inline QString Blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// Whether a grid shows nothing below its heading row.
inline bool GridBodyEmpty(const Grid* g) {
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            if (!g->Text(r, c).isEmpty()) return false;
    return true;
}

// Shows a window on an active top level, so that focus changes reach the fields.
template <class T>
T* ShowActive(WindowModel& w, const QString& name) {
    auto* window = qobject_cast<T*>(w.Show(name));
    QWidget* top = w.TopLevel();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    return window;
}

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        s.CurrencySymbol = "$";
        SetMessageResponder([this](const Message& m) {
            messages.push_back(m);
            return m.buttons == Buttons::YesNo ? answer : Answer::Ok;
        });
        RegisterWindows();
        w.Register("MenuMain", [] { return new Panel; });
        w.Register("Form1", [] { return new Panel; });
    }
    void TearDown() override { SetMessageResponder(nullptr); }

    // The windows under test, registered before the stand-ins.
    virtual void RegisterWindows() = 0;

    // An unloaded window goes at the next turn of the event loop.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void UnloadWindow(const QString& name) {
        w.Unload(name);
        FlushDeletes();
    }
    static void Type(QWidget* field, const QString& keys) {
        if (!field->hasFocus()) field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field, keys);
    }
    static void Enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }
    static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void Choose(QComboBox* combo, const QString& item) {
        combo->setFocus(Qt::MouseFocusReason);
        const int i = combo->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    static bool BodyEmpty(const Grid* g) { return GridBodyEmpty(g); }

    AppState s;
    WindowModel w;
    std::vector<Message> messages;
    Answer answer = Answer::No;
};

}  // namespace qv::test
