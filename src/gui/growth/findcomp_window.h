// The compound growth finder "FindComp": cost, value, term and an optional name; each
// "&Calculate" adds one entry (at most 22) to the list in the grid, charted and printed.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "gui/platform/calc_window.h"

namespace qv {

class FindComp : public CalcWindow {
    Q_OBJECT
public:
    FindComp(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void ClearResults() override;

    void Calc1_Click();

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

private:
    EntryFields* fields_;
    float gridRowCount_ = 0.0f;
    ResultRows entries_;  // the raw values of the grid's entries, for the export
};

}  // namespace qv
