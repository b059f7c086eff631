// The main menu: twelve buttons that open the calculators, the trend database, the help
// documents, the About box and the settings, and the button that ends the program.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <functional>

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

class MenuMain : public Panel {
    Q_OBJECT
public:
    MenuMain(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    // Shows or hides the MyName label from UserName.
    void UpdateMyName();

    QPushButton* Savings;
    QPushButton* Plan401;
    QPushButton* Retirement;
    QPushButton* SavComp;
    QPushButton* CapReq;
    QPushButton* CompCompare;
    QPushButton* Ratios;
    QPushButton* HowGetRich;
    QPushButton* HowtoUse;
    QPushButton* About;
    QPushButton* PtrFnt;
    QPushButton* Exit;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* MyName;

    // Hooks the program installs: the help viewer, the settings dialog and the end.
    std::function<void(const QString& document)> openHelp;
    std::function<void()> openSettings;
    std::function<void()> endProgram;

private:
    void Open(WindowId window, int appMode = -1);
    AppState& s_;
    WindowModel& w_;
};

// The About box text.
std::string AboutText();

}  // namespace qv
