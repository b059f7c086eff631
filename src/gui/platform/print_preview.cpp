#include "gui/platform/print_preview.h"

#include <QAction>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "gui/platform/desktop.h"
#include "gui/platform/form_events.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {

// Runs the preview window over the printer; `draw` paints the pages each time they are needed.
void RunPreview(QtPrinter& printer, QWidget* parent, const std::function<void()>& draw) {
    printer.SetPreviewing(true);
    // Printing from the preview into a PDF asks for a file name: offer the report's own.
    if (!printer.PdfPath().isEmpty()) printer.Printer().setOutputFileName(printer.PdfPath());
    QPrintPreviewDialog preview(&printer.Printer(), parent);
    preview.setObjectName("PrintPreview");
    preview.setWindowTitle("Print Preview");
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter*) { draw(); });
    // A page must be readable at once: most of the screen's height, the page fit to the width;
    // the size and zoom the user left it with come back next time.
    const QSize room = ScreenRoom(parent);
    const int height = room.height() * 88 / 100;
    RestoreWindowSize(&preview, "printPreview",
                      QSize(std::min(room.width() * 9 / 10, height * 9 / 10), height));
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    const double zoom =
        QSettings(ProgramStateFile(), QSettings::IniFormat).value("printPreview/zoom").toDouble();
    if (view) {
        // The dialog sets its own zoom as it opens.
        QTimer::singleShot(0, view, [view, zoom] {
            if (zoom > 0) {
                view->setZoomMode(QPrintPreviewWidget::CustomZoom);
                view->setZoomFactor(zoom);
            } else {
                view->fitToWidth();
            }
        });
    }
    preview.exec();
    RememberWindowSize(&preview, "printPreview");
    if (view) {
        QSettings ini(ProgramStateFile(), QSettings::IniFormat);
        ini.setValue("printPreview/zoom",
                     view->zoomMode() == QPrintPreviewWidget::CustomZoom ? view->zoomFactor() : 0.0);
    }
}

}  // namespace

ReportPrinter PreviewReportPrinter(const QString& reportName) {
    return [reportName](const ReportBody& report, QWidget* parent) {
        {
            // A dry run on text pages asks the report's questions and shows its refusals once.
            TextPrinter dryRun;
            if (report(dryRun, MessageAsker(parent)) != ReportStatus::Printed) return;
        }
        std::unique_ptr<QtPrinter> printer = QtPrinter::ForReport(reportName);
        // Every repaint of the preview, and the printing from it, runs the report again: the
        // user has already answered its questions.
        const Asker agreed = [](const Message& m) {
            return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        };
        RunPreview(*printer, parent, [&] { report(*printer, agreed); });
    };
}

void PreviewPage(const QString& jobName, const std::function<void(QPainter&, const QSizeF& page)>& paint,
                 QWidget* parent) {
    std::unique_ptr<QtPrinter> printer = QtPrinter::ForReport(jobName);
    RunPreview(*printer, parent, [&] {
        try {
            QPainter& painter = printer->Painter();
            paint(painter, QSizeF(printer->Printer().width(), printer->Printer().height()));
            printer->EndJob();
        } catch (const std::exception& e) {
            printer->Abort();
            ShowMessage(PrintFailedMessage(e.what()), parent);
        }
    });
}

QAction* InstallPrintPreview(QWidget* window, const QString& reportName, ReportBody report) {
    return InstallPrintPreviewKey(
        window, [window, reportName, report] { PreviewReportPrinter(reportName)(report, window); });
}

QAction* InstallPrintPreviewKey(QWidget* window, std::function<void()> preview) {
    auto* action = new QAction(QStringLiteral("Print Preview\u2026"), window);
    action->setObjectName("PrintPreview");
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    GiveWindowShortcutsPriority();
    QObject::connect(action, &QAction::triggered, window, std::move(preview));
    window->addAction(action);
    OfferInContextMenus(window);
    return action;
}

void OfferInContextMenus(QWidget* window) {
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->contextMenuPolicy() != Qt::ActionsContextMenu) continue;
        for (QAction* action : window->actions())
            if (!child->actions().contains(action)) child->addAction(action);
    }
}

}  // namespace qv
