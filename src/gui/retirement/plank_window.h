// The 401(k) plan window (PlanK): eight inputs of a salary-based retirement account, the year
// table with the opening balance, its chart and its report.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "gui/platform/calc_window.h"

namespace qv {

class PlanK : public CalcWindow {
    Q_OBJECT
public:
    PlanK(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLineEdit *InCurrBal, *InCurrSal, *InCntrbRate, *InCompRate, *InAnnSalRaise, *InRetnRate, *InInflRate,
        *InNumYears;
    Grid* Grid7;
    QPlainTextEdit* TxtBox;
    QPushButton *Exitbut1, *Prt, *Graphs, *Help1, *Calc;
    // The plan rules: the button opening their dialog, the line above the grid naming the rules
    // in force and the note under it on the limits that bound (both hidden without rules).
    QPushButton* RulesBut;
    QLabel *RuleLine, *LimitNote;

    void ClearResults() override;
    void RulesBut_Click();

private:
    // The grid's place, and the line and the note, for the rules in force.
    void ShowRules();
    CalcOutcome Calculate();
};

}  // namespace qv
