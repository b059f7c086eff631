// Every calculator of the program, in the order the command line lists them. The command line,
// the main window's registry and the tests walk this list.
#pragma once

#include <string>
#include <vector>

#include "core/base/calculator.h"

namespace qv {

const std::vector<const CalculatorDescription*>& Calculators();
// The calculator of that command-line name; nullptr for none.
const CalculatorDescription* FindCalculator(const std::string& name);

}  // namespace qv
