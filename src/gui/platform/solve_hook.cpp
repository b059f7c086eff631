/*
 * Stores the installed solve dialog in one static that SetSolveDialog replaces and SolveDialog
 * reads back.
 */
#include "gui/platform/solve_hook.h"

#include <utility>

namespace qv {

namespace {
SolveDialogHook& Hook() {
    static SolveDialogHook hook;
    return hook;
}
}  // namespace

void SetSolveDialog(SolveDialogHook hook) {
    Hook() = std::move(hook);
}

const SolveDialogHook& SolveDialog() {
    return Hook();
}

}  // namespace qv
