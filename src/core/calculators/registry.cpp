/*
 * Lists each calculator's description once and finds one by its command-line name.
 */
#include "core/calculators/registry.h"

#include "core/capital/capital_description.h"
#include "core/growth/growth_description.h"
#include "core/retirement/retirement_description.h"

namespace qv {

const std::vector<const CalculatorDescription*>& Calculators() {
    // Built on the first call; this order is the order the list is walked.
    static const std::vector<const CalculatorDescription*> all = {
        &GrowthDescription(), &DepositDescription(), &CompoundDescription(),
        &IncomeDescription(), &PlanDescription(),    &CapitalDescription(),
    };
    return all;
}

const CalculatorDescription* FindCalculator(const std::string& name) {
    // The first description with that name wins.
    for (const CalculatorDescription* c : Calculators())
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace qv
