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

}  // namespace qv
