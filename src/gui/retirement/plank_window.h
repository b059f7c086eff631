// The 401(k) plan window "PlanK": eight inputs of a salary-based retirement account, the year
// table with the opening balance, its chart and its report.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/base/app_state.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/grid.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"

namespace qv {

class PlanK : public Panel {
    Q_OBJECT
public:
    PlanK(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void SetupGrid();
    void ClearResults();

    void Help1_Click();
    void Graphs_Click();
    void Prt_Click();
    void Calc_Click();
    void Exitbut1_Click();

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

    // Where "To &Printer" prints (the system printer unless replaced).
    ReportPrinter printer;

private:
    AppState& s_;
    WindowModel& w_;
    EntryFields* fields_;
    CalcChrome chrome_;
    ResultRows results_;  // the raw values of the grid's rows, for the export
};

}  // namespace qv
