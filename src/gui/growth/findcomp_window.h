// The compound growth finder (FindComp): cost, value, term and an optional name; each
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

    // The grid row of the latest entry; 0 until the first entry.
    float GridRowCount() const { return gridRowCount_; }

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *InCost, *InValNow, *InTerm, *NamInv;
    Grid* Grid3;
    QPlainTextEdit* TxtBox;
    QPushButton *ExitButton, *Printr, *Graph, *Help8, *Calc1;

private:
    float gridRowCount_ = 0.0f;
};

}  // namespace qv
