// What the main menu's information buttons open: the help documents in the help viewer and
// the settings window.
#pragma once

#include <QString>
#include <optional>

#include "core/base/app_state.h"
#include "core/base/window_id.h"
#include "gui/app/menu_window.h"

namespace qv {

// "use": how to use the program; "guide": the guide to getting rich. Both in the data folder.
QString HelpDocumentPath(const QString& document);
void InstallShellHooks(MenuMain& menu, AppState& s);
// The section of "How to Use the Program" about a dialog, or else about the window on show
// ("top" for any other).
QString HelpSection(std::optional<WindowId> window, const QString& dialog, const AppState& s);
// " — Sample.qrx *": the trend file in memory and a star while it has unsaved changes.
QString TrendTitleDetail(const AppState& s);
// F1 on any window opens "How to Use the Program" at that window's section.
void InstallHelpKey(WindowModel& w, const AppState& s);

}  // namespace qv
