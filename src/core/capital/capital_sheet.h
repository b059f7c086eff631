// The capital window's sheet: named InputValues slots, the tables it creates at load and its grid.
#pragma once

#include "core/base/app_state.h"
#include "core/base/sheet.h"

namespace qv {

enum class CapitalInput { Capital = 1, Rate = 2, Years = 3 };

void CreateCapitalTables(AppState& s);
const GridLayout& CapitalGrid();

}  // namespace qv
