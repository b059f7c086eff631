// The 401(k) plan rules beside the old flat formula: the employer's match formula, an optional
// match cap, and the IRS limits of each plan year with the catch-up of the member's age. Without
// any rule the plan follows the old formula, figure for figure.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/numbers.h"

namespace qv {

struct PlanInputs;  // plan401k.h

// rate % of the next width % of pay deferred.
struct MatchTier {
    Currency ratePercent;
    Currency widthPercent;
};

struct PlanRules {
    std::string match;                 // "", "flat", "basic", "enhanced", "qaca" or tiers "100:3,50:2"
    std::vector<MatchTier> tiers;      // the formula of `match`; empty: the company's flat rate
    std::optional<Currency> matchCap;  // percent of pay
    std::optional<int> age;            // in year 1; catch-up is added only with an age
    std::optional<int> limitsYear;     // the calendar year of year 1; the IRS limits apply with it
    Currency limitGrowth = Currency::FromRaw(25000);  // percent a year, after the table's years
};

// The rules as option texts by option name ("match", "match-cap", "age", "limits",
// "limit-growth"): what the command line, a batch line and the window's dialog give.
using PlanRuleTexts = std::map<std::string, std::string>;
inline const char* const kPlanRuleOptions[] = {"match", "match-cap", "age", "limits", "limit-growth"};

// What is wrong with one option's text (without the option's name), or "" when it is taken.
std::string PlanRuleError(const std::string& option, const std::string& text);
// The rules of valid texts (check each with PlanRuleError first; a bad text is passed over).
// An age or a limit growth without a limits year takes the latest year of the table.
PlanRules ReadPlanRules(const PlanRuleTexts& texts);
bool HasRules(const PlanRules& r);

// The IRS limits of one calendar year: the table's figures, or, after its last year, that
// year's figure grown by `growthPercent` a year and rounded down to the limit's step.
struct PlanLimits {
    Currency deferral;      // 402(g) elective deferrals
    Currency catchUp50;     // catch-up from age 50 (not 60 to 63)
    Currency catchUp60;     // catch-up at ages 60 to 63
    Currency additions;     // 415(c) annual additions, catch-up not counted
    Currency compensation;  // 401(a)(17) pay that counts
};
PlanLimits LimitsOf(int calendarYear, Currency growthPercent);
int LatestLimitsYear();
bool KnownLimitsYear(int year);
// The catch-up at an age: none below 50, the higher one at 60 to 63.
Currency CatchUpAt(const PlanLimits& l, int age);

// Which limits bound in a year.
enum PlanBound : unsigned {
    kBoundCompensation = 1,  // 401(a)(17): pay above the limit did not count
    kBoundDeferral = 2,      // 402(g) plus catch-up cut the employee's part
    kBoundAdditions = 4,     // 415(c) cut the employer's part
};
const char* BoundName(PlanBound b);  // "401(a)(17)", "402(g)", "415(c)"

// One plan year under the rules, in cents.
struct PlanYear {
    Currency countedPay;
    Currency employee;
    Currency employer;
    unsigned bound = 0;
    Currency deferralCap;  // 402(g) plus the catch-up of the year's age
    Currency compensationLimit;
    Currency additionsCap;  // the smaller of 415(c) and the counted pay
};
// Year `year` (1 on) of pay `pay` at the employee's and the company's percent.
PlanYear PlanYearOf(const PlanRules& r, int year, Currency pay, Currency contributionPercent,
                    Currency companyPercent);

// The rules on one line, for the window above its grid.
std::string PlanRulesLine(const PlanRules& r);
// The report's lines of the rules: label and value.
std::vector<std::pair<std::string, std::string>> PlanRuleReportLines(const PlanRules& r);

// The final value of the 401(k) projection of `in` under `r` (no rule: the old formula). Throws
// RuntimeError where the arithmetic overflows. The 50-year limit is the caller's.
Currency PlanFinalValue(const PlanInputs& in, const PlanRules& r);

}  // namespace qv
