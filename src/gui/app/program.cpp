#include "gui/app/program.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <utility>

#include "core/base/settings.h"
#include "core/trenddb/trend_records.h"
#include "gui/app/menu_hooks.h"
#include "gui/app/menu_window.h"
#include "gui/capital/capital_windows.h"
#include "gui/charts/chart_window.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/desktop.h"
#include "gui/platform/focus_style.h"
#include "gui/platform/message_box.h"
#include "gui/platform/qt_printer.h"
#include "gui/retirement/retirement_windows.h"
#include "gui/risk/risk_windows.h"
#include "gui/solve/solve_dialog.h"
#include "gui/trenddb/trend_menu_window.h"
#include "gui/trenddb/trenddb_windows.h"

namespace qv {

Program::Program(AppState& s) : s_(s), windows_((InstallFocusMarkStyle(), std::make_unique<WindowModel>())) {
    RegisterWindows();
    InstallHelpKey(*windows_, s_);
    InstallSolveDialog();
    // The trend windows name the file in memory, with a star while it has unsaved changes.
    windows_->titleDetail = [this](WindowId panel) {
        switch (panel) {
            case WindowId::TrendMenu:
            case WindowId::TrendEntry:
            case WindowId::Averages:
            case WindowId::TrendGraph:
                return TrendTitleDetail(s_);
            default:
                return QString();
        }
    };
}
Program::~Program() = default;

namespace {

// Runs `work` once, after the widget's first paint has been handled.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> work) : QObject(widget), work_(std::move(work)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(work_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void Program::Start(const QString& trendFile) {
    LoadPersonalSettings(s_);
    // The window's size and maximised state, kept for the next start.
    QDir().mkpath(QFileInfo(ProgramStateFile()).absolutePath());
    windows_->RememberGeometry(ProgramStateFile());
    ApplyNumberStyle(SavedNumberStyle());
    // Closing the window ends the program as "E&xit Program" does, but unsaved trend records
    // are asked about first, as leaving the trend database would.
    windows_->onCloseRequest = [this] {
        if (auto question = UnsavedDataQuestion(s_);
            question && ShowMessage(*question, windows_->TopLevel(), Answer::Yes) == Answer::Yes)
            return false;
        QApplication::exit(0);
        return true;
    };
    windows_->Show(WindowId::Menu);
    windows_->TopLevel()->show();
    windows_->TopLevel()->activateWindow();
    // Asking the printer system can take a while, and the menu needs no page length: it is
    // measured once the menu is on screen (every report measures it again). Without a
    // printer, 59 lines.
    new AfterFirstPaint(windows_->TopLevel(), [this] {
        if (auto lines = MeasureLinesPerPage(8)) s_.LinesPerPage = *lines;
    });
    if (trendFile.isEmpty()) return;
    // Once the window is up, so that a message about the file has a window to stand on.
    QTimer::singleShot(0, windows_->TopLevel(), [this, path = trendFile.toStdString()] {
        windows_->Hide(WindowId::Menu);
        if (auto* menu = qobject_cast<Trendmenu*>(windows_->Show(WindowId::TrendMenu))) menu->OpenFile(path);
    });
}

void Program::RegisterWindows() {
    WindowModel& w = *windows_;
    AppState& s = s_;
    // The menu enables the buttons of the windows registered before it is loaded.
    RegisterGrowthWindows(s, w);
    RegisterCapitalWindows(s, w);
    RegisterRetirementWindows(s, w);
    RegisterTrenddbWindows(s, w);
    RegisterRiskWindows(s, w);
    w.Register(WindowId::Chart, "Form1", [&s, &w] { return new Form1(s, w); });
    w.Register(WindowId::Menu, "MenuMain", [&s, &w] {
        auto* menu = new MenuMain(s, w);
        InstallShellHooks(*menu, s);
        return menu;
    });
}

}  // namespace qv
