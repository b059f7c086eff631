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

    QLabel *Label1, *Label2, *Label3, *Label5, *Label7;
    QComboBox *InLumpInv, *InRate, *InTerm;
    QPushButton *ExitButton, *Prt, *Graphs, *Help1, *Calc;
    Grid* Grid1;
    QPlainTextEdit* TxtBox;
};

}  // namespace qv
