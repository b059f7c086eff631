// "S&olve for…" in a calculator window: the dialog that finds an input lives above the windows
// (gui/solve) and is installed by the program, as the windows cannot reach it themselves.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/base/app_state.h"
#include "core/base/calculator.h"
#include "core/base/numbers.h"

namespace qv {

// What the dialog found: the input's slot, its value, and the answer in one line.
struct SolvedInput {
    int slot = 0;
    Currency value;
    std::string sentence;
};

// Asks which input to find and the target; nullopt when the user leaves (Escape) or no value
// meets the target. The record is left as it was.
using SolveDialogHook =
    std::function<std::optional<SolvedInput>(QWidget* window, const CalculatorDescription&, AppState&)>;
void SetSolveDialog(SolveDialogHook hook);
const SolveDialogHook& SolveDialog();

}  // namespace qv
