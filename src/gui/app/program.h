// Start-up of the windowed program: the shared record, the window model with every window
// registered, the settings, and the main menu on show.
#pragma once

#include <QString>
#include <memory>

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

class Program {
public:
    explicit Program(AppState& s);
    ~Program();
    WindowModel& Windows() { return *windows_; }
    AppState& State() { return s_; }
    // Start-up sequence: lines per page, settings, background, menu; with a trend file, the
    // trend database is opened on it as its "&Open a File from Disk" would.
    void Start(const QString& trendFile = QString());

private:
    void RegisterWindows();
    AppState& s_;
    std::unique_ptr<WindowModel> windows_;
};

}  // namespace qv
