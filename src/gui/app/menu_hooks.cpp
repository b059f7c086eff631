#include "gui/app/menu_hooks.h"

#include <QHash>

#include "gui/app/symbol_fonts_dialog.h"
#include "gui/platform/desktop.h"
#include "gui/platform/help_viewer.h"

namespace qv {

QString HelpDocumentPath(const QString& document) {
    return DataFolder() + (document == QLatin1String("guide") ? "/guide.html" : "/howto.html");
}

QString HelpSection(const QString& window, const AppState& s) {
    if (window == QLatin1String("CalcInpt")) return s.AppMode == 2 ? "comparisons" : "planner";
    static const QHash<QString, QString> sections = {
        {"MenuMain", "menu"},         {"PlanK", "plan401k"},    {"Income", "retirement"},
        {"CalCaptl", "capital"},      {"FindComp", "compound"}, {"Form1", "charts"},
        {"Trendmenu", "trend"},       {"Dbase", "entry"},       {"Averatios", "averages"},
        {"TrendGraph", "trendchart"}, {"Calcyear", "year"},     {"InRecNum", "correct"},
        {"SymbolFonts", "settings"},
    };
    return sections.value(window, QStringLiteral("top"));
}

QString TrendTitleDetail(const AppState& s) {
    QString detail;
    if (!s.LoadedFileName.empty())
        detail = QString::fromUtf8(" \u2014 ") + QString::fromStdString(s.LoadedFileName);
    if (s.FileChanged == 1 && s.RecordCount > 0) detail += " *";
    return detail;
}

void InstallHelpKey(WindowModel& w, const AppState& s) {
    w.onHelpKey = [&w, &s](const QString& window) {
        ShowHelpDocument(HelpDocumentPath("use"), w.TopLevel(), HelpSection(window, s));
    };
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
