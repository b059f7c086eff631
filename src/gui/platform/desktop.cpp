/*
 * Takes locale and screen facts from the desktop and keeps a few choices in an INI state file. The
 * date order and separator and the number separators are pushed into the core's settings; the
 * number style, backup count and window sizes are read from and written to ProgramStateFile
 * through QSettings. Each writer creates the state folder before opening the file.
 */
#include "gui/platform/desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "core/base/dates.h"
#include "core/base/figures.h"
#include "core/base/number_style.h"

namespace qv {

QString DataFolder() {
    // Set for tests and for running from a source tree.
    if (const QString dir = qEnvironmentVariable("QUORVANE_DATA_DIR"); !dir.isEmpty()) return dir;
    QString app = QCoreApplication::applicationDirPath();
    // The candidates are tried in order and the first existing folder is returned as an absolute
    // path.
    for (const QString& candidate : {app + "/data", app + "/../share/quorvane", app + "/../../share/quorvane",
                                     QStringLiteral(QUORVANE_DATA_INSTALL_DIR)}) {
        if (QFileInfo(candidate).isDir()) return QDir(candidate).absolutePath();
    }
    // With no candidate found, the folder beside the program is returned even though it does not
    // exist.
    return app + "/data";
}

void ApplySystemDateStyle() {
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    ShortDateStyle st;
    // The order comes from where d, M and y first appear: "yyyy-MM-dd" has y at 0 before M at 5
    // and d at 8, so YMD; "dd.MM.yyyy" has d at 0 before M at 3, so DMY; "M/d/yy" falls through to
    // MDY. A format without y never yields YMD.
    int d = f.indexOf('d'), m = f.indexOf('M'), y = f.indexOf('y');
    if (y >= 0 && y < m && y < d)
        st.order = DateOrder::YMD;
    else if (d >= 0 && d < m)
        st.order = DateOrder::DMY;
    else
        st.order = DateOrder::MDY;
    // The first '.', '-' or '/' in the format is the separator; with none, the style keeps its
    // default separator.
    for (QChar c : f) {
        if (c == '.' || c == '-' || c == '/') {
            st.separator = c.toLatin1();
            break;
        }
    }
    SetShortDateStyle(st);
}

void ApplySystemNumberStyle() {
    const QLocale locale;  // the system's, unless a test set another
    // Only a point or a comma can be typed as the decimal separator.
    const bool comma = locale.decimalPoint() == QStringLiteral(",");
    SetDesktopNumbers(NumberLocale{comma ? "," : ".", locale.groupSeparator().toStdString()});
}

QString ProgramStateFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/window-state.ini";
}

NumberStyle SavedNumberStyle() {
    QSettings ini(ProgramStateFile(), QSettings::IniFormat);
    // Anything other than exactly "desktop", a missing key included, means the program's style.
    return ini.value("display/numberStyle").toString() == "desktop" ? NumberStyle::Desktop
                                                                    : NumberStyle::Program;
}

void SaveNumberStyle(NumberStyle style) {
    QDir().mkpath(QFileInfo(ProgramStateFile()).absolutePath());
    QSettings ini(ProgramStateFile(), QSettings::IniFormat);
    ini.setValue("display/numberStyle", style == NumberStyle::Desktop ? "desktop" : "program");
}

void ApplyNumberStyle(NumberStyle style) {
    if (style == NumberStyle::Program) {
        // The program's style is fixed whatever the locale; only the desktop style asks the
        // locale.
        SetShownSeparators(".", ",");
        return;
    }
    const QLocale locale;  // the system's, unless a test set another
    SetShownSeparators(locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString());
}

int SavedBackupCount(int fallback) {
    bool ok = false;
    const int n = QSettings(ProgramStateFile(), QSettings::IniFormat).value("files/backups").toInt(&ok);
    // A value that is not a number or lies outside 0 to 9 gives the fallback: "3" gives 3, "12"
    // gives the fallback.
    return ok && n >= 0 && n <= 9 ? n : fallback;
}

QSize ScreenRoom(const QWidget* near) {
    QScreen* screen = near ? near->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, 800 by 600 is assumed.
    return screen ? screen->availableGeometry().size() : QSize(800, 600);
}

void RestoreWindowSize(QWidget* window, const QString& key, QSize wanted) {
    QSettings ini(ProgramStateFile(), QSettings::IniFormat);
    const QSize saved = ini.value(key + "/size").toSize();
    if (saved.isValid()) wanted = saved;
    // The frame and the desktop's panels need a little of the screen.
    const QSize room = ScreenRoom(window->parentWidget()) * 0.95;
    // Wanted is cut to the room, and the minimum hint (itself cut to the room) is a floor: on a
    // 1920 by 1040 room, scaled to 1824 by 988, a saved 2000 by 1200 opens at 1824 by 988.
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room)));
}

void RememberWindowSize(const QWidget* window, const QString& key) {
    QDir().mkpath(QFileInfo(ProgramStateFile()).absolutePath());
    QSettings ini(ProgramStateFile(), QSettings::IniFormat);
    ini.setValue(key + "/size", window->size());
}

}  // namespace qv
