#include "gui/platform/calc_chrome.h"

#include "gui/platform/form_events.h"
#include "gui/platform/message_box.h"

namespace qv {

void ClearResultsCommon(AppState& s, CalcChrome& c, bool clearGrid) {
    s.EntryFlag = 1;
    if (s.HelpShown == 1) return;
    c.txtBox->clear();
    if (clearGrid) {
        c.grid->ClearBody();
        if (c.results) *c.results = {};
    }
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

void InstallHelpBoxKeys(CalcChrome& c) {
    ControlEvents& events = (new FormEvents(c.txtBox))->For(c.txtBox);
    events.KeyDown = [](int& keyCode, int shift) {
        if (!(shift & kCtrlMask) && (shift & kAltMask) && keyCode == 27) {
            // Escape types a character, with Alt too.
            SystemBeep();
            keyCode = 0;
        } else if ((shift & kCtrlMask) && (keyCode == 8 || keyCode == 46)) {
            keyCode = 0;  // nothing to edit; with Ctrl no beep
        }
    };
    events.KeyPress = [first = c.firstField](int& key) {
        if (key == 13) {
            if (first) first->setFocus(Qt::TabFocusReason);
            key = 0;
            return;
        }
        // Tab leaves the box as from any control; arrows and page keys type nothing and scroll.
        if (key == 9) return;
        SystemBeep();
        key = 0;
    };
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
