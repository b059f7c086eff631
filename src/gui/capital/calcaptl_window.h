// The capital requirement window: the capital wanted, the rate and the years, the yearly
// investment needed in the result grid, the help view, the chart and the report.
#pragma once

#include <QComboBox>
#include <QLabel>

#include "gui/platform/calc_window.h"

namespace qv {

class CalCaptl : public CalcWindow {
    Q_OBJECT
public:
    CalCaptl(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void Calc_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label7;
    QComboBox* InLumpInv;
    QComboBox* InRate;
    QComboBox* InTerm;
    QPushButton* ExitButton;
    QPushButton* Prt;
    QPushButton* Graphs;
    QPushButton* Help1;
    QPushButton* Calc;
    Grid* Grid1;
    QPlainTextEdit* TxtBox;
    EntryFields* Fields;
};

}  // namespace qv
