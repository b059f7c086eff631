// The investment planner window: six inputs, the result grid (one row per year, or one row
// per comparison in the comparisons mode), the help view, and the buttons around them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <cstdint>

#include "gui/platform/calc_window.h"

namespace qv {

class CalcInpt : public CalcWindow {
    Q_OBJECT
public:
    CalcInpt(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void ClearResults() override;
    void SmalSav_Click();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QComboBox *InLumpInv, *InInvest, *InIncrRate, *InRate, *InTerm, *inInflatRate;
    QPushButton *SmalSav, *ExitButton, *Prt, *Graphs, *Help1, *Calc;
    QPushButton* RiskBut;  // planning mode only
    Grid* Grid1;
    QPlainTextEdit* TxtBox;

    // Comparisons made since the window was loaded (comparisons mode only).
    int16_t ComparisonCount = 0;

private:
};

}  // namespace qv
