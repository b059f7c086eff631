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
#include <QTemporaryFile>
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
    // Ends a job drawn through Painter(): the PDF is in place, or PrinterError says why not.
    void EndJob() { FinishJob(); }
    void Abort() noexcept override;
    // While a print preview draws its pages, jobs end without a PDF: only a print started from
    // the preview writes one.
    void SetPreviewing(bool on) { previewing_ = on; }
    // Whether the PDF replaced a file that had other hard links (they keep the old version).
    bool ReplacedOtherNames() const { return otherNames_; }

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
    // Puts the finished PDF at its path: complete or not at all.
    void DeliverPdf();

    QString pdfPath_;
    // The PDF is drawn here first, so that a failed job never leaves part of a file.
    std::unique_ptr<QTemporaryFile> work_;
    bool previewing_ = false;
    // Only the program's own report folder is made; a folder a user named must exist.
    bool makeFolder_ = false;
    bool otherNames_ = false;
    double y_ = 0;
};

// A path for a message: as it is, or its start and end when it is long.
std::string ShortPath(const QString& path);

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

// The message telling the user where a printout went as a PDF: "The <what> was saved as <path>".
Message SavedAsMessage(const std::string& what, const QString& pdfPath);

struct PagePrintout {
    bool ok = false;
    QString pdfPath;  // the PDF written; empty when it went to a printer
    QString error;
};
// One page as one job: paint draws it with the printer's own painter (vectors, not an image of
// the screen), given the page's size in device pixels; on the default printer or into a PDF.
PagePrintout PrintPage(const QString& jobName,
                       const std::function<void(QPainter&, const QSizeF& page)>& paint);

// Lines per page of the default printer's current font, less `reserve`; nothing when there is
// no printer to measure.
std::optional<int16_t> MeasureLinesPerPage(int reserve);

}  // namespace qv
