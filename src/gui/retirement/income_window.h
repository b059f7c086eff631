// The retirement income window (Income): capital, growth rate and one of two withdrawal
// choices (a percentage of the value each year, or a fixed amount each month), the year table,
// its chart and its report.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "gui/platform/calc_window.h"

namespace qv {

class Income : public CalcWindow {
    Q_OBJECT
public:
    Income(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    // Lays out the chosen withdrawal choice with its presets.
    void ApplyWithdrawalChoice();
    // Shows the help text of the chosen withdrawal choice.
    void FillIncomeHelp();

    void Option_Click();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QComboBox *InInvest, *InRate, *InRateDrawn, *InTerm;
    QRadioButton *Option1, *Option2;
    Grid* Grid2;
    QPlainTextEdit* TxtBox;
    QPushButton *ExitButton, *Ptr, *Graphs, *Help2, *Calc;
    QPushButton* RiskBut;

private:
    // Puts a value in the field's slot and shows it.
    void ShowSlot(QComboBox* field, int64_t units);
};

}  // namespace qv
