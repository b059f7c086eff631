/*
 * Wires a CSV export into a window and writes the text it yields to a file the user picks.
 * InstallCsvExport makes a Ctrl+E action whose trigger calls the maker, turns a thrown exception
 * or an empty result into a message, and otherwise passes the text to SaveCsv. InstallResultExport
 * supplies a maker built from a grid layout and the rows that KeepResults gathers beside the grid.
 * SaveCsv asks for the name through AskFileName, so a test that queued an answer skips the dialog.
 */
#include "gui/platform/csv_export.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QWidget>
#include <exception>

#include "core/base/safe_file.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/form_events.h"
#include "gui/platform/grid.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {
const char* const kExportTitle = "Export to CSV";
}  // namespace

QAction* InstallCsvExport(QWidget* window, QWidget* target, const QString& fileStem, CsvMaker make) {
    auto* action = new QAction(QStringLiteral("Export to CSV\u2026"), window);
    action->setObjectName("ExportCsv");
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    // The shortcut fires only while the focus is inside this window or its children, so several
    // windows can each hold their own Ctrl+E.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    GiveWindowShortcutsPriority();
    // The connection uses the window as its context and ends with it; a maker that throws or
    // returns nothing stops before any dialog opens.
    QObject::connect(action, &QAction::triggered, window, [window, fileStem, make] {
        std::optional<std::string> text;
        try {
            text = make();
        } catch (const std::exception& e) {
            ShowMessage(e.what(), kExportTitle, Buttons::Ok, Icon::Critical, window);
            return;
        }
        if (!text) {
            ShowMessage("There are no results to export yet.", kExportTitle, Buttons::Ok, Icon::Information,
                        window);
            return;
        }
        SaveCsv(window, fileStem, *text);
    });
    window->addAction(action);
    // A null target, or a target that is the window itself, keeps its context-menu policy.
    if (target && target != window) target->setContextMenuPolicy(Qt::ActionsContextMenu);
    OfferInContextMenus(window);
    return action;
}

QAction* InstallResultExport(QWidget* window, Grid* grid, const QString& fileStem,
                             std::function<const GridLayout&()> layout, const ResultRows* rows) {
    // Only the pointer to the rows is kept, so they must outlive the action; the layout is fetched
    // at export time. No rows and no totals give nothing, which the trigger reports as "no results
    // yet".
    return InstallCsvExport(window, grid, fileStem, [layout, rows]() -> std::optional<std::string> {
        if (rows->rows.empty() && !rows->totals) return std::nullopt;
        return ResultCsv(layout(), *rows);
    });
}

std::optional<QString> SaveCsv(QWidget* parent, const QString& fileStem, const std::string& text) {
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.caption = QStringLiteral("Export to CSV");
    request.filter = QStringLiteral("CSV files (*.csv)");
    request.directory = DocumentsFolder();
    request.presetName = fileStem + ".csv";
    std::optional<QString> chosen = AskFileName(parent, request);
    if (!chosen) return std::nullopt;
    QString path = *chosen;
    // A name typed without an extension gets ".csv": "march" becomes "march.csv", while
    // "march.txt" stays as typed. The request sets no default suffix, so AskFileName adds none
    // itself.
    if (QFileInfo(path).suffix().isEmpty()) path += ".csv";
    // Every write checked and the file renamed into place: a full disk leaves the old file.
    const WriteResult written = WriteFileChecked(path.toStdString(), text);
    if (!written) {
        ShowMessage("The file could not be written:\n" + QDir::toNativeSeparators(path).toStdString() + "\n" +
                        written.message,
                    kExportTitle, Buttons::Ok, Icon::Critical, parent);
        return std::nullopt;
    }
    ShowMessage("Exported to\n" + QDir::toNativeSeparators(path).toStdString() +
                    (written.otherNames ? std::string("\n(") + kOtherNamesNote + ")" : std::string()),
                kExportTitle, Buttons::Ok, Icon::Information, parent);
    return path;
}

void KeepResults(ResultRows& kept, const CalcOutcome& outcome) {
    // The reset comes before the message check, so an outcome that both clears and carries a
    // message leaves the kept rows empty.
    if (outcome.clearGrid) kept = {};
    if (outcome.message) return;
    kept.rows.insert(kept.rows.end(), outcome.results.rows.begin(), outcome.results.rows.end());
    kept.names.insert(kept.names.end(), outcome.results.names.begin(), outcome.results.names.end());
    // Totals are replaced only when the outcome has them, so earlier totals survive a run without
    // any.
    if (outcome.results.totals) kept.totals = outcome.results.totals;
}

}  // namespace qv
