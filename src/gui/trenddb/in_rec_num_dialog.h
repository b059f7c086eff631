// InRecNum: asks for the number of the record to correct.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/app_state.h"

namespace qv {

class FormEvents;

class InRecNum : public QDialog {
    Q_OBJECT
public:
    explicit InRecNum(AppState& s, QWidget* parent = nullptr);
    ~InRecNum() override;

    void Accept_Click();
    void NoAccept_Click();

    QLabel* Label1;
    QLineEdit* CurVal;
    QLabel* Label2;
    QPushButton* NoAccept;
    QPushButton* Accept;

private:
    AppState& s_;
    FormEvents* keys_;
};

}  // namespace qv
