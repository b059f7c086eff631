// quorvane-gui: the windows, started by quorvane with its arguments: none, or a trend file to
// open. It also runs the verbs that need Qt (report --pdf) and, run by hand, every other verb.
#include <QApplication>
#include <QIcon>
#include <QString>
#include <clocale>
#include <iostream>

#include "core/cli/cli.h"
#include "gui/app/cli_pdf_writer.h"
#include "gui/app/guarded_application.h"
#include "gui/app/program.h"
#include "gui/platform/desktop.h"
#include "gui/platform/message_box.h"

namespace {

// One argument naming a trend file (a desktop's "open with") starts the windows on it;
// anything else goes to the command line, which explains what it takes.
bool IsTrendFile(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') return false;
    const QString name = QString::fromLocal8Bit(argv[1]);
    return name.endsWith(".qrx", Qt::CaseInsensitive);
}

}  // namespace

int main(int argc, char** argv) {
    const bool trendFile = IsTrendFile(argc, argv);
    if (argc > 1 && !trendFile) {
        qv::GuardStandardStreams();
        qv::InstallCliPdfWriter();
        return qv::FinishStandardOutput(qv::RunCli(argc, argv, std::cout, std::cerr));
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::cerr << "quorvane: no display found (set DISPLAY or WAYLAND_DISPLAY to start the windows)\n";
        return 1;
    }
    qv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    // Lets the desktop match the windows to the launcher and its icon.
    QGuiApplication::setDesktopFileName("io.github.quorvane.Quorvane");
    QApplication::setWindowIcon(
        QIcon::fromTheme("io.github.quorvane.Quorvane", QIcon(qv::DataFolder() + "/quorvane.png")));
    // Numbers are read with '.' whatever the locale says.
    setlocale(LC_NUMERIC, "C");
    qv::ApplySystemDateStyle();
    qv::ApplySystemNumberStyle();
    qv::SetBeepHandler(&qv::SystemBeep);

    qv::AppState state;
    qv::Program program(state);
    program.Start(trendFile ? QString::fromLocal8Bit(argv[1]) : QString());
    return app.exec();
}
