// What the main menu's information buttons open: the help documents in the help viewer and
// the settings window.
#pragma once

#include <QString>

#include "core/base/app_state.h"
#include "gui/app/menu_window.h"

namespace qv {

// "use": how to use the program; "guide": the guide to getting rich. Both in the data folder.
QString HelpDocumentPath(const QString& document);
void InstallShellHooks(MenuMain& menu, AppState& s);
// The section of "How to Use the Program" about a window or dialog ("top" for any other).
QString HelpSection(const QString& window, const AppState& s);
// " — Sample.qrx *": the trend file in memory and a star while it has unsaved changes.
QString TrendTitleDetail(const AppState& s);
// F1 on any window opens "How to Use the Program" at that window's section.
void InstallHelpKey(WindowModel& w, const AppState& s);

}  // namespace qv
