// The retirement income window's sheet: named InputValues slots, its withdrawal modes, the
// tables it creates at load and its grid.
#pragma once

#include <cstdint>

#include "core/base/app_state.h"
#include "core/base/sheet.h"

namespace qv {

// AppMode: the Percentage or the Fixed Amount choice.
inline constexpr int16_t kIncomePercentage = 0;
inline constexpr int16_t kIncomeFixed = 2;

enum class IncomeInput {
    Capital = 1,
    Rate = 2,
    Withdrawal = 3,  // a percentage of the value, or the monthly amount
    Years = 4,       // the Percentage choice only
};

void CreateIncomeTables(AppState& s);
const GridLayout& IncomeGrid();

}  // namespace qv
