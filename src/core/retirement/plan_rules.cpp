#include "core/retirement/plan_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "core/base/figures.h"
#include "core/base/format.h"
#include "core/retirement/plan401k.h"

namespace qv {

namespace {

// The IRS limits by calendar year, in whole dollars, and the step each is rounded down to when
// it is carried past the table. Sources: IRS Notice 2024-80 (2024-47 I.R.B. 1120) for 2025 and
// IRS Notice 2025-67 (13 November 2025, news release IR-2025-111) for 2026; the 60-63 catch-up
// is that of SECURE 2.0 section 109 (the greater of 10,000 and 150 % of the 2024 catch-up).
struct LimitRow {
    int year;
    int64_t deferral, catchUp50, catchUp60, additions, compensation;
};
constexpr LimitRow kLimitTable[] = {
    {2025, 23500, 7500, 11250, 70000, 350000},
    {2026, 24500, 8000, 11250, 72000, 360000},
};
constexpr LimitRow kLimitSteps = {0, 500, 500, 500, 1000, 5000};
// Whole dollars: far above any pay, a tenth of the range of money.
constexpr int64_t kUnboundLimit = 100'000'000'000'000;

struct Preset {
    const char* name;
    const char* tiers;
};
constexpr Preset kPresets[] = {
    {"basic", "100:3,50:2"},  // basic safe harbor: 4 % at most
    {"enhanced", "100:4"},
    {"qaca", "100:1,50:5"},  // automatic-enrolment safe harbor: 3.5 % at most
};

int64_t Pow10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// A plain decimal: digits with at most four decimals, no sign; nullopt for anything else.
std::optional<Currency> PlainDecimal(const std::string& text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    int64_t whole = 0, frac = 0;
    int decimals = -1, digits = 0;
    for (char c : text) {
        if (c == '.') {
            if (decimals >= 0) return std::nullopt;
            decimals = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
            if (decimals < 0) {
                whole = whole * 10 + (c - '0');
            } else {
                if (++decimals > 4) return std::nullopt;
                frac = frac * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return Currency::FromRaw(whole * Currency::kScale + frac * Pow10(4 - std::max(decimals, 0)));
}

// A percent as a box or the command line gives it ("6", "2.5", "2.5%"), read as figures are read.
std::optional<Currency> Percent(const std::string& text) {
    if (auto plain = PlainDecimal(text)) return plain;
    try {
        const std::optional<double> v = ReadFigure(text, NumberLocale{});
        if (v && *v >= 0 && *v < 1e9) return Currency::FromDouble(*v);
    } catch (const RuntimeError&) {
    }
    return std::nullopt;
}

std::optional<int> Whole(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return std::nullopt;
    return v;
}

std::string TiersOf(const std::string& match) {
    for (const Preset& p : kPresets)
        if (match == p.name) return p.tiers;
    return match;
}

// "100:3,50:2": rate:width pairs; the widths together at most 100 % of pay.
std::optional<std::vector<MatchTier>> ParseTiers(const std::string& text, std::string& error) {
    std::vector<MatchTier> tiers;
    Currency widths;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        const size_t colon = part.find(':');
        const std::optional<Currency> rate =
            colon == std::string::npos ? std::nullopt : PlainDecimal(part.substr(0, colon));
        const std::optional<Currency> width =
            colon == std::string::npos ? std::nullopt : PlainDecimal(part.substr(colon + 1));
        if (!rate || !width || *width == Currency{}) {
            error =
                "wants tiers such as 100:3,50:2 (rate:percent of pay), or basic, enhanced, qaca or flat, "
                "not '" +
                text + "'";
            return std::nullopt;
        }
        if (*rate > Currency::Units(1000)) {
            error = "matches at most 1000 % of a tier, not '" + part + "'";
            return std::nullopt;
        }
        widths += *width;
        if (widths > Currency::Units(100)) {
            error = "tiers cover more than 100 % of pay: '" + text + "'";
            return std::nullopt;
        }
        tiers.push_back({*rate, *width});
        start = comma + 1;
    }
    return tiers;
}

std::string Percent2(Currency p) {
    return Format(p, "##0.00") + "%";
}

std::string MatchDescription(const PlanRules& r) {
    if (r.match == "flat") return "flat rate";
    const std::string tiers = TiersOf(r.match);
    return tiers == r.match ? "match " + tiers : r.match + " " + tiers;
}

// num / den rounded half even, as a count of cents made money; beyond the range of money it
// throws as every other step of the calculators does.
Currency CentsHalfEven(__int128 num, __int128 den) {
    __int128 q = num / den, rem = num % den;
    if (rem < 0) {
        rem += den;
        --q;
    }
    if (2 * rem > den || (2 * rem == den && (q & 1) != 0)) ++q;
    if (q > INT64_MAX || q < INT64_MIN) throw RuntimeError("Overflow");
    return MulCurInt(Currency::FromRaw(static_cast<int64_t>(q)), 100);
}

// percent % of an amount, in cents (half even).
Currency PercentOf(Currency amount, Currency percent) {
    // raw × raw is in 1/10,000 of a cent-percent: ÷ (100 % × 10,000 × 100 cents per raw step).
    return CentsHalfEven(static_cast<__int128>(amount.Raw()) * percent.Raw(),
                         static_cast<__int128>(100) * Currency::kScale * 100);
}

// The match on a deferral: rate_i of the part of the deferral inside tier i, in cents.
Currency MatchOf(const std::vector<MatchTier>& tiers, Currency deferral, Currency pay) {
    // Amounts scaled by 100 × 10,000 so that the tiers' bounds (pay × percent) are exact.
    const __int128 scale = static_cast<__int128>(100) * Currency::kScale;
    const __int128 d = static_cast<__int128>(deferral.Raw()) * scale;
    __int128 low = 0, sum = 0;
    for (const MatchTier& t : tiers) {
        // No pay (or a negative one, which no box gives) leaves every tier empty.
        const __int128 width = std::max<__int128>(0, static_cast<__int128>(pay.Raw()) * t.widthPercent.Raw());
        const __int128 part = std::clamp<__int128>(d - low, 0, width);
        sum += part * t.ratePercent.Raw();
        low += width;
    }
    // sum is in raw × scale × scale; a cent is 100 raw.
    return CentsHalfEven(sum, scale * scale * 100);
}

Currency Min(Currency a, Currency b) {
    return a < b ? a : b;
}

}  // namespace

std::string PlanRuleError(const std::string& option, const std::string& text) {
    // An empty box of the dialog is no rule; an empty text given is no value.
    if (text.empty()) return "needs a value, not an empty text";
    if (option == "match") {
        if (text == "flat") return "";
        std::string error;
        ParseTiers(TiersOf(text), error);
        return error;
    }
    if (option == "match-cap") {
        const std::optional<Currency> p = Percent(text);
        return p && *p <= Currency::Units(100) ? ""
                                               : "wants a percent of pay from 0 to 100, not '" + text + "'";
    }
    if (option == "age")
        return Whole(text, 0, 120) ? "" : "wants an age, a whole number from 0 to 120, not '" + text + "'";
    if (option == "limits") {
        const std::optional<int> y = Whole(text, 0, 9999);
        if (y && KnownLimitsYear(*y)) return "";
        std::string years;
        for (const LimitRow& row : kLimitTable)
            years += (years.empty() ? "" : " or ") + std::to_string(row.year);
        return "wants the year of the IRS limits, " + years + ", not '" + text + "'";
    }
    if (option == "limit-growth") {
        const std::optional<Currency> p = Percent(text);
        return p && *p <= Currency::Units(100)
                   ? ""
                   : "wants a yearly growth in percent from 0 to 100, not '" + text + "'";
    }
    return "is no plan rule";
}

PlanRules ReadPlanRules(const PlanRuleTexts& texts) {
    PlanRules r;
    const auto given = [&](const char* option) -> const std::string* {
        auto it = texts.find(option);
        return it == texts.end() || !PlanRuleError(option, it->second).empty() ? nullptr : &it->second;
    };
    if (const std::string* m = given("match")) {
        r.match = *m;
        std::string error;
        if (*m != "flat") r.tiers = ParseTiers(TiersOf(*m), error).value_or(std::vector<MatchTier>{});
    }
    if (const std::string* c = given("match-cap")) r.matchCap = Percent(*c);
    if (const std::string* a = given("age")) r.age = Whole(*a, 0, 120);
    if (const std::string* g = given("limit-growth")) r.limitGrowth = *Percent(*g);
    if (const std::string* y = given("limits"))
        r.limitsYear = Whole(*y, 0, 9999);
    else if (r.age || given("limit-growth"))
        r.limitsYear = LatestLimitsYear();
    return r;
}

bool HasRules(const PlanRules& r) {
    return !r.match.empty() || r.matchCap || r.limitsYear;
}

int LatestLimitsYear() {
    return std::end(kLimitTable)[-1].year;
}

bool KnownLimitsYear(int year) {
    for (const LimitRow& row : kLimitTable)
        if (row.year == year) return true;
    return false;
}

PlanLimits LimitsOf(int calendarYear, Currency growthPercent) {
    const LimitRow* row = &std::end(kLimitTable)[-1];
    for (const LimitRow& r : kLimitTable)
        if (r.year == calendarYear) row = &r;
    const int years = std::max(0, calendarYear - row->year);
    const double factor = std::pow(1.0 + growthPercent.ToDouble() / 100.0, years);
    const auto grown = [&](int64_t base, int64_t step) {
        if (years == 0) return Currency::Units(base);
        // A hair over the product, so that a figure landing on a step is not dropped below it.
        const double v = static_cast<double>(base) * factor * (1.0 + 1e-12);
        // A limit grown past any pay the program can hold binds nothing; two of them still add up.
        if (!(v < kUnboundLimit)) return Currency::Units(kUnboundLimit);
        return Currency::Units(static_cast<int64_t>(std::floor(v / static_cast<double>(step))) * step);
    };
    return {grown(row->deferral, kLimitSteps.deferral), grown(row->catchUp50, kLimitSteps.catchUp50),
            grown(row->catchUp60, kLimitSteps.catchUp60), grown(row->additions, kLimitSteps.additions),
            grown(row->compensation, kLimitSteps.compensation)};
}

Currency CatchUpAt(const PlanLimits& l, int age) {
    if (age >= 60 && age <= 63) return l.catchUp60;
    return age >= 50 ? l.catchUp50 : Currency{};
}

const char* BoundName(PlanBound b) {
    switch (b) {
        case kBoundCompensation:
            return "401(a)(17)";
        case kBoundDeferral:
            return "402(g)";
        case kBoundAdditions:
            return "415(c)";
    }
    return "";
}

PlanYear PlanYearOf(const PlanRules& r, int year, Currency pay, Currency contributionPercent,
                    Currency companyPercent) {
    PlanYear y;
    y.countedPay = pay;
    std::optional<PlanLimits> limits;
    Currency catchUp;
    if (r.limitsYear) {
        limits = LimitsOf(*r.limitsYear + year - 1, r.limitGrowth);
        y.compensationLimit = limits->compensation;
        if (pay > limits->compensation) {
            y.countedPay = limits->compensation;
            y.bound |= kBoundCompensation;
        }
        if (r.age) catchUp = CatchUpAt(*limits, *r.age + year - 1);
        y.deferralCap = limits->deferral + catchUp;
    }
    y.employee = PercentOf(y.countedPay, contributionPercent);
    if (limits && y.employee > y.deferralCap) {
        y.employee = y.deferralCap;
        y.bound |= kBoundDeferral;
    }
    // The match follows the deferral rate, catch-up left out.
    const Currency deferred = limits ? Min(y.employee, limits->deferral) : y.employee;
    y.employer =
        r.tiers.empty() ? PercentOf(y.countedPay, companyPercent) : MatchOf(r.tiers, deferred, y.countedPay);
    if (r.matchCap) y.employer = Min(y.employer, PercentOf(y.countedPay, *r.matchCap));
    if (limits) {
        y.additionsCap = Min(limits->additions, y.countedPay);
        const Currency usedCatchUp =
            y.employee > limits->deferral ? y.employee - limits->deferral : Currency{};
        const Currency excess = (y.employee - usedCatchUp) + y.employer - y.additionsCap;
        if (excess > Currency{}) {
            y.bound |= kBoundAdditions;
            const Currency cut = Min(excess, y.employer);
            y.employer -= cut;
            // Deferrals above pay: what the employer's part cannot absorb comes off the employee's.
            y.employee -= excess - cut;
        }
    }
    return y;
}

std::string PlanRulesLine(const PlanRules& r) {
    // Short enough for one line above the window's grid.
    std::vector<std::string> parts;
    if (!r.match.empty()) parts.push_back(MatchDescription(r));
    if (r.matchCap) parts.push_back("cap " + Percent2(*r.matchCap));
    if (r.limitsYear)
        parts.push_back("IRS limits " + std::to_string(*r.limitsYear) + " +" + Percent2(r.limitGrowth) +
                        "/yr");
    if (r.age) parts.push_back("age " + std::to_string(*r.age));
    if (parts.empty()) return "";
    std::string line = "Plan rules: ";
    for (size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : "") + parts[i];
    return line;
}

std::vector<std::pair<std::string, std::string>> PlanRuleReportLines(const PlanRules& r) {
    std::vector<std::pair<std::string, std::string>> lines;
    if (!r.match.empty()) {
        const std::string tiers = TiersOf(r.match);
        lines.emplace_back("Employer match formula", r.match == "flat"  ? "flat"
                                                     : tiers == r.match ? tiers
                                                                        : r.match + " " + tiers);
    }
    if (r.matchCap) lines.emplace_back("Employer match cap (% of pay)", Percent2(*r.matchCap));
    if (r.age) lines.emplace_back("Your age in the first year", std::to_string(*r.age));
    if (r.limitsYear) {
        lines.emplace_back("IRS limits of the year", std::to_string(*r.limitsYear));
        lines.emplace_back("Yearly growth of the IRS limits", Percent2(r.limitGrowth));
    }
    return lines;
}

Currency PlanFinalValue(const PlanInputs& in, const PlanRules& r) {
    return ProjectPlan(in, r).totals.value;
}

}  // namespace qv
