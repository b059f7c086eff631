// 401(k) plan: a salary-based account with employee and company contributions, salary raises,
// a yearly return and optional inflation, projected year by year to retirement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/cell.h"
#include "core/base/numbers.h"
#include "core/base/result_csv.h"
#include "core/retirement/plan_rules.h"

namespace qv {

inline constexpr const char* kPlanCaption = "401(k) Investment Growth Calculations";

struct PlanRow {
    int16_t year = 0;
    Currency salary;
    // A double in year 1, Currency afterwards.
    Cell contributions;
    Currency interest;
    Currency value;
    // Under plan rules: the year's parts and the limits that bound (contributions = the sum).
    PlanYear parts;
};

struct PlanTotals {
    int16_t years = 0;
    Currency invested;  // opening balance plus every contribution
    Currency growth;    // final value less invested
    Currency value;
    Currency employee;  // under plan rules: every year's parts summed
    Currency employer;
};

struct PlanProjection {
    std::vector<PlanRow> rows;
    PlanTotals totals;
    bool rules = false;  // made under plan rules
};

struct PlanInputs {
    Currency balance;
    Currency salary;
    Currency contributionPercent;
    Currency companyPercent;
    Currency raisePercent;
    Currency returnPercent;
    Currency inflationPercent;
    int16_t years = 0;
};

// A year's interest on a base at the single-precision return rate R.
Currency PlanInterest(Currency base, float R);
// Year 1 is always computed, so 0 and 1 years both give one row. Under plan rules every year's
// contribution is the employee's and the employer's parts of that year's pay, in cents.
PlanProjection ProjectPlan(const PlanInputs& in, const PlanRules& rules = {});
// The inputs in the PlanK window's slots.
PlanInputs PlanInputsOf(const AppState& s);
// The plan rules in force (AppState::PlanRules).
PlanRules PlanRulesOf(const AppState& s);
// Under the grid: which limits bound and from when, one sentence each ("From year 9 the
// 24,500.00 deferral limit caps the employee's part."); empty when none did.
std::string PlanLimitNote(const PlanProjection& p);

// "&Calculate" of the PlanK window, apart from its widgets: reads its PlanInput slots, writes
// WorkTable, ResultRows and ChartTitle and returns what Grid7 shows. The window runs its
// ClearResults before calling this.
CalcOutcome CalculatePlan(AppState& s, const std::string& caption);

}  // namespace qv
