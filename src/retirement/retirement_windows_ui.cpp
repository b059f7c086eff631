#include "retirement/retirement_windows_ui.h"

#include <QDir>

#include "growth/findcomp_window.h"
#include "platform/message_box.h"
#include "platform/qt_printer.h"
#include "retirement/income_window.h"
#include "retirement/plank_window.h"

namespace qv {

void RegisterRetirementWindows(AppState& s, WindowModel& w) {
    w.Register("Income", [&s, &w] { return new Income(s, w); });
    w.Register("PlanK", [&s, &w] { return new PlanK(s, w); });
    w.Register("FindComp", [&s, &w] { return new FindComp(s, w); });
}

ReportPrinter SystemReportPrinter(const QString& reportName) {
    return [reportName](const ReportBody& report, QWidget* parent) {
        const Asker ask = MessageAsker(parent);
        ReportStatus status;
        QString pdf;
        {
            // The job only opens when the report prints its first line, after the user said Yes.
            std::unique_ptr<QtPrinter> printer = QtPrinter::ForReport(reportName);
            pdf = printer->PdfPath();
            status = report(*printer, ask);
        }
        if (status == ReportStatus::Printed && !pdf.isEmpty())
            ask(Message{"The report was printed to the file " + QDir::toNativeSeparators(pdf).toStdString(),
                        "Printer", Buttons::Ok, Icon::Information});
    };
}

}  // namespace qv
