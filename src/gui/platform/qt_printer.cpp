/*
 * Puts the PrintDevice interface on Qt. QtPrinter draws report lines on a QPrinter through one
 * QPainter, opens the job on the first Painter or drawing call, and starts a new sheet when a line
 * would run past the foot of the page. ForReport chooses a PDF over the printer when
 * QUORVANE_DOCUMENTS_DIR is set or there is no default printer. A PDF is drawn into a temporary
 * work file, checked for its closing trailer when the job finishes, and only then written to its
 * real path. The free functions build and shorten PDF paths, run a whole report and report where
 * its PDF went, print one painted page, and measure lines per page.
 */
#include "gui/platform/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "core/base/safe_file.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {

// The printer's standard font (font choice 0).
const PrinterFont kStandardFont{"Courier New", 10, false};

}  // namespace

// The folder is looked up in order: the environment variable, Qt's documents location, then
// ~/Documents.
QString DocumentsFolder() {
    QString dir = qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + "/Documents";
    return dir;
}

std::string ShortPath(const QString& path) {
    // A 100-character path keeps its first 28 and last 29 characters around "...", which makes
    // exactly 60.
    constexpr int kLongest = 60;
    if (path.size() <= kLongest) return path.toStdString();
    return (path.left(kLongest / 2 - 2) + "..." + path.right(kLongest / 2 - 1)).toStdString();
}

QString ReportPdfPath(const QString& reportName, const QDateTime& when) {
    const QString folder = DocumentsFolder() + "/Quorvane";
    // The timestamp has second resolution; when stem.pdf exists the loop tries stem-2.pdf,
    // stem-3.pdf and so on until it finds a free name.
    const QString stem = folder + "/" + reportName + "-" + when.toString("yyyyMMdd-HHmmss");
    QString path = stem + ".pdf";
    // Two printouts within a second must not overwrite each other.
    for (int n = 2; QFileInfo::exists(path); ++n) path = stem + "-" + QString::number(n) + ".pdf";
    return path;
}

std::unique_ptr<QtPrinter> QtPrinter::ForReport(const QString& reportName) {
    const bool toPdf =
        qEnvironmentVariableIsSet("QUORVANE_DOCUMENTS_DIR") || QPrinterInfo::defaultPrinter().isNull();
    std::unique_ptr<QtPrinter> printer(
        new QtPrinter(toPdf ? ReportPdfPath(reportName, QDateTime::currentDateTime()) : QString()));
    // Only report PDFs may create their folder; ToPdf leaves makeFolder_ false, so its folder must
    // already exist.
    printer->makeFolder_ = true;
    return printer;
}

std::unique_ptr<QtPrinter> QtPrinter::ToPdf(const QString& path) {
    return std::unique_ptr<QtPrinter>(new QtPrinter(path));
}

QtPrinter::QtPrinter(const QString& pdfPath)
    : PrintDevice(kStandardFont), font_(QtFont(kStandardFont)), pdfPath_(pdfPath) {
    // An empty pdfPath means the job goes to the printer and no work file is made.
    if (!pdfPath_.isEmpty()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        work_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/quorvane-XXXXXX.pdf");
        // Without a work file the job fails at its start, with the message of an unwritable file.
        if (work_->open()) {
            work_->close();
            // If the work file cannot be opened, its fileName stays empty, and BeginJob turns that
            // into an unwritable-file error.
            printer_.setOutputFileName(work_->fileName());
        }
    }
    printer_.setDocName(pdfPath_.isEmpty() ? QStringLiteral("Quorvane report")
                                           : QFileInfo(pdfPath_).completeBaseName());
    // Narrow margins: the widest report reaches column 79 in 12 point.
    printer_.setPageMargins(QMarginsF(0.25, 0.3, 0.1, 0.3), QPageLayout::Inch);
}

QtPrinter::~QtPrinter() {
    // Only the painter is ended here and no PDF is delivered; the work file goes away with work_.
    if (painter_.isActive()) painter_.end();
}

QFont QtPrinter::QtFont(const PrinterFont& f) {
    QFont font;
    QStringList families{QString::fromStdString(f.name)};
    // On systems without Courier New, the fallback families keep the report monospaced.
    if (f.name == "Courier New")
        families << "Liberation Mono"
                 << "Courier";
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    return font;
}

QPainter& QtPrinter::Painter() {
    // The first request for the painter opens the job, including the PDF folder checks in
    // BeginJob.
    if (!painter_.isActive()) BeginJob();
    return painter_;
}

void QtPrinter::BeginJob() {
    if (!pdfPath_.isEmpty()) {
        const QString folder = QFileInfo(pdfPath_).absolutePath();
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        if (makeFolder_ && !QDir().mkpath(folder))
            throw PrinterError("The folder " + ShortPath(folder) + " cannot be created.");
        // This catches a ToPdf path whose folder is missing, since such a folder is never created.
        if (!QFileInfo(folder).isDir())
            throw PrinterError("The file " + ShortPath(pdfPath_) +
                               " cannot be written: its folder does not exist.");
    }
    // The job fails when the work file never opened or the painter cannot begin; the message names
    // the PDF in PDF mode and the printer otherwise.
    if ((work_ && work_->fileName().isEmpty()) || !painter_.begin(&printer_)) {
        if (!pdfPath_.isEmpty())
            throw PrinterError("The file " + ShortPath(pdfPath_) + " cannot be written.");
        throw PrinterError("The printer " + printer_.printerName().toStdString() + " is not ready.");
    }
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    // y_ is the top of the next line in device pixels, measured from the top of the printable
    // area.
    y_ = 0;
}

void QtPrinter::BeginPage() {
    if (!printer_.newPage()) throw PrinterError("The printer cannot start a new page.");
    y_ = 0;
}

void QtPrinter::FinishJob() {
    // work_ exists only in PDF mode and until Abort, so an aborted job never delivers a file.
    if (painter_.isActive() && !painter_.end()) throw PrinterError("The printer did not finish the job.");
    if (work_) DeliverPdf();
}

void QtPrinter::DeliverPdf() {
    const QString target = ShortPath(pdfPath_).c_str();
    QFile work(work_->fileName());
    QByteArray bytes;
    if (work.open(QIODevice::ReadOnly)) bytes = work.readAll();
    // While previewing, an empty work file is normal and not an error.
    if (bytes.isEmpty() && previewing_) return;
    // The PDF engine does not report a failed write: a complete file ends with its trailer.
    if (bytes.isEmpty() || !bytes.trimmed().endsWith("%%EOF"))
        throw PrinterError("The file " + target.toStdString() + " could not be completed (" +
                           work.errorString().toStdString() + ").");
    auto failed = [&target](const QFileDevice& f) {
        return PrinterError("The file " + target.toStdString() + " cannot be written (" +
                            f.errorString().toStdString() + ").");
    };
    const QFileInfo info(pdfPath_);
    if (info.exists() && !info.isFile()) {
        // A device or a pipe is written as it is; it is no file to replace or remove.
        QFile out(pdfPath_);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size())
            throw failed(out);
        out.close();
        if (out.error() != QFileDevice::NoError) throw failed(out);
        return;
    }
    // Written beside, every write checked, and renamed: a full disk leaves the old file or
    // none, never part of one.
    const WriteResult written =
        WriteFileChecked(pdfPath_.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())));
    // A failed WriteFileChecked carries its own message, which is added to the PrinterError.
    if (!written)
        throw PrinterError("The file " + target.toStdString() + " cannot be written (" + written.message +
                           ").");
    otherNames_ = written.otherNames;
}

void QtPrinter::Abort() noexcept {
    if (painter_.isActive()) {
        // After abort the painter may still be active, so it is ended explicitly.
        printer_.abort();
        if (painter_.isActive()) painter_.end();
    }
    // A report that failed half-way leaves no half file behind: only the work file had it.
    work_.reset();
}

double QtPrinter::LineHeight() const {
    return QFontMetricsF(font_, &printer_).height();
}

double QtPrinter::ColumnWidth() const {
    // One column is the advance width of "0". With 50 px per column, column 11 starts at x = 500.
    return QFontMetricsF(font_, &printer_).horizontalAdvance(QChar('0'));
}

void QtPrinter::FitLine() {
    // Past the foot of the paper the printer goes on on the next sheet.
    if (y_ > 0 && y_ + LineHeight() > printer_.height()) {
        BeginPage();
        CountOverflowPage();
    }
}

void QtPrinter::DrawText(double column, const std::string& text) {
    FitLine();
    const QFontMetricsF fm(font_, &printer_);
    // drawText positions text by its baseline, so the ascent is added to the top of the line.
    painter_.drawText(QPointF((column - 1) * ColumnWidth(), y_ + fm.ascent()), QString::fromStdString(text));
}

double QtPrinter::TextColumns(const std::string& text) {
    // The width is given in columns, so in a monospaced font "abc" measures 3.0.
    return QFontMetricsF(font_, &printer_).horizontalAdvance(QString::fromStdString(text)) / ColumnWidth();
}

void QtPrinter::LineFeed() {
    FitLine();
    y_ += LineHeight();
}

void QtPrinter::ApplyFont(const PrinterFont& font) {
    font_ = QtFont(font);
    if (painter_.isActive()) painter_.setFont(font_);
}

double QtPrinter::MeasureTextHeight(const std::string&) {
    // Device pixels become twips (1/1440 inch): a 100 px line at 1200 dpi is 120 twips.
    return LineHeight() * 1440.0 / printer_.resolution();
}

ReportPrinter SystemReportPrinter(const QString& reportName) {
    return [reportName](const ReportBody& report, QWidget* parent) {
        // One asker serves the whole report, so every question uses the same parent window.
        const Asker ask = MessageAsker(parent);
        ReportStatus status;
        QString pdf;
        {
            // The job only opens when the report prints its first line, after the user said Yes.
            std::unique_ptr<QtPrinter> printer = QtPrinter::ForReport(reportName);
            pdf = printer->PdfPath();
            // The printer is destroyed when this block ends, which ends any painter still active
            // before the message box appears.
            status = report(*printer, ask);
        }
        // Only a report that actually printed to a PDF shows the saved-as box, with Open and Show
        // Folder.
        if (status == ReportStatus::Printed && !pdf.isEmpty())
            ShowFileMessage(SavedAsMessage("report", pdf), pdf, parent);
    };
}

Message SavedAsMessage(const std::string& what, const QString& pdfPath) {
    return Message{"The " + what + " was saved as " + QDir::toNativeSeparators(pdfPath).toStdString(),
                   "Printer", Buttons::Ok, Icon::Information};
}

PagePrintout PrintPage(const QString& jobName,
                       const std::function<void(QPainter&, const QSizeF& page)>& paint) {
    PagePrintout result;
    auto printer = QtPrinter::ForReport(jobName);
    try {
        QPainter& painter = printer->Painter();
        const QPrinter& device = printer->Printer();
        paint(painter, QSizeF(device.width(), device.height()));
        // EndJob delivers the PDF, so a failed write also lands in the catch below: Abort removes
        // the work file and the error text is returned.
        printer->EndJob();
    } catch (const std::exception& e) {
        printer->Abort();
        result.error = QString::fromStdString(e.what());
        return result;
    }
    result.ok = true;
    result.pdfPath = printer->PdfPath();
    return result;
}

std::optional<int16_t> MeasureLinesPerPage(int reserve) {
    // With no default printer there is nothing to measure.
    if (QPrinterInfo::defaultPrinter().isNull()) return std::nullopt;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    // The measurement uses the default QFont, not the report font.
    QFontMetricsF fm(QFont(), &printer);
    try {
        // A RuntimeError from LinesPerPageFor is reported as no result rather than passed on to
        // the caller.
        return LinesPerPageFor(fm.height() * 1440.0 / printer.resolution(), reserve);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace qv
