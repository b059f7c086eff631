// The calculator windows as the registry lists them, so that a test over every window covers a
// new calculator without being told.
#pragma once

#include <algorithm>
#include <vector>

#include "core/base/window_id.h"
#include "core/calculators/registry.h"

namespace qv::test {

// Each calculator's window once, in the registry's order (the deposit dialog has none of its own).
inline std::vector<WindowId> CalculatorWindows() {
    std::vector<WindowId> windows;
    for (const CalculatorDescription* c : Calculators())
        if (c->calculate && std::find(windows.begin(), windows.end(), c->window) == windows.end())
            windows.push_back(c->window);
    return windows;
}

// The calculator windows between the windows that come before and after them.
inline std::vector<WindowId> WindowsAround(std::vector<WindowId> before, const std::vector<WindowId>& after) {
    const std::vector<WindowId> calculators = CalculatorWindows();
    before.insert(before.end(), calculators.begin(), calculators.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace qv::test
