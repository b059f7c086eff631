// Start-up of the windowed program: the shared record, the window model with every window
// registered, the settings, and the main menu on show.
#pragma once

#include <memory>

#include "platform/window_model.h"
#include "shell/app_state.h"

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

// 15840 twips divided by the height of "abc" in the printer's current font, minus `less`,
// to the nearest integer; nothing when there is no printer to measure.
std::optional<int16_t> MeasureLinesPerPage(int less);
// The short date order and separator of the system locale.
void ApplySystemDateStyle();
// Folder of the help documents and the sample file.
QString DataFolder();

}  // namespace qv
