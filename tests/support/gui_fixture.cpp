/*
 * Implements the GUI test helpers: a message recorder installed as the responder, input helpers
 * that drive widgets through QTest, grid readers, and modal-dialog scripts polled by timers.
 * GuiFixture keeps each script that WhenModal creates. At teardown it checks that every script's
 * dialog opened, drops the scripts, unloads every loaded window and flushes deferred deletes.
 * Click and UnloadWindow also flush deletes, so a window unloaded during a step is gone before the
 * next one.
 */
#include "support/gui_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>

#include "gui/capital/capital_windows.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/grid.h"
#include "gui/platform/message_box.h"
#include "gui/retirement/retirement_windows.h"
#include "gui/trenddb/trenddb_windows.h"

namespace qv::test {

MessageRecorder::MessageRecorder() {
    SetMessageResponder([this](const Message& m) {
        messages.push_back(m);
        return Next(m);
    });
}

// Clearing the responder keeps the installed lambda from calling into a recorder that no longer
// exists.
MessageRecorder::~MessageRecorder() {
    SetMessageResponder(nullptr);
}

std::vector<std::string> MessageRecorder::MessageTexts() const {
    std::vector<std::string> out;
    for (const Message& m : messages) out.push_back(m.text);
    return out;
}

bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

void FlushDeletes() {
    // Only deferred-delete events are sent, for every receiver; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    FlushDeletes();
}

void Type(QWidget* field, const QString& keys) {
    // Focus is set only when missing, so typing into the focused field goes on after its text;
    // TypeOver selects the text first instead.
    if (!field->hasFocus()) field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, keys);
}

void TypeOver(QWidget* field, const QString& keys) {
    field->setFocus(Qt::MouseFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
    QTest::keyClicks(field, keys);
}

void Enter(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Return);
}

void Enter() {
    Enter(QApplication::focusWidget());
}

void Enter(QWidget* field, const QString& keys) {
    Type(field, keys);
    Enter(field);
}

void Choose(QComboBox* combo, const QString& item) {
    combo->setFocus(Qt::MouseFocusReason);
    const int i = combo->findText(item);
    // On failure the ASSERT returns from this function, so the combo is left unchanged.
    ASSERT_GE(i, 0) << item.toStdString();
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, the user-choice signal, so it is emitted here to
    // run the handlers a real pick would.
    emit combo->activated(i);
}

QString TextOf(QWidget* field) {
    if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
    // Any field that is not a combo box is read as a line edit.
    return qobject_cast<QLineEdit*>(field)->text();
}

std::vector<std::string> Row(const Grid* grid, int row) {
    std::vector<std::string> out;
    for (const QString& text : grid->RowTexts(row)) out.push_back(text.toStdString());
    return out;
}

bool GridBodyEmpty(const Grid* g) {
    // Row 0 is the heading, so the scan starts at 1; a grid with only its heading counts as empty.
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            if (!g->Text(r, c).isEmpty()) return false;
    return true;
}

ModalScript::ModalScript(std::function<bool(QDialog*)> awaited, std::function<void(QDialog*)> act,
                         int timeoutMs)
    : owner_(std::make_unique<QObject>()) {
    // Both timers are children of owner_, so destroying the script deletes them and nothing polls
    // or fires afterwards.
    auto* poll = new QTimer(owner_.get());
    auto* watchdog = new QTimer(owner_.get());
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "watchdog closed the dialog " << d->objectName().toStdString();
            d->reject();
        }
    });
    QObject::connect(poll, &QTimer::timeout, [this, poll, watchdog, awaited, act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !awaited(d)) return;
        poll->stop();  // activating turns the event loop, which must not act twice
        opened_ = true;
        EXPECT_TRUE(ShowActive(d));
        act(d);
        // A dialog that act left open is rejected, so its event loop ends and the test can go on.
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog " << d->objectName().toStdString() << " is still open";
            d->reject();
        }
        watchdog->stop();
    });
    poll->start(5);
    watchdog->start(timeoutMs);
}

ModalScript::~ModalScript() = default;

GuiFixture::GuiFixture() {
    s.CurrencySymbol = "$";
}

std::shared_ptr<int> GuiFixture::CountPreviewPages() {
    // The shared pointer lets the caller read the count once the lambda fills it; it stays -1 if
    // the preview never opens.
    auto pages = std::make_shared<int>(-1);
    WhenModal<QPrintPreviewDialog>([pages](QPrintPreviewDialog* d) {
        if (auto* view = d->findChild<QPrintPreviewWidget*>()) *pages = view->pageCount();
        d->reject();
    });
    return pages;
}

void GuiFixture::TearDown() {
    for (const auto& script : scripts_) EXPECT_TRUE(script->Opened()) << "an awaited dialog never opened";
    // Dropping the scripts deletes their timers before the windows are unloaded.
    scripts_.clear();
    for (WindowId id : w.LoadedIds()) w.Unload(id);
    FlushDeletes();
}

void GuiFixture::UnloadWindow(WindowId id) {
    w.Unload(id);
    FlushDeletes();
}

void GuiFixture::RegisterCalculatorAndTrendWindows() {
    RegisterGrowthWindows(s, w);
    RegisterRetirementWindows(s, w);
    RegisterCapitalWindows(s, w);
    RegisterTrenddbWindows(s, w);
}

}  // namespace qv::test
