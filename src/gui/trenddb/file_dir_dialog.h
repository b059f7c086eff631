// FileDir: the file dialog of the trend menu, for .qrx files, and the files the menu offers
// again (the folder last used, the recent files), kept with the window's state.
#pragma once

#include <QStringList>
#include <QWidget>

#include "core/base/app_state.h"

namespace qv {

inline constexpr char kOpenDialogCaption[] = "Open Trend Database";
inline constexpr char kSaveDialogCaption[] = "Save Trend Database";
inline constexpr char kQrxFilter[] = "Quorvane Database (*.qrx)";
inline constexpr int kRecentFiles = 5;

// Takes the request from AppMode (1 open, 2 save) and leaves the answer in DialogFileName and
// LastFileName; a cancelled or failed dialog sets AppMode to 6. The dialog opens in the folder
// last used (else the documents folder); opening offers LastFileName, saving the file in memory
// or, for a new one, its title. A name saved without an extension gets ".qrx".
void ShowFileDialog(AppState& s, QWidget* parent);
// What the dialog does with a chosen name, for a name given another way: DialogFileName,
// LastFileName and the folder offered next time.
void TakeFileName(AppState& s, const QString& chosen);

// The name a new database is offered under: its title without the characters a file name
// cannot hold, or nothing for an empty title.
QString ProposedFileName(const std::string& title);

// The files last opened or saved, the latest first (at most kRecentFiles).
QStringList RecentTrendFiles();
void AddRecentTrendFile(const QString& path);
void RemoveRecentTrendFile(const QString& path);

}  // namespace qv
