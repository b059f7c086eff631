// Quorvane: with a verb on the command line it calculates without a display; otherwise it
// starts the windows.
#include <QApplication>
#include <clocale>
#include <cstring>
#include <iostream>

#include "core/base/numbers.h"
#include "core/cli/cli.h"
#include "gui/app/cli_pdf_writer.h"
#include "gui/app/guarded_application.h"
#include "gui/app/program.h"
#include "gui/platform/desktop.h"
#include "gui/platform/message_box.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        qv::InstallCliPdfWriter();
        return qv::RunCli(argc, argv, std::cout, std::cerr);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::cerr << "quorvane: no display found (set DISPLAY or WAYLAND_DISPLAY to start the windows)\n";
        return 1;
    }
    qv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    // Numbers are read with '.' whatever the locale says.
    setlocale(LC_NUMERIC, "C");
    qv::ApplySystemDateStyle();
    qv::SetBeepHandler(&qv::SystemBeep);

    qv::AppState state;
    qv::Program program(state);
    program.Start();
    return app.exec();
}
