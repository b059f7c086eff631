// The description of the capital requirement calculator.
#pragma once

#include "core/base/calculator.h"

namespace qv {

const CalculatorDescription& CapitalDescription();

}  // namespace qv
