// The one fixture of the GUI tests: a fresh shared record and window model, every message box
// recorded and answered, windows shown on an active top level, keys and clicks as a user gives
// them, and modal dialogs driven from a timer with a watchdog.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/messages.h"
#include "gui/platform/window_model.h"
#include "support/answers.h"
#include "support/qtry.h"

// Readable failures for Qt strings (defined beside the GUI tests' main).
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);

namespace qv {

class Grid;

// Failures and traces name a window by its id's number.
inline std::ostream& operator<<(std::ostream& os, WindowId id) {
    return os << "WindowId " << static_cast<int>(id);
}

namespace test {

// Installs itself as the message-box responder for its lifetime: every message is kept in
// `messages` and answered by the policy (see AnswerPolicy).
class MessageRecorder : public AnswerPolicy {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<Message> messages;
    // The texts alone, in order.
    std::vector<std::string> MessageTexts() const;
};

// Shows a window and makes it the active one: without that, focus changes send no events.
bool ShowActive(QWidget* window);
// Shows a window of the model on its active top level.
template <class T>
T* ShowActive(WindowModel& w, WindowId id) {
    auto* window = qobject_cast<T*>(w.Show(id));
    EXPECT_TRUE(ShowActive(w.TopLevel()));
    return window;
}

// An unloaded window goes at the next turn of the event loop.
void FlushDeletes();

// A mouse click, then what the event loop does before the next one: windows unloaded by the
// click go.
void Click(QWidget* button);
// Keys into a field, which takes the focus first if it has not got it (typing goes on).
void Type(QWidget* field, const QString& keys);
// Keys into a field whose text is selected first, so that they replace it.
void TypeOver(QWidget* field, const QString& keys);
// Enter on a field; on the field with the focus; typed after a fresh entry.
void Enter(QWidget* field);
void Enter();
void Enter(QWidget* field, const QString& keys);
// A list choice, as the user picks it.
void Choose(QComboBox* combo, const QString& item);

// The text a combo box or a line edit shows.
QString TextOf(QWidget* field);
inline QString Blanks(int n) {
    return QString(n, QLatin1Char(' '));
}
// A grid row's texts, readable in failures.
std::vector<std::string> Row(const Grid* grid, int row);
// Whether a grid shows nothing below its heading row.
bool GridBodyEmpty(const Grid* grid);

// Waits for a modal dialog: a timer polls QApplication::activeModalWidget(); the first awaited
// one is activated and acted on, and is rejected (failing the test) if `act` leaves it open. A watchdog fails
// the test and rejects any modal dialog still up after `timeoutMs`.
class ModalScript {
public:
    ModalScript(std::function<bool(QDialog*)> awaited, std::function<void(QDialog*)> act,
                int timeoutMs = 5000);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    bool Opened() const { return opened_; }

private:
    std::unique_ptr<QObject> owner_;  // parent of the timers
    bool opened_ = false;
};

class GuiFixture : public ::testing::Test, public MessageRecorder {
protected:
    GuiFixture();
    void SetUp() override {}
    // Checks that every awaited dialog opened, then unloads the windows before the model goes.
    void TearDown() override;

    template <class T>
    T* Open(WindowId id) {
        return ShowActive<T>(w, id);
    }
    void UnloadWindow(WindowId id);
    // The calculators' and the trend database's windows; the menu and the chart are each test's own.
    void RegisterCalculatorAndTrendWindows();
    // Runs `act` on the next modal dialog of type T.
    template <class T>
    ModalScript& WhenModal(std::function<void(T*)> act) {
        scripts_.push_back(
            std::make_unique<ModalScript>([](QDialog* d) { return dynamic_cast<T*>(d) != nullptr; },
                                          [act](QDialog* d) { act(dynamic_cast<T*>(d)); }));
        return *scripts_.back();
    }
    // Runs `act` on the next modal dialog, whatever its type.
    ModalScript& WhenModal(std::function<void(QDialog*)> act) { return WhenModal<QDialog>(std::move(act)); }
    // The next print preview is counted and closed: its page count, -1 until it opens.
    std::shared_ptr<int> CountPreviewPages();
    static bool BodyEmpty(const Grid* grid) { return GridBodyEmpty(grid); }

    AppState s;
    WindowModel w;

private:
    std::vector<std::unique_ptr<ModalScript>> scripts_;
};

}  // namespace test
}  // namespace qv
