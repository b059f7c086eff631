/*
 * Sets up the program: the printer's lines per page, the system's date style, where the data
 * folder is, and the window model with every window registered. Program's constructor registers
 * the windows; Start then measures, loads the settings, hooks the close request and shows
 * MenuMain.
 */
#include "shell/program_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "capital/capital_windows_ui.h"
#include "charts/chart_window.h"
#include "growth/growth_windows_ui.h"
#include "platform/message_box.h"
#include "retirement/retirement_windows_ui.h"
#include "shell/dates.h"
#include "shell/menu_window.h"
#include "shell/settings.h"
#include "shell/shell_hooks_ui.h"
#include "trenddb/trend_charts_register_ui.h"
#include "trenddb/trend_records.h"
#include "trenddb/trenddb_windows_ui.h"

namespace qv {

std::optional<int16_t> MeasureLinesPerPage(int less) {
    // Without a default printer there is nothing to measure, and the caller falls back.
    if (QPrinterInfo::defaultPrinter().isNull()) return std::nullopt;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QFontMetricsF fm(QFont(), &printer);
    // The font height in printer pixels divided by the printer's dots per inch gives inches, and
    // 1440 per inch turns it into twips.
    double heightTwips = fm.height() * 1440.0 / printer.resolution();
    if (heightTwips <= 0) return std::nullopt;
    double v = std::nearbyint(15840.0 / heightTwips - less);
    if (v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int16_t>(v);
}

void ApplySystemDateStyle() {
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    ShortDateStyle st;
    int d = f.indexOf('d'), m = f.indexOf('M'), y = f.indexOf('y');
    // The first position of y, d and M in the locale's short format picks the order: "dd.MM.yyyy"
    // gives DMY, "yyyy-MM-dd" YMD, and "M/d/yy" falls to MDY.
    if (y >= 0 && y < m && y < d)
        st.order = DateOrder::YMD;
    else if (d >= 0 && d < m)
        st.order = DateOrder::DMY;
    else
        st.order = DateOrder::MDY;
    for (QChar c : f) {
        // The first '.', '-' or '/' becomes the separator; a format with none of them keeps the
        // default of ShortDateStyle.
        if (c == '.' || c == '-' || c == '/') {
            st.separator = c.toLatin1();
            break;
        }
    }
    SetShortDateStyle(st);
}

QString DataFolder() {
    QString app = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {app + "/data", app + "/../share/quorvane", QStringLiteral(QUORVANE_DATA_INSTALL_DIR)}) {
        // The first candidate that exists as a folder wins; when none exists, the folder beside
        // the executable is returned anyway.
        if (QFileInfo(candidate).isDir()) return QDir(candidate).absolutePath();
    }
    return app + "/data";
}

Program::Program(AppState& s) : s_(s), windows_(std::make_unique<WindowModel>()) {
    RegisterWindows();
}
Program::~Program() = default;

void Program::Start() {
    // Measuring may fail (no printer): 59 lines then.
    s_.LinesPerPage = MeasureLinesPerPage(8).value_or(59);
    LoadPersonalSettings(s_);
    // Closing the window ends the program as "E&xit Program" does, but unsaved trend records
    // are asked about first, as leaving the trend database would.
    windows_->onCloseRequest = [this] {
        // A Yes to the unsaved-records question returns false and the program keeps running;
        // otherwise it exits.
        if (auto question = UnsavedDataQuestion(s_);
            question && ShowMessage(*question, windows_->TopLevel()) == Answer::Yes)
            return false;
        QApplication::exit(0);
        return true;
    };
    windows_->Show("MenuMain");
    windows_->TopLevel()->show();
    windows_->TopLevel()->activateWindow();
}

void Program::RegisterWindows() {
    WindowModel& w = *windows_;
    AppState& s = s_;
    // The menu enables the buttons of the windows registered before it is loaded.
    RegisterGrowthWindows(s, w);
    RegisterCapitalWindows(s, w);
    RegisterRetirementWindows(s, w);
    RegisterTrenddbWindows(s, w);
    RegisterTrendChartWindows(s, w);
    w.Register("Form1", [&s, &w] { return new Form1(s, w); });
    w.Register("MenuMain", [&s, &w] {
        // The shell hooks are installed on the menu before the window model receives it.
        auto* menu = new MenuMain(s, w);
        InstallShellHooks(*menu, s);
        return menu;
    });
}

}  // namespace qv
