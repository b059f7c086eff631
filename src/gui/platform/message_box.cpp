#include "gui/platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace qv {

namespace {
MessageResponder g_responder;
}

void SetMessageResponder(MessageResponder responder) {
    g_responder = std::move(responder);
}

Answer ShowMessage(const Message& m, QWidget* parent) {
    return ShowMessage(m, parent, Answer::No);
}

Answer ShowMessage(const Message& m, QWidget* parent, Answer onEscape) {
    if (g_responder) return g_responder(m);
    QMessageBox box(parent ? parent->window() : QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(m.title));
    box.setText(QString::fromStdString(m.text));
    switch (m.icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::None:
            break;
    }
    // The keys go back to the window behind the box, also where no window manager does it.
    QPointer<QWidget> owner(box.parentWidget());
    auto giveBack = [&owner] {
        if (owner && owner->isVisible()) owner->activateWindow();
    };
    if (m.buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(onEscape == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
        box.exec();
        const bool yes = box.clickedButton() ? box.clickedButton() == box.button(QMessageBox::Yes)
                                             : onEscape == Answer::Yes;
        giveBack();
        return yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    giveBack();
    return Answer::Ok;
}

void ShowNumberTooLarge(QWidget* parent) {
    ShowMessage("Number too large, the previous value is kept.", "Help", Buttons::Ok, Icon::Exclamation,
                parent);
}

Asker MessageAsker(QWidget* parent, Answer onEscape) {
    QPointer<QWidget> p(parent);
    return [p, onEscape](const Message& m) { return ShowMessage(m, p.data(), onEscape); };
}

void SystemBeep() {
    QApplication::beep();
}

Hourglass::Hourglass() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
Hourglass::~Hourglass() {
    QApplication::restoreOverrideCursor();
}

}  // namespace qv
