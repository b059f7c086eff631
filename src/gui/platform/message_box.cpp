/*
 * Shows the program's messages in modal QMessageBox dialogs, unless SetMessageResponder has
 * installed a responder. In that case the responder answers every ShowMessage and ShowFileMessage
 * call and no window opens. Each box is parented to the caller's top-level window, or to the
 * active window when there is no caller. FitTitle widens the box to fit its title, and once exec
 * returns the keyboard focus goes back to that window if it is still visible. MessageAsker wraps
 * ShowMessage as an Asker, and Hourglass shows the wait cursor for as long as it exists.
 */
#include "gui/platform/message_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace qv {

namespace {
// An empty function means real boxes are shown; this global is shared by every caller.
MessageResponder g_responder;

// A box sizes itself to its text alone, and the title bar then cuts a longer title
// ("Investme… culations"). A spacer as wide as the title, with room for the bar's buttons,
// keeps the whole title.
void FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int titleWidth =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
    // Example: a 300 px title with an average character width of 7 px gives 300 + 28 + 120 = 448
    // px of spacer width.
    const int wanted = titleWidth + box.fontMetrics().averageCharWidth() * 4 + 120;
    // The spacer takes a new bottom row across all columns and has zero height, so it makes the
    // box wider without making it taller.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(),
                  0, 1, grid->columnCount());
}
}  // namespace

void SetMessageResponder(MessageResponder responder) {
    g_responder = std::move(responder);
}

Answer ShowMessage(const Message& m, QWidget* parent) {
    // Without an explicit choice, Escape on a Yes/No box answers No.
    return ShowMessage(m, parent, Answer::No);
}

namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::None:
            break;
    }
    // Icon::None, and any value the switch does not list, gives a box with no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

Answer ShowMessage(const Message& m, QWidget* parent, Answer onEscape) {
    if (g_responder) return g_responder(m);
    // The top-level window is used so the box sits over the whole window, and that window also
    // becomes the owner that giveBack reactivates.
    QMessageBox box(parent ? parent->window() : QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(m.title));
    box.setText(QString::fromStdString(m.text));
    box.setIcon(BoxIcon(m.icon));
    FitTitle(box);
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
        // When no button is recorded as clicked, the answer falls back to onEscape.
        const bool yes = box.clickedButton() ? box.clickedButton() == box.button(QMessageBox::Yes)
                                             : onEscape == Answer::Yes;
        giveBack();
        return yes ? Answer::Yes : Answer::No;
    }
    // Every Buttons value other than YesNo gets a single OK button and returns Answer::Ok.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    giveBack();
    return Answer::Ok;
}

void ShowNumberTooLarge(QWidget* parent) {
    ShowMessage("Number too large, the previous value is kept.", "Help", Buttons::Ok, Icon::Exclamation,
                parent);
}

Answer ShowFileMessage(const Message& m, const QString& file, QWidget* parent) {
    // Under a responder neither the file nor its folder is opened.
    if (g_responder) return g_responder(m);
    QMessageBox box(parent ? parent->window() : QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(m.title));
    box.setText(QString::fromStdString(m.text));
    box.setIcon(QMessageBox::Information);
    FitTitle(box);
    QPushButton* open = box.addButton(QStringLiteral("&Open"), QMessageBox::ActionRole);
    QPushButton* folder = box.addButton(QStringLiteral("Show &Folder"), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    QPointer<QWidget> owner(box.parentWidget());
    box.exec();
    // The result of openUrl is not checked; the function returns Answer::Ok whichever button was
    // pressed.
    if (box.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    else if (box.clickedButton() == folder)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    if (owner && owner->isVisible()) owner->activateWindow();
    return Answer::Ok;
}

Asker MessageAsker(QWidget* parent, Answer onEscape) {
    // The QPointer lets an Asker outlive its parent: after the parent is destroyed, p.data() is
    // null and the box goes to the active window.
    QPointer<QWidget> p(parent);
    return [p, onEscape](const Message& m) { return ShowMessage(m, p.data(), onEscape); };
}

void SystemBeep() {
    QApplication::beep();
}

// Qt stacks override cursors, so each Hourglass adds one and its destructor removes exactly that
// one, which keeps nested hourglasses balanced.
Hourglass::Hourglass() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
Hourglass::~Hourglass() {
    QApplication::restoreOverrideCursor();
}

}  // namespace qv
