// "Plan &Rules…" of the 401(k) window: the employer's match formula (a preset or tiers), a match
// cap, the member's age for catch-up, the year of the IRS limits and their yearly growth.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "core/retirement/plan_rules.h"

namespace qv {

class PlanRulesDialog : public QDialog {
    Q_OBJECT
public:
    // Shows `texts`, the rules in force (empty: none).
    explicit PlanRulesDialog(const PlanRuleTexts& texts, QWidget* parent = nullptr);

    // The rules as chosen, after OK: only what is set (none at all for the old formula).
    PlanRuleTexts Texts() const;

    QComboBox* InMatch;
    QLineEdit* InMatchCap;
    QLineEdit* InAge;
    QComboBox* InLimits;
    QLineEdit* InGrowth;
    QPushButton *OkBut, *CancelBut;
    std::vector<QLabel*> Labels;

private:
    void Ok_Click();
    QString TextOf(const char* option) const;
};

}  // namespace qv
