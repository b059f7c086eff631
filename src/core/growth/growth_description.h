// The descriptions of the growth subsystem's calculators: the investment planner, its deposit
// dialog and the compound finder.
#pragma once

#include "core/base/calculator.h"

namespace qv {

const CalculatorDescription& GrowthDescription();
// The deposit dialog: its inputs only; it has no grid, no report and its own command-line run.
const CalculatorDescription& DepositDescription();
const CalculatorDescription& CompoundDescription();

}  // namespace qv
