// "Solve for": which input of a calculator to find and the target its result must meet, with
// the current result offered as the target to start from. Modal over the calculator window.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calculator.h"
#include "core/solve/solve_goals.h"
#include "gui/platform/solve_hook.h"

namespace qv {

class SolveForDialog : public QDialog {
    Q_OBJECT
public:
    SolveForDialog(const std::vector<const SolveGoal*>& goals, AppState& s, QWidget* parent = nullptr);

    // Searches; on an answer the dialog closes with it, otherwise it says why and stays.
    void Solve_Click();
    const std::optional<SolvedInput>& Found() const { return found_; }

    QComboBox *Input, *Result;
    QLineEdit* Target;
    QLabel* Note;
    QPushButton *SolveButton, *Cancel;

private:
    const SolveGoal& Goal() const;
    CalcRun Run() const;
    // The result at the record's inputs, as the target box shows it.
    void OfferCurrentResult();

    std::vector<const SolveGoal*> goals_;
    AppState& s_;
    std::optional<SolvedInput> found_;
};

// Installs the dialog as the calculator windows' "S&olve for…".
void InstallSolveDialog();

}  // namespace qv
