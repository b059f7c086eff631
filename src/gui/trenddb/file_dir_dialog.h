// FileDir: the file dialog of the trend menu, for .qrx files.
#pragma once

#include <QWidget>

#include "core/base/app_state.h"

namespace qv {

inline constexpr char kFileDirCaption[] = "Directories - Folders";
inline constexpr char kQrxFilter[] = "Quorvane Database (*.qrx)";

// Takes the request from AppMode (1 open, 2 save), offers LastFileName, and leaves the
// answer in DialogFileName and LastFileName; a cancelled or failed dialog sets AppMode to 6.
void ShowFileDialog(AppState& s, QWidget* parent);
// What the dialog does with a chosen name, for a name given another way: DialogFileName,
// LastFileName and the folder offered next time.
void TakeFileName(AppState& s, const QString& chosen);

}  // namespace qv
