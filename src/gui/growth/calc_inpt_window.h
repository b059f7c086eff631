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

    void Calc_Click();
    void SmalSav_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QComboBox* InLumpInv;
    QComboBox* InInvest;
    QComboBox* InIncrRate;
    QComboBox* InRate;
    QComboBox* InTerm;
    QComboBox* inInflatRate;
    QPushButton* SmalSav;
    QPushButton* ExitButton;
    QPushButton* Prt;
    QPushButton* Graphs;
    QPushButton* Help1;
    QPushButton* Calc;
    Grid* Grid1;
    QPlainTextEdit* TxtBox;
    EntryFields* Fields;

    // Comparisons made since the window was loaded (comparisons mode only).
    int16_t ComparisonCount = 0;

private:
    ResultRows comparisons_;  // the raw values of the comparison rows, for the export
};

}  // namespace qv
