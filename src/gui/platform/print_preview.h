// Print preview of the reports: the pages as they will print, shown in Qt's preview window,
// from which "Print" prints them with the same report code. "To &Printer" itself is unchanged;
// Ctrl+Shift+P in a window previews what its "To &Printer" prints.
#pragma once

#include <QString>

#include "gui/platform/qt_printer.h"

class QAction;
class QWidget;

namespace qv {

// A ReportPrinter that previews: the report's questions are asked once, as "To &Printer" asks
// them; the preview opens only when the report would print.
ReportPrinter PreviewReportPrinter(const QString& reportName);

// Ctrl+Shift+P in `window` (while the focus is in it) previews `report`; the action is returned.
QAction* InstallPrintPreview(QWidget* window, const QString& reportName, ReportBody report);

}  // namespace qv
