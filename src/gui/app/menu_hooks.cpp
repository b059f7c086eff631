#include "gui/app/menu_hooks.h"

#include "gui/app/symbol_fonts_dialog.h"
#include "gui/platform/desktop.h"
#include "gui/platform/help_viewer.h"

namespace qv {

QString HelpDocumentPath(const QString& document) {
    return DataFolder() + (document == QLatin1String("guide") ? "/guide.html" : "/howto.html");
}

void InstallShellHooks(MenuMain& menu, AppState& s) {
    // The viewer belongs to the program's window, so the menu stays usable while it is open.
    menu.openHelp = [&menu](const QString& document) {
        ShowHelpDocument(HelpDocumentPath(document), menu.window());
    };
    menu.openSettings = [&menu, &s] {
        SymbolFonts dialog(s, &menu);
        dialog.exec();
    };
    menu.HowGetRich->setEnabled(true);
    menu.HowtoUse->setEnabled(true);
    menu.PtrFnt->setEnabled(true);
}

}  // namespace qv
