// What the program takes from the desktop it runs on: the folder of its data files and the
// short date style and number separators of the system locale.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace qv {

// Folder of the help documents and the sample file: beside the program in a build tree,
// <prefix>/share/quorvane when installed.
QString DataFolder();
// The short date order and separator of the system locale.
void ApplySystemDateStyle();
// The decimal and grouping separators of the system locale, for reading typed figures.
void ApplySystemNumberStyle();

// The file of what the windows keep between runs (window size, the chosen number style).
QString ProgramStateFile();
// How figures are shown: the program's "1,234.56", or as the desktop writes them. Kept in the
// state file, so that Personal.qrp keeps its three fields.
enum class NumberStyle { Program, Desktop };
NumberStyle SavedNumberStyle();
void SaveNumberStyle(NumberStyle style);
// Makes the windows, grids, reports and charts show figures in the style.
void ApplyNumberStyle(NumberStyle style);

// How many earlier versions of a trend file a save keeps (.bak, .bak2 ...): `files/backups` in
// the state file, 0 to 9, else `fallback`.
int SavedBackupCount(int fallback);

// Sizes a window as it was last left (under `key` in the state file), else as `wanted`; either
// way no larger than the screen it opens on, whatever the scale.
void RestoreWindowSize(QWidget* window, const QString& key, QSize wanted);
void RememberWindowSize(const QWidget* window, const QString& key);
// The room on the screen of `near` (or the primary screen), in logical pixels.
QSize ScreenRoom(const QWidget* near);

}  // namespace qv
