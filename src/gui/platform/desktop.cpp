#include "gui/platform/desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "core/base/dates.h"

namespace qv {

QString DataFolder() {
    // Set for tests and for running from a source tree.
    if (const QString dir = qEnvironmentVariable("QUORVANE_DATA_DIR"); !dir.isEmpty()) return dir;
    QString app = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {app + "/data", app + "/../share/quorvane", app + "/../../share/quorvane",
          QStringLiteral(QUORVANE_DATA_INSTALL_DIR)}) {
        if (QFileInfo(candidate).isDir()) return QDir(candidate).absolutePath();
    }
    return app + "/data";
}

void ApplySystemDateStyle() {
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    ShortDateStyle st;
    int d = f.indexOf('d'), m = f.indexOf('M'), y = f.indexOf('y');
    if (y >= 0 && y < m && y < d)
        st.order = DateOrder::YMD;
    else if (d >= 0 && d < m)
        st.order = DateOrder::DMY;
    else
        st.order = DateOrder::MDY;
    for (QChar c : f) {
        if (c == '.' || c == '-' || c == '/') {
            st.separator = c.toLatin1();
            break;
        }
    }
    SetShortDateStyle(st);
}

}  // namespace qv
