#include "gui/platform/calc_chrome.h"

#include "gui/platform/form_events.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {

// The help view in the grid's place (or the grid back), the buttons named and enabled for it.
void SetHelpView(CalcChrome& c, bool open) {
    c.help->setText(open ? QStringLiteral("Close &Help") : QStringLiteral("&Help"));
    c.help->setAccessibleName(open ? QStringLiteral("Close Help") : QStringLiteral("Help"));
    c.print->setEnabled(!open);
    c.graph->setEnabled(!open);
    (open ? static_cast<QWidget*>(c.grid) : c.txtBox)->hide();
    (open ? static_cast<QWidget*>(c.txtBox) : c.grid)->show();
}

}  // namespace

void ClearResultsCommon(AppState& s, CalcChrome& c, bool clearGrid) {
    s.EntryFlag = 1;
    if (s.HelpShown == 1) return;
    c.txtBox->clear();
    if (clearGrid) {
        c.grid->ClearBody();
        if (c.results) *c.results = {};
    }
    if (c.help->text() == QStringLiteral("Close &Help")) {
        SetHelpView(c, false);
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
    SetHelpView(c, true);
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
