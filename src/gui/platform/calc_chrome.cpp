#include "gui/platform/calc_chrome.h"

#include <QKeyEvent>

#include "gui/platform/message_box.h"

namespace qv {

void ClearResultsCommon(AppState& s, CalcChrome& c, bool clearGrid) {
    s.EntryFlag = 1;
    if (s.HelpShown == 1) return;
    c.txtBox->clear();
    if (clearGrid) c.grid->ClearBody();
    if (c.help->text() == QStringLiteral("Close &Help")) {
        c.help->setText(QStringLiteral("&Help"));
        c.help->setAccessibleName(QStringLiteral("Help"));
        c.print->setEnabled(true);
        c.graph->setEnabled(true);
        c.txtBox->hide();
        c.grid->show();
        s.EntryFlag = 0;
    }
    s.HelpShown = 0;
    s.ResultRows = 0;
}

void HelpClickCommon(AppState& s, CalcChrome& c, const QString& text,
                     const std::function<void()>& clearResults) {
    s.HelpShown = s.HelpShown == 1 ? 0 : 1;
    if (c.help->text() != QStringLiteral("&Help")) {
        clearResults();
        return;
    }
    c.help->setText(QStringLiteral("Close &Help"));
    c.help->setAccessibleName(QStringLiteral("Close Help"));
    c.print->setEnabled(false);
    c.graph->setEnabled(false);
    c.grid->hide();
    c.txtBox->show();
    c.txtBox->setPlainText(text);
    c.txtBox->moveCursor(QTextCursor::Start);
    c.txtBox->setFocus(Qt::OtherFocusReason);
}

namespace {
class HelpKeys : public QObject {
public:
    HelpKeys(QObject* parent, QWidget* first) : QObject(parent), first_(first) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (first_) first_->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Tab leaves the box as from any control.
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
        if (!ke->text().isEmpty() && !(ke->modifiers() & Qt::ControlModifier)) {
            SystemBeep();
            return true;
        }
        return false;  // arrows and page keys still scroll
    }

private:
    QWidget* first_;
};
}  // namespace

void InstallHelpBoxKeys(CalcChrome& c) {
    c.txtBox->installEventFilter(new HelpKeys(c.txtBox, c.firstField));
}

bool GraphAllowed(const AppState& s, QWidget* parent) {
    if (s.ResultRows != 0) return true;
    ShowMessage("No Data to work with. Calculate.", "Advisory", Buttons::Ok, Icon::None, parent);
    return false;
}

void CalculatorExitReset(AppState& s) {
    s.ReportTitles.Erase();
    s.InputValues.Erase();
    s.WorkTable.Erase();
    s.AppMode = 0;
    s.ResultRows = 0;
    s.ChartKind = 0;
}

}  // namespace qv
