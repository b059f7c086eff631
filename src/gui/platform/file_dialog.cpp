/*
 * Asks for a file name with Qt's non-native dialog or, when a test has queued answers, takes the
 * next answer and shows nothing. The queue and the last request are file-level statics shared by
 * every caller in the process. Each AskFileName records its request first, then uses one queued
 * answer if there is one.
 */
#include "gui/platform/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <deque>

namespace qv {

namespace {
// Each queued answer serves one dialog; an empty path is a Cancel.
std::deque<QString> g_answers;
// The request of the latest AskFileName, whether it was answered from the queue or by the dialog.
std::optional<FileDialogRequest> g_last;

QString WithSuffix(const FileDialogRequest& r, const QString& path) {
    // Only a save with a default suffix and a name without an extension changes: "report" with
    // suffix "qrx" becomes "report.qrx", while "report.txt" stays.
    if (r.mode != FileDialogMode::Save || r.defaultSuffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + "." + r.defaultSuffix;
}
}  // namespace

void SetNextFileName(std::optional<QString> path) {
    // Nothing is queued as an empty string, which AskFileName reads as a Cancel; an empty path
    // given here is a Cancel as well.
    g_answers.push_back(path.value_or(QString()));
}

std::optional<FileDialogRequest> LastFileDialogRequest() {
    return g_last;
}

QFileDialog* MakeFileDialog(QWidget* parent, const FileDialogRequest& r) {
    auto* d = new QFileDialog(parent, r.caption, r.directory);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    // Old files are often named in capitals (SAMPLE.QRX): the filter ignores case.
    d->setFilter(d->filter() & ~QDir::CaseSensitive);
    if (!r.filter.isEmpty()) {
        d->setNameFilter(r.filter);
        d->selectNameFilter(r.filter);
    }
    if (r.mode == FileDialogMode::Save) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        // The old file is kept as a backup by the save itself.
        d->setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!r.defaultSuffix.isEmpty()) d->setDefaultSuffix(r.defaultSuffix);
    } else {
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setFileMode(QFileDialog::ExistingFile);
    }
    if (!r.presetName.isEmpty()) d->selectFile(r.presetName);
    return d;
}

std::optional<QString> AskFileName(QWidget* parent, const FileDialogRequest& r) {
    g_last = r;
    if (!g_answers.empty()) {
        const QString answer = g_answers.front();
        g_answers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return WithSuffix(r, answer);
    }
    QFileDialog* d = MakeFileDialog(parent, r);
    std::optional<QString> chosen;
    // An accepted dialog with no file selected counts as a Cancel; the dialog is deleted whatever
    // the answer.
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
        chosen = WithSuffix(r, d->selectedFiles().first());
    delete d;
    return chosen;
}

}  // namespace qv
