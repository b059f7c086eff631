// The printer of the reports on Qt: the system's default printer, or where there is none a PDF
// file in the user's documents folder (the window tells the user its path). Character columns
// are the width of "0" in the current font; "Courier New" is found as Liberation Mono where it
// is not installed.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/messages.h"
#include "core/base/printing.h"

class QWidget;

namespace qv {

class QtPrinter : public PrintDevice {
public:
    // The default printer; a PDF <documents>/Quorvane/<report>-<yyyyMMdd>-<HHmmss>.pdf when
    // there is none. With QUORVANE_DOCUMENTS_DIR set (tests) that folder stands for the
    // documents folder and the report always goes to a PDF there.
    static std::unique_ptr<QtPrinter> ForReport(const QString& reportName);
    // Always a PDF at this path.
    static std::unique_ptr<QtPrinter> ToPdf(const QString& path);
    ~QtPrinter() override;

    // The PDF written (or to be written); empty when printing on a printer.
    QString PdfPath() const { return pdfPath_; }
    QPrinter& Printer() { return printer_; }
    // The painter of the job, opening the job when needed (for printing window images).
    QPainter& Painter();
    void Abort() noexcept override;

    static QFont QtFont(const PrinterFont& font);

protected:
    void BeginJob() override;
    void BeginPage() override;
    void FinishJob() override;
    void DrawText(double column, const std::string& text) override;
    double TextColumns(const std::string& text) override;
    void LineFeed() override;
    void ApplyFont(const PrinterFont& font) override;
    double MeasureTextHeight(const std::string& text) override;

private:
    explicit QtPrinter(const QString& pdfPath);
    void FitLine();
    double LineHeight() const;
    double ColumnWidth() const;

    QPrinter printer_{QPrinter::HighResolution};
    QPainter painter_;
    QFont font_;
    QString pdfPath_;
    double y_ = 0;
};

// The user's documents folder (QUORVANE_DOCUMENTS_DIR in tests).
QString DocumentsFolder();
// Where a report's PDF goes when there is no printer.
QString ReportPdfPath(const QString& reportName, const QDateTime& when);

// A report procedure: prints on the device, asking through the asker.
using ReportBody = std::function<ReportStatus(PrintDevice&, const Asker&)>;
// Runs a report on a printer; tests put a text printer in its place.
using ReportPrinter = std::function<void(const ReportBody& report, QWidget* parent)>;
// The system printer, or a PDF file where there is none; the user is told where it went.
ReportPrinter SystemReportPrinter(const QString& reportName);

// Lines per page of the default printer's current font, less `reserve`; nothing when there is
// no printer to measure.
std::optional<int16_t> MeasureLinesPerPage(int reserve);

}  // namespace qv
