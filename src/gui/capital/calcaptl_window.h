// The capital requirement window: the capital wanted, the rate and the years, the yearly
// investment needed in the result grid, the help view, the chart and the report.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/base/app_state.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/grid.h"
#include "gui/platform/window_model.h"

namespace qv {

class CalCaptl : public Panel {
    Q_OBJECT
public:
    CalCaptl(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void SetupGrid();
    void ClearResults();

    void Calc_Click();
    void Graphs_Click();
    void Prt_Click();
    void Help1_Click();
    void ExitButton_Click();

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

private:
    AppState& s_;
    WindowModel& w_;
    CalcChrome chrome_;
    ResultRows results_;  // the raw values of the grid's rows, for the export
};

}  // namespace qv
