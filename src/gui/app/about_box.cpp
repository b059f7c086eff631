/*
 * Builds the About box text: AboutText's lines, then name, version, purpose and licence, and the
 * folders for settings, PDF reports and help data, each shown with the platform's own separators
 * and lines ended by "\r\n".
 */
#include "gui/app/about_box.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/base/settings.h"
#include "gui/app/menu_window.h"
#include "gui/platform/desktop.h"
#include "gui/platform/qt_printer.h"

namespace qv {

std::string ProgramVersion() {
    // QUORVANE_VERSION must be defined at build time as a string.
    return QUORVANE_VERSION;
}

std::string AboutBoxText() {
    auto folder = [](const QString& path) { return QDir::toNativeSeparators(path).toStdString(); };
    // Only the folder of the settings file is shown, not the file itself.
    const QString settings = QFileInfo(QString::fromStdString(PersonalSettingsPath())).absolutePath();
    // The report folder is found by building a report path for the name "report" at the current
    // time and keeping its directory.
    const QString reports = QFileInfo(ReportPdfPath("report", QDateTime::currentDateTime())).absolutePath();
    return AboutText() + "\r\nQuorvane " + ProgramVersion() + "\r\n" +
           "Personal-finance calculators, charts and a trend database of your investments.\r\n" +
           "Licence: GPL-3.0-or-later (GNU General Public License, version 3 or any later version)\r\n" +
           "It comes with NO WARRANTY; it is free software: you may share and change it under that "
           "licence.\r\n\r\n" +
           "Settings: " + folder(settings) + "\r\n" + "Reports (PDF): " + folder(reports) + "\r\n" +
           "Help and sample data: " + folder(DataFolder()) + "\r\n";
}

}  // namespace qv
