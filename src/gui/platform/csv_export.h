// Results that leave the program as CSV: Ctrl+E in a window and "Export to CSV…" on its grid's
// context menu ask for a file name (in the documents folder) and write the text the window makes.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/base/result_csv.h"

class QAction;
class QWidget;

namespace qv {

class Grid;

// The CSV text at the time of export; nothing when there is nothing to export yet. What it
// throws is told to the user.
using CsvMaker = std::function<std::optional<std::string>()>;

// Adds the export to `window` (Ctrl+E while the focus is in it) and to the context menu of
// `target` (its grid or list). `fileStem` names the file offered. The action is returned.
QAction* InstallCsvExport(QWidget* window, QWidget* target, const QString& fileStem, CsvMaker make);

// A calculator's export: the grid's layout and the raw rows the window keeps beside its grid;
// nothing is exported while there are none.
QAction* InstallResultExport(QWidget* window, Grid* grid, const QString& fileStem,
                             std::function<const GridLayout&()> layout, const ResultRows* rows);

// Asks where to save (the CSV filter) and writes the text; the user is told where it went or
// why it failed. The path written, nothing when cancelled or failed.
std::optional<QString> SaveCsv(QWidget* parent, const QString& fileStem, const std::string& text);

// Keeps a window's raw rows in step with its grid: a calculation that clears the grid starts
// them afresh, and a successful one adds its rows (the growing grids add one entry each time).
void KeepResults(ResultRows& kept, const CalcOutcome& outcome);

}  // namespace qv
