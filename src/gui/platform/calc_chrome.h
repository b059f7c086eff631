// The parts every calculator window shares around its grid: the help view that replaces the
// grid, the print and graph buttons it disables, and the common steps of ClearResults.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "gui/platform/grid.h"

namespace qv {

struct CalcChrome {
    Grid* grid = nullptr;
    QPlainTextEdit* txtBox = nullptr;
    QPushButton* help = nullptr;
    QPushButton* print = nullptr;
    QPushButton* graph = nullptr;
    QWidget* firstField = nullptr;  // where Enter in the help text goes
    ResultRows* results = nullptr;  // the raw rows beside the grid, emptied with it
};

// ClearResults: EntryFlag 1; while the help shows nothing more; else empty the help text,
// clear the grid body when clearGrid, close the help view, ResultRows 0.
void ClearResultsCommon(AppState& s, CalcChrome& c, bool clearGrid);
// The help button: toggles HelpShown; opens the help view with the text, or runs clearResults.
void HelpClickCommon(AppState& s, CalcChrome& c, const QString& text,
                     const std::function<void()>& clearResults);
// Help text box keys: Enter goes to the first field, other typed keys beep and are dropped.
void InstallHelpBoxKeys(CalcChrome& c);
// The graph button's refusal while nothing is calculated; true when the chart may be shown.
bool GraphAllowed(const AppState& s, QWidget* parent);
// The calculator exit rule: tables released, modes reset.
void CalculatorExitReset(AppState& s);

}  // namespace qv
