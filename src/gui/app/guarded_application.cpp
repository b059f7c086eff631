/*
 * Catches exceptions that leave any event handler at the QApplication::notify level, so a failing
 * action is reported and the event loop goes on.
 */
#include "gui/app/guarded_application.h"

#include <cstdio>
#include <exception>

#include "gui/platform/message_box.h"

namespace qv {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    std::string what;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    // Reported outside the handler, so that the box's own events are guarded again.
    ReportEscapedException(what);
    // false tells Qt the event was not handled.
    return false;
}

void ReportEscapedException(const std::string& what) {
    static bool reporting = false;
    // The stderr line is written every time; the flag below only stops a second box while one is
    // open, since the box's own event loop can let another exception through.
    std::fprintf(stderr, "quorvane: the last action was not completed: %s\n", what.c_str());
    if (reporting) return;
    reporting = true;
    ShowMessage("The last action was not completed (" + what + "). Your data in memory is kept.", "Help",
                Buttons::Ok, Icon::Exclamation);
    reporting = false;
}

}  // namespace qv
