/*
 * Runs the trend menu's open and save dialog for .qrx files and keeps the folder last used and the
 * recent-file list in the program's state file, in INI form. ShowFileDialog reads the request from
 * AppMode, builds a request that starts in StartFolder, and hands any chosen name to TakeFileName,
 * which sets DialogFileName, LastFileName and the stored folder. RecentTrendFiles reads, cleans
 * and caps the list, and both AddRecentTrendFile and RemoveRecentTrendFile start from it before
 * writing the list back.
 */
#include "gui/trenddb/file_dir_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "gui/platform/desktop.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {

const char* const kFolderKey = "trendFiles/folder";
const char* const kRecentKey = "trendFiles/recent";

QVariant StateValue(const char* key) {
    return QSettings(ProgramStateFile(), QSettings::IniFormat).value(key);
}

void SetStateValue(const char* key, const QVariant& value) {
    // The state file's folder is created before each write, so a write does not depend on that
    // folder already existing.
    QDir().mkpath(QFileInfo(ProgramStateFile()).absolutePath());
    QSettings(ProgramStateFile(), QSettings::IniFormat).setValue(key, value);
}

QString StartFolder() {
    const QString last = StateValue(kFolderKey).toString();
    // A stored folder that is empty or is no longer a directory falls back to the documents
    // folder.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : DocumentsFolder();
}

QString SavePreset(const AppState& s) {
    // A loaded file is offered under its own name without its folder; otherwise the title becomes
    // the name, which is empty for an empty title.
    if (!s.LoadedFilePath.empty()) return QFileInfo(QString::fromStdString(s.LoadedFilePath)).fileName();
    return ProposedFileName(s.DatabaseName);
}

void SaveRecent(const QStringList& files) {
    SetStateValue(kRecentKey, files);
}

}  // namespace

QString ProposedFileName(const std::string& title) {
    QString name = QString::fromStdString(title).trimmed();
    static const QString kNotInNames = QStringLiteral("/\\:*?\"<>|");
    // After trimming, each path separator, wildcard, quote, angle bracket, pipe, colon or control
    // character becomes an underscore, e.g. "Q1/Q2: Gold" gives "Q1_Q2_ Gold.qrx".
    for (QChar& c : name)
        if (kNotInNames.contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    return name.isEmpty() ? QString() : name + ".qrx";
}

void ShowFileDialog(AppState& s, QWidget* parent) {
    const auto cancelled = [&s] {
        s.AppMode = 6;
        s.DialogFileName.clear();
    };
    // Any mode other than 1 (open) or 2 (save) is handled as a cancel.
    if (s.AppMode != 1 && s.AppMode != 2) return cancelled();
    const bool open = s.AppMode == 1;
    FileDialogRequest r;
    r.mode = open ? FileDialogMode::Open : FileDialogMode::Save;
    r.caption = open ? kOpenDialogCaption : kSaveDialogCaption;
    r.filter = kQrxFilter;
    r.directory = StartFolder();
    r.presetName = open ? QString::fromStdString(s.LastFileName) : SavePreset(s);
    r.defaultSuffix = QStringLiteral("qrx");
    const auto chosen = AskFileName(parent, r);
    // A closed dialog and an empty name both count as cancelled.
    if (!chosen || chosen->isEmpty()) return cancelled();
    TakeFileName(s, *chosen);
}

void TakeFileName(AppState& s, const QString& chosen) {
    const QFileInfo info(chosen);
    s.DialogFileName = QDir::toNativeSeparators(info.absoluteFilePath()).toStdString();
    // A name chosen for a new file is not offered again.
    s.LastFileName = info.exists() ? info.fileName().toStdString() : std::string();
    SetStateValue(kFolderKey, info.absolutePath());
}

QStringList RecentTrendFiles() {
    QStringList files = StateValue(kRecentKey).toStringList();
    // Empty entries are dropped before the list is cut, so blanks take no places.
    files.removeAll(QString());
    return files.mid(0, kRecentFiles);
}

void AddRecentTrendFile(const QString& path) {
    const QString whole = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentTrendFiles();
    // The path is made absolute so one file reached two ways is listed once; removing it before
    // prepending moves an existing entry to the top, e.g. re-adding the third of five files makes
    // it first and the list still holds five.
    files.removeAll(whole);
    files.prepend(whole);
    SaveRecent(files.mid(0, kRecentFiles));
}

void RemoveRecentTrendFile(const QString& path) {
    QStringList files = RecentTrendFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    SaveRecent(files);
}

}  // namespace qv
