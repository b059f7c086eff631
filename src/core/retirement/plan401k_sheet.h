// The 401(k) window's sheet: named InputValues slots, the tables it creates at load and its grid.
#pragma once

#include "core/base/app_state.h"
#include "core/base/sheet.h"

namespace qv {

enum class PlanInput {
    Balance = 1,
    Salary = 2,
    Contribution = 3,
    Company = 4,
    Raise = 5,
    Return = 6,
    Inflation = 7,
    Years = 8,
};

void CreatePlanTables(AppState& s);
const GridLayout& PlanGrid();

}  // namespace qv
