#include "gui/app/cli_pdf_writer.h"

#include <QApplication>
#include <QString>
#include <clocale>
#include <memory>

#include "core/base/safe_file.h"
#include "core/cli/cli.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {

// Qt's own warnings (a missing runtime folder, a painter that could not start) are no part of
// the command line's output: its failures are told in its own words.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

bool WritePdf(const std::string& path, const PdfPrint& print, std::string& error) {
    if (path.empty()) {
        error = "no PDF file name";
        return false;
    }
    const QtMessageHandler previous = qInstallMessageHandler(&Quiet);
    struct Restore {
        QtMessageHandler h;
        ~Restore() { qInstallMessageHandler(h); }
    } restore{previous};
    // The command line runs before any Qt starts; fonts and the PDF engine need an application.
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quorvane";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        // Numbers are read with '.' whatever the locale says.
        setlocale(LC_NUMERIC, "C");
    }
    std::unique_ptr<QtPrinter> printer = QtPrinter::ToPdf(QString::fromStdString(path));
    if (!printer) {
        error = "cannot write " + ShortPath(QString::fromStdString(path));
        return false;
    }
    print(*printer);
    // Not a failure; the caller tells it beside the result.
    if (printer->ReplacedOtherNames()) error = kOtherNamesNote;
    printer.reset();
    return true;
}

}  // namespace

void InstallCliPdfWriter() {
    SetPdfWriter(&WritePdf);
}

}  // namespace qv
