// The investment planner window: six inputs, the result grid (one row per year, or one row
// per comparison in the comparisons mode), the help view, and the buttons around them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdint>

#include "core/base/app_state.h"
#include "core/base/result_csv.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/grid.h"
#include "gui/platform/window_model.h"

namespace qv {

class CalcInpt : public Panel {
    Q_OBJECT
public:
    CalcInpt(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void SetupGrid();
    void ClearResults();

    void Calc_Click();
    void Graphs_Click();
    void Prt_Click();
    void Help1_Click();
    void ExitButton_Click();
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
    AppState& s_;
    WindowModel& w_;
    CalcChrome chrome_;
    ResultRows results_;  // the raw values of the grid's rows, for the export
};

}  // namespace qv
