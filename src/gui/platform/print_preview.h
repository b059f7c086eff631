// Print preview of the reports: the pages as they will print, shown in Qt's preview window,
// from which "Print" prints them with the same report code. "To &Printer" itself is unchanged;
// Ctrl+Shift+P in a window previews what its "To &Printer" prints.
#pragma once

#include <QString>
#include <functional>

#include "gui/platform/qt_printer.h"

class QAction;
class QWidget;

namespace qv {

// A ReportPrinter that previews: the report's questions are asked once, as "To &Printer" asks
// them; the preview opens only when the report would print.
ReportPrinter PreviewReportPrinter(const QString& reportName);

// Ctrl+Shift+P in `window` (while the focus is in it) previews `report`; the action is returned.
QAction* InstallPrintPreview(QWidget* window, const QString& reportName, ReportBody report);
// Ctrl+Shift+P in `window` runs `preview`, for printouts that are no line report.
QAction* InstallPrintPreviewKey(QWidget* window, std::function<void()> preview);

// The window's own actions (export, preview) on a right click of the window and of the
// controls that offer them, such as the result grid.
void OfferInContextMenus(QWidget* window);

// The one page that PrintPage(jobName, paint) prints, in the preview window; printing from it
// draws the page again with the same code.
void PreviewPage(const QString& jobName, const std::function<void(QPainter&, const QSizeF& page)>& paint,
                 QWidget* parent);

}  // namespace qv
