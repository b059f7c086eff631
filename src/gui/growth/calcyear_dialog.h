// "Investments made during each Year": turns equal deposits made monthly, quarterly or
// half-yearly into the amount at the end of the year, which "&Insert" copies into the planner's
// annual amount. Modal over the planner.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/app_state.h"
#include "core/base/numbers.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/window_model.h"

namespace qv {

class Calcyear : public QDialog {
    Q_OBJECT
public:
    Calcyear(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    // Computes YearAmount from the stored deposit, rate and option, and shows it.
    void CalcYearAmount();

    void Calc_Click();
    void Insert_Click();
    void ExitBut_Click();
    // Every way of closing (also Escape) leaves as "E&xit" does.
    void reject() override;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *ResultAnt;
    QLineEdit *inDeposit, *inRate;
    QRadioButton *Option1, *Option2, *Option3;
    QPushButton *ExitBut, *Insert, *Calc;
    EntryFields* Fields;

    // The last amount computed.
    Currency YearAmount;

private:
    AppState& s_;
    WindowModel& w_;
};

}  // namespace qv
