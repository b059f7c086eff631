/*
 * Connects the menu's help and settings buttons and the F1 key to the help viewer and the settings
 * dialog, and picks the help section for what is in front. HelpSection prefers a named dialog over
 * the window and falls back to "top" for any name it does not know. InstallShellHooks must run
 * after the menu is built, since it enables the three buttons the menu's constructor leaves
 * disabled.
 */
#include "gui/app/menu_hooks.h"

#include <QApplication>
#include <QHash>
#include <utility>

#include "gui/app/symbol_fonts_dialog.h"
#include "gui/platform/desktop.h"
#include "gui/platform/help_viewer.h"

namespace qv {

QString HelpDocumentPath(const QString& document) {
    // Any name other than "guide", "use" included, opens howto.html.
    return DataFolder() + (document == QLatin1String("guide") ? "/guide.html" : "/howto.html");
}

QString HelpSection(std::optional<WindowId> window, const QString& dialog, const AppState& s) {
    if (!dialog.isEmpty()) {
        static const QHash<QString, QString> dialogs = {{"Calcyear", "year"},
                                                        {"InRecNum", "correct"},
                                                        {"SymbolFonts", "settings"},
                                                        {"SolveFor", "solve"},
                                                        {"PlanRules", "planrules"}};
        // An unlisted dialog name gives "top", not the window's section.
        return dialogs.value(dialog, QStringLiteral("top"));
    }
    if (!window) return QStringLiteral("top");
    // The growth window serves both planning and comparisons, told apart by AppMode 2.
    if (*window == WindowId::Growth) return s.AppMode == 2 ? "comparisons" : "planner";
    // The 401(k) under plan rules works by them.
    if (*window == WindowId::Plan401k && !s.PlanRules.empty()) return QStringLiteral("planrules");
    // Plan401k is listed here for its own section when no plan rules are set.
    static const std::pair<WindowId, const char*> sections[] = {
        {WindowId::Menu, "menu"},         {WindowId::Plan401k, "plan401k"},
        {WindowId::Income, "retirement"}, {WindowId::Capital, "capital"},
        {WindowId::Compound, "compound"}, {WindowId::Chart, "charts"},
        {WindowId::TrendMenu, "trend"},   {WindowId::TrendEntry, "entry"},
        {WindowId::Averages, "averages"}, {WindowId::TrendGraph, "trendchart"},
        {WindowId::Risk, "riskview"}};
    for (const auto& [id, section] : sections)
        if (id == *window) return section;
    return QStringLiteral("top");
}

QString TrendTitleDetail(const AppState& s) {
    QString detail;
    if (!s.LoadedFileName.empty())
        detail = QString::fromUtf8(" \u2014 ") + QString::fromStdString(s.LoadedFileName);
    // The star needs records as well, the same condition UnsavedDataQuestion uses, so a changed
    // but empty database shows none.
    if (s.FileChanged == 1 && s.RecordCount > 0) detail += " *";
    return detail;
}

void InstallHelpKey(WindowModel& w, const AppState& s) {
    // The handler keeps references to w and s, so both must outlive it.
    w.onHelpKey = [&w, &s](std::optional<WindowId> window, const QString& dialog) {
        // Over a modal dialog the viewer belongs to the dialog: a window of the program's main
        // window would open beneath it, neither scrolled nor closed while the dialog is up.
        QWidget* modal = QApplication::activeModalWidget();
        ShowHelpDocument(HelpDocumentPath("use"), modal ? modal : w.TopLevel(),
                         HelpSection(window, dialog, s));
    };
}

void InstallShellHooks(MenuMain& menu, AppState& s) {
    // The viewer belongs to the program's window, so the menu stays usable while it is open.
    menu.openHelp = [&menu](const QString& document) {
        ShowHelpDocument(HelpDocumentPath(document), menu.window());
    };
    menu.openSettings = [&menu, &s] {
        SymbolFonts dialog(s, &menu);
        // exec is modal: the handler returns only after the dialog is closed.
        dialog.exec();
    };
    menu.HowGetRich->setEnabled(true);
    menu.HowtoUse->setEnabled(true);
    menu.PtrFnt->setEnabled(true);
}

}  // namespace qv
