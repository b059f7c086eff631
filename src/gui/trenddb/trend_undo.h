// Undo and redo in the trend windows. The history of the data in memory belongs to the trend
// menu, which owns the data while it is loaded; the steps that change the data run through
// RecordTrendStep so that each can be undone under its name.
#pragma once

#include <QAction>
#include <QWidget>
#include <functional>
#include <string>

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

// Runs `change` of the trend data as the step `name`. Without a trend menu it only runs.
void RecordTrendStep(AppState& s, WindowModel& w, const std::string& name,
                     const std::function<void()>& change);

struct UndoActions {
    QAction* undo = nullptr;  // Ctrl+Z, "&Undo <step>"
    QAction* redo = nullptr;  // Ctrl+Shift+Z, "&Redo <step>"
};
// Adds Undo and Redo to a trend window and to its context menus; `shown` shows the data again
// after either. In a text box with typing of its own to undo, the keys undo that first.
UndoActions InstallUndoActions(QWidget* window, AppState& s, WindowModel& w, std::function<void()> shown);
// Names the steps in the actions' texts, as they stand now.
void NameUndoSteps(const UndoActions& actions, const AppState& s, WindowModel& w);

}  // namespace qv
