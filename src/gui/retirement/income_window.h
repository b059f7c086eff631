// The retirement income window "Income": capital, growth rate and one of two withdrawal
// choices (a percentage of the value each year, or a fixed amount each month), the year table,
// its chart and its report.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/app_state.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/grid.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"

namespace qv {

class Income : public Panel {
    Q_OBJECT
public:
    Income(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void SetupGrid();
    void ClearResults();
    // Lays out the chosen withdrawal choice with its presets.
    void ApplyWithdrawalChoice();
    // Shows the help text of the chosen withdrawal choice.
    void FillIncomeHelp();

    void Option_Click();
    void Help2_Click();
    void Graphs_Click();
    void Ptr_Click();
    void Calc_Click();
    void ExitButton_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QComboBox* InInvest;
    QComboBox* InRate;
    QComboBox* InRateDrawn;
    QComboBox* InTerm;
    QRadioButton* Option1;
    QRadioButton* Option2;
    Grid* Grid2;
    QPlainTextEdit* TxtBox;
    QPushButton* ExitButton;
    QPushButton* Ptr;
    QPushButton* Graphs;
    QPushButton* Help2;
    QPushButton* Calc;

    // Where "To &Printer" prints (the system printer unless replaced).
    ReportPrinter printer;

private:
    // Puts a value in the field's slot and shows it.
    void ShowSlot(QComboBox* field, int64_t units);

    AppState& s_;
    WindowModel& w_;
    EntryFields* fields_;
    CalcChrome chrome_;
    ResultRows results_;  // the raw values of the grid's rows, for the export
};

}  // namespace qv
