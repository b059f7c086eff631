/*
 * Builds the program's main menu panel: title labels, twelve buttons and a label for the user's
 * name. Each planner button sets AppMode where needed, hides the menu and shows its window through
 * the window model; a button whose window is not registered stays disabled. The two help buttons
 * and the settings button call openHelp and openSettings, which stay empty, with those buttons
 * disabled, until InstallShellHooks fills them in. Exit calls endProgram when one is set.
 */
#include "gui/app/menu_window.h"

#include <QApplication>

#include "gui/app/about_box.h"
#include "gui/platform/controls.h"
#include "gui/platform/message_box.h"

namespace qv {

std::string AboutText() {
    // A line of 30 underscores on its own line, indented by seven spaces.
    return "\r\n       " + std::string(30, '_') + "\r\n";
}

MenuMain::MenuMain(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption("Quorvane Win95");
    SetColors(this, kBlue);

    Label1 = MakeLabel(this, "Label1", QString(), {495, 120, 8400, 825}, kGrey);
    Label1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1->setAccessibleName(QString());
    Label2 = MakeLabel(this, "Label2", "Quorvane Win95", {570, 210, 8265, 675}, kBlack, false);
    // The serif hint lets Qt pick another serif face when the named font is not installed.
    QFont title(QStringLiteral("MS Serif"));
    title.setStyleHint(QFont::Serif);
    title.setPointSize(24);
    title.setBold(true);
    Label2->setFont(title);
    Label2->setAlignment(Qt::AlignCenter);
    SetColors(Label2, kBlack, kRed);

    MakeButtons(this,
                {
                    {&Savings, "Savings", "Planning your &Investment", {500, 1400, 3390, 400}},
                    {&Plan401, "Plan401", "Planning your &401(k)", {510, 1995, 3390, 400}},
                    {&Retirement, "Retirement", "Planning your &Retirement", {500, 2600, 3390, 400}},
                    {&SavComp, "SavComp", "Investment &Comparisons", {500, 3200, 3390, 400}},
                    {&CapReq, "CapReq", "Amount of Capital R&equired", {500, 3800, 3390, 400}},
                    {&CompCompare, "CompCompare", "&Find Annual Compound Growth", {500, 4400, 3390, 400}},
                    {&Ratios, "Ratios", "&Quorvane Menu", {5500, 1400, 3390, 400}},
                    {&HowGetRich, "HowGetRich", "&How to Get Rich and Stay Rich", {5500, 2000, 3390, 400}},
                    {&HowtoUse, "HowtoUse", "How to Use the &Program", {5500, 2600, 3390, 400}},
                    {&About, "About", "&About...", {5500, 3200, 3390, 400}},
                    {&PtrFnt, "PtrFnt", "Personalize &Settings", {5500, 3795, 3390, 400}},
                    {&Exit, "Exit", "E&xit Program", {5500, 4400, 3390, 400}},
                });

    // Hidden until UpdateMyName finds a user name.
    MyName = MakeLabel(this, "MyName", QString(), {4605, 5940, 600, 285}, kCyan, true, 8.25);
    MyName->setAlignment(Qt::AlignCenter);
    MyName->setWordWrap(false);
    MyName->hide();

    // A window that does not exist yet keeps its button disabled.
    const std::pair<QPushButton*, WindowId> needs[] = {
        {Savings, WindowId::Growth},    {SavComp, WindowId::Growth}, {Plan401, WindowId::Plan401k},
        {Retirement, WindowId::Income}, {CapReq, WindowId::Capital}, {CompCompare, WindowId::Compound},
        {Ratios, WindowId::TrendMenu},
    };
    // Savings and SavComp both need the growth window; they differ only in the AppMode passed on
    // click.
    for (auto& [b, id] : needs) b->setEnabled(w_.IsRegistered(id));

    // AppMode 1 opens the growth window for planning; SavComp's 2 opens it for comparisons.
    OnClick(Savings, [this] { Open(WindowId::Growth, 1); });
    OnClick(Plan401, [this] { Open(WindowId::Plan401k); });
    OnClick(Retirement, [this] { Open(WindowId::Income); });
    OnClick(SavComp, [this] { Open(WindowId::Growth, 2); });
    OnClick(CapReq, [this] { Open(WindowId::Capital); });
    OnClick(CompCompare, [this] { Open(WindowId::Compound); });
    OnClick(Ratios, [this] { Open(WindowId::TrendMenu); });
    OnClick(HowGetRich, [this] {
        if (openHelp) openHelp("guide");
    });
    OnClick(HowtoUse, [this] {
        if (openHelp) openHelp("use");
    });
    OnClick(About,
            [this] { ShowMessage(AboutBoxText(), "Quorvane 95", Buttons::Ok, Icon::Information, this); });
    OnClick(PtrFnt, [this] {
        if (!openSettings) return;
        // The menu is hidden while the modal settings dialog runs and shown again after it, then
        // the name label is refreshed from the user name the dialog may have changed.
        w_.Hide(WindowId::Menu);
        openSettings();
        w_.Show(WindowId::Menu);
        UpdateMyName();
        // The keys come back to the menu, also where no window manager gives them back.
        window()->activateWindow();
    });
    OnClick(Exit, [this] {
        // endProgram, when set, decides how the program ends; otherwise the Qt event loop is left
        // with code 0.
        if (endProgram)
            endProgram();
        else
            QApplication::exit(0);
    });
    // Stay disabled until InstallShellHooks sets their handlers and enables them.
    HowGetRich->setEnabled(false);
    HowtoUse->setEnabled(false);
    PtrFnt->setEnabled(false);
    // Shows the name at once when the settings already hold one.
    UpdateMyName();
}

void MenuMain::UpdateMyName() {
    if (s_.UserName.empty()) {
        MyName->hide();
        return;
    }
    QString name = QString::fromStdString(s_.UserName);
    MyName->setText(name);
    MyName->setAccessibleName(name);
    // Sized to its text, in the form's base units (the form may be drawn larger).
    int width = static_cast<int>((MyName->fontMetrics().horizontalAdvance(name) + 12) / Scale());
    MyName->setGeometry(Tw(4605), Tw(5940), width, Tw(285));
    MyName->show();
}

void MenuMain::Open(WindowId window, int appMode) {
    // A negative appMode leaves AppMode unchanged.
    if (appMode >= 0) s_.AppMode = static_cast<int16_t>(appMode);
    // The menu is hidden before the target window is shown.
    w_.Hide(WindowId::Menu);
    w_.Show(window);
}

}  // namespace qv
