// "Personalize": the printer font of the reports, the currency symbol and the name shown on
// the main menu, and the style figures are shown in. Modal over the menu; "E&xit to Menu" writes
// Personal.qrp.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "core/base/app_state.h"

namespace qv {

class FormEvents;

class SymbolFonts : public QDialog {
    Q_OBJECT
public:
    // The parent is the main menu, whose MyName label follows the name on exit.
    explicit SymbolFonts(AppState& s, QWidget* parent = nullptr);
    ~SymbolFonts() override;

    void PtrFt_Click(int index);
    void InCurrency_Click();
    // Returns true when the key is consumed.
    bool InCurrency_KeyPress(int key);
    void InCurrency_LostFocus();
    bool InMyName_KeyPress(int key);
    void InMyName_LostFocus();
    void ExitFonts_Click();
    // The window has no other way out: Escape leaves as "E&xit to Menu" does.
    void reject() override;

    QGroupBox* Frame1;
    std::array<QRadioButton*, 4> PtrFt{};
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* InCurrency;
    QLineEdit* InMyName;
    // How figures are shown: "1,234.56" or "As the desktop"; kept outside Personal.qrp.
    QLabel* Label4;
    QComboBox* InNumStyle;
    QPushButton* ExitFonts;

private:
    AppState& s_;
    FormEvents* events_;
    bool leaving_ = false;
};

}  // namespace qv
