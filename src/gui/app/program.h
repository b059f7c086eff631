// Start-up of the windowed program: the shared record, the window model with every window
// registered, the settings, and the main menu on show.
#pragma once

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
    // Start-up sequence: lines per page, settings, background, menu.
    void Start();

private:
    void RegisterWindows();
    AppState& s_;
    std::unique_ptr<WindowModel> windows_;
};

}  // namespace qv
