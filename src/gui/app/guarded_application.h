// The program's QApplication: an exception that escapes an event handler is reported in a
// message box and the program goes on, instead of ending it in the middle of the user's work.
#pragma once

#include <QApplication>
#include <string>

namespace qv {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The report of an escaped exception: on stderr and, unless one is already shown, in a box.
void ReportEscapedException(const std::string& what);

}  // namespace qv
