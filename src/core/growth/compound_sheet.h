// The compound finder's sheet: named InputValues slots, the tables its window creates at load
// and its grid.
#pragma once

#include "core/base/app_state.h"
#include "core/base/sheet.h"

namespace qv {

enum class CompoundInput { Cost = 1, Value = 2, Years = 3 };

void CreateCompoundTables(AppState& s);
const GridLayout& CompoundGrid();

}  // namespace qv
