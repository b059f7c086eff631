// The 401(k) plan window "PlanK": eight inputs of a salary-based retirement account, the year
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

    void Calc_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLineEdit* InCurrBal;
    QLineEdit* InCurrSal;
    QLineEdit* InCntrbRate;
    QLineEdit* InCompRate;
    QLineEdit* InAnnSalRaise;
    QLineEdit* InRetnRate;
    QLineEdit* InInflRate;
    QLineEdit* InNumYears;
    Grid* Grid7;
    QPlainTextEdit* TxtBox;
    QPushButton* Exitbut1;
    QPushButton* Prt;
    QPushButton* Graphs;
    QPushButton* Help1;
    QPushButton* Calc;

private:
    EntryFields* fields_;
};

}  // namespace qv
