#include "gui/app/cli_pdf_writer.h"

#include <QApplication>
#include <QString>
#include <clocale>
#include <memory>

#include "core/cli/cli.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {

bool WritePdf(const std::string& path, const PdfPrint& print, std::string& error) {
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
        error = "cannot write " + path;
        return false;
    }
    print(*printer);
    printer.reset();
    return true;
}

}  // namespace

void InstallCliPdfWriter() {
    SetPdfWriter(&WritePdf);
}

}  // namespace qv
