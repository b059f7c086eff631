// The compound growth finder "FindComp": cost, value, term and an optional name; each
// "&Calculate" adds one entry (at most 22) to the list in the grid, charted and printed.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/base/app_state.h"
#include "core/base/result_csv.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/grid.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"

namespace qv {

class FindComp : public Panel {
    Q_OBJECT
public:
    FindComp(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void SetupGrid();
    void ClearResults();

    void Help8_Click();
    void Graph_Click();
    void Printr_Click();
    void Calc1_Click();
    void ExitButton_Click();

    // The grid row of the latest entry; 0 until the first entry.
    float GridRowCount() const { return gridRowCount_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* InCost;
    QLineEdit* InValNow;
    QLineEdit* InTerm;
    QLineEdit* NamInv;
    Grid* Grid3;
    QPlainTextEdit* TxtBox;
    QPushButton* ExitButton;
    QPushButton* Printr;
    QPushButton* Graph;
    QPushButton* Help8;
    QPushButton* Calc1;

    // Where "To &Printer " prints (the system printer unless replaced).
    ReportPrinter printer;

private:
    AppState& s_;
    WindowModel& w_;
    EntryFields* fields_;
    CalcChrome chrome_;
    float gridRowCount_ = 0.0f;
    ResultRows entries_;  // the raw values of the grid's entries, for the export
};

}  // namespace qv
