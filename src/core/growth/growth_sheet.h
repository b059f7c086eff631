// The investment planner's sheet (and its deposit dialog's slots): named InputValues slots, the
// tables its window creates at load and its grid in either mode.
#pragma once

#include <cstdint>

#include "core/base/app_state.h"
#include "core/base/sheet.h"

namespace qv {

// AppMode as the menu sets it before the planner loads.
inline constexpr int16_t kGrowthPlanning = 1;
inline constexpr int16_t kGrowthComparisons = 2;

// Deposit rate and deposit are the deposit dialog's own entries.
enum class GrowthInput { LumpSum = 1, Annual, Rate, Years, Inflation, Increase, DepositRate, Deposit };

// The deposit dialog's choices, in the order of its options.
struct DepositPeriod {
    const char* name;  // on the command line
    int perYear;
};
inline constexpr DepositPeriod kDepositPeriods[] = {{"month", 12}, {"quarter", 4}, {"half-year", 2}};

// The planner's load: fresh tables and the grid's row counter; the mode stays as chosen.
void CreateGrowthTables(AppState& s);
const GridLayout& GrowthGrid(int16_t appMode);

}  // namespace qv
