#include "gui/trenddb/file_dir_dialog.h"

#include <QDir>
#include <QFileInfo>

#include "gui/platform/desktop.h"
#include "gui/platform/file_dialog.h"

namespace qv {

namespace {
// The folder of the previous choice; the sample file's folder at first.
QString g_folder;
}  // namespace

void ShowFileDialog(AppState& s, QWidget* parent) {
    const auto cancelled = [&s] {
        s.AppMode = 6;
        s.DialogFileName.clear();
    };
    if (s.AppMode != 1 && s.AppMode != 2) return cancelled();
    if (g_folder.isEmpty() || !QFileInfo(g_folder).isDir()) g_folder = DataFolder();
    FileDialogRequest r;
    r.mode = s.AppMode == 1 ? FileDialogMode::Open : FileDialogMode::Save;
    r.caption = kFileDirCaption;
    r.filter = kQrxFilter;
    r.directory = g_folder;
    r.presetName = QString::fromStdString(s.LastFileName);
    const auto chosen = AskFileName(parent, r);
    if (!chosen || chosen->isEmpty()) return cancelled();
    TakeFileName(s, *chosen);
}

void TakeFileName(AppState& s, const QString& chosen) {
    const QFileInfo info(chosen);
    s.DialogFileName = QDir::toNativeSeparators(info.absoluteFilePath()).toStdString();
    // A name chosen for a new file is not offered again.
    s.LastFileName = info.exists() ? info.fileName().toStdString() : std::string();
    g_folder = info.absolutePath();
}

}  // namespace qv
