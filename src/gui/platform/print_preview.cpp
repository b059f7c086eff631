#include "gui/platform/print_preview.h"

#include <QAction>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QWidget>

#include "gui/platform/message_box.h"

namespace qv {

ReportPrinter PreviewReportPrinter(const QString& reportName) {
    return [reportName](const ReportBody& report, QWidget* parent) {
        {
            // A dry run on text pages asks the report's questions and shows its refusals once.
            TextPrinter dryRun;
            if (report(dryRun, MessageAsker(parent)) != ReportStatus::Printed) return;
        }
        std::unique_ptr<QtPrinter> printer = QtPrinter::ForReport(reportName);
        printer->SetPreviewing(true);
        // Every repaint of the preview, and the printing from it, runs the report again: the
        // user has already answered its questions.
        const Asker agreed = [](const Message& m) {
            return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        };
        QPrintPreviewDialog preview(&printer->Printer(), parent);
        preview.setObjectName("PrintPreview");
        preview.setWindowTitle("Print Preview");
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter*) { report(*printer, agreed); });
        preview.exec();
    };
}

QAction* InstallPrintPreview(QWidget* window, const QString& reportName, ReportBody report) {
    auto* action = new QAction(QStringLiteral("Print Preview\u2026"), window);
    action->setObjectName("PrintPreview");
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, window,
                     [window, reportName, report] { PreviewReportPrinter(reportName)(report, window); });
    window->addAction(action);
    return action;
}

}  // namespace qv
