// The descriptions of the retirement calculators: the retirement income and the 401(k) plan.
#pragma once

#include "core/base/calculator.h"

namespace qv {

const CalculatorDescription& IncomeDescription();
const CalculatorDescription& PlanDescription();

}  // namespace qv
