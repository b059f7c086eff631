// Open and save dialogs for files: Qt's own file dialog (the same on every desktop), behind a
// thin layer so that tests can answer the next dialog without showing one.
#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

namespace qv {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QString caption;
    // One filter, "Description (*.ext)"; the pattern matches names in any case.
    QString filter;
    QString directory;
    QString presetName;  // the file name offered
    // Saving: added (after a dot) to a name typed without an extension, so that the filter
    // shows the file again.
    QString defaultSuffix;
};

// The dialog as AskFileName shows it (the caller owns it).
QFileDialog* MakeFileDialog(QWidget* parent, const FileDialogRequest& request);
// Runs the dialog modally; the full path chosen (with the default suffix where the name had
// none), or nothing when the user cancels.
std::optional<QString> AskFileName(QWidget* parent, const FileDialogRequest& request);

// Tests: the next AskFileName answers with this path (nothing: the user cancels) and shows
// no dialog. The request it got is kept for inspection.
void SetNextFileName(std::optional<QString> path);
std::optional<FileDialogRequest> LastFileDialogRequest();

}  // namespace qv
