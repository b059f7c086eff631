/*
 * Projects a 401(k) account year by year and turns the projection into the PlanK window's results.
 * ProjectPlan takes one of two paths. Without plan rules, the first year's contribution is grown
 * by the raise rate. Under rules, ProjectUnderRules takes each year's employee and employer parts
 * from PlanYearOf on that year's salary. CalculatePlan reads the slots through PlanInputsOf and
 * PlanRulesOf, runs the projection and copies rows and totals into WorkTable. It also builds the
 * grid writes and result rows. PlanLimitNote turns the bound flags of the rows into sentences.
 */
#include "core/retirement/plan401k.h"

#include <algorithm>

#include "core/base/format.h"
#include "core/retirement/plan401k_sheet.h"

namespace qv {

namespace {

// Shown when the year count is 51 or more; the calculation then stops before projecting.
constexpr const char* kYearLimit = "Wrong entry, 50 Years limit.";
constexpr const char* kGridMask = "####,,###.00";
constexpr const char* kTotalMask = "####,,##0.00";

// A percent as a fraction, worked in double: 6 gives 0.06.
double Fraction(Currency percent) {
    return DivDbl(percent.ToDouble(), 100);
}

// Inflation takes its share of the year's value, so the reduced value earns next year's return.
Currency AfterInflation(Currency X, double f) {
    // The value less its own share f: with f = 0.03, a year-end 100,000 becomes 97,000.
    return SubCurDbl(X, MulCurDbl(X, f));
}

}  // namespace

Currency PlanInterest(Currency base, float R) {
    // The rate is widened as it is, not rounded to four decimals first: that is what gives the
    // old program's cents (a 10% return over 25 years ends at 782,278.81, not .79).
    return Currency::FromDouble(MulCurDbl(base, static_cast<double>(R)));
}

namespace {

// Under plan rules each year's contribution is the year's parts of that year's pay, year 1
// included; the year step around it is the old one.
PlanProjection ProjectUnderRules(const PlanInputs& in, const PlanRules& rules) {
    // Raise and inflation stay double, while the return is narrowed to single precision because
    // PlanInterest takes a float rate.
    const double g = Fraction(in.raisePercent);
    const float R = ToSingle(Fraction(in.returnPercent));
    const double f = Fraction(in.inflationPercent);

    PlanProjection out;
    out.rules = true;
    Currency S = in.salary;
    Currency V = in.balance;
    Currency invested = in.balance;
    Currency employee, employer;
    // At least one year runs, so 0 years still gives a year-1 row, matching the rule-free path.
    const int16_t last = std::max<int16_t>(in.years, 1);
    for (int16_t y = 1; y <= last; ++y) {
        // Year 1 uses the entered salary; each later year raises the previous one: 50,000 at 3 %
        // becomes 51,500 in year 2.
        if (y > 1) S = AddCurDbl(S, MulCurDbl(S, g));
        const PlanYear parts = PlanYearOf(rules, y, S, in.contributionPercent, in.companyPercent);
        const Currency P = parts.employee + parts.employer;
        // The year's contribution is added before interest, so it earns the full year's return.
        const Currency base = V + P;
        const Currency I = PlanInterest(base, R);
        V = AfterInflation(base + I, f);
        // invested starts at the opening balance, so the totals' invested figure includes it.
        invested += P;
        employee += parts.employee;
        employer += parts.employer;
        out.rows.push_back({y, S, P, I, V, parts});
    }
    // growth is the final value less everything put in, and the year count is the number of rows
    // actually made.
    out.totals = {static_cast<int16_t>(out.rows.size()), invested, V - invested, V, employee, employer};
    return out;
}

// The sentence of one limit: from the first year it bound to the end, or where it bound.
std::string LimitSentence(const PlanProjection& p, PlanBound bound, const char* what, const char* does) {
    // Years in which this bound was set, in ascending order; figure keeps the limit of the first
    // such year.
    std::vector<int16_t> years;
    Currency figure;
    for (const PlanRow& row : p.rows) {
        if (!(row.parts.bound & bound)) continue;
        if (years.empty())
            figure = bound == kBoundCompensation ? row.parts.compensationLimit
                     : bound == kBoundDeferral   ? row.parts.deferralCap
                                                 : row.parts.additionsCap;
        years.push_back(row.year);
    }
    // An empty sentence lets PlanLimitNote skip this limit.
    if (years.empty()) return "";
    const int16_t first = years.front(), lastRow = p.rows.back().year;
    // The bound held in every year from its first to the last row: rows 1 to 10 with bound years 6
    // to 10 give 5 == 10 - 6 + 1, so the sentence reads "From year 6".
    const bool toTheEnd = static_cast<int>(years.size()) == lastRow - first + 1;
    // The bound years are consecutive but stop before the end: years 3 and 4 of 10 give "In years
    // 3 to 4"; years 2 and 5 give "In 2 years from year 2".
    const bool oneRun = years.back() - first + 1 == static_cast<int>(years.size());
    std::string when;
    if (toTheEnd && years.size() > 1)
        when = "From year " + std::to_string(first);
    else if (years.size() == 1)
        when = "In year " + std::to_string(first);
    else if (oneRun)
        when = "In years " + std::to_string(first) + " to " + std::to_string(years.back());
    else
        when = "In " + std::to_string(years.size()) + " years from year " + std::to_string(first);
    return when + " the " + Format(figure, kGridMask) + " " + what + " " + does + ".";
}

}  // namespace

PlanProjection ProjectPlan(const PlanInputs& in, const PlanRules& rules) {
    // Any match, match cap or limits year switches to the per-year rule path; everything below is
    // the rule-free formula.
    if (HasRules(rules)) return ProjectUnderRules(in, rules);
    const double c = Fraction(in.contributionPercent);
    const double k = Fraction(in.companyPercent);
    const double g = Fraction(in.raisePercent);
    const float R = ToSingle(Fraction(in.returnPercent));
    const double f = Fraction(in.inflationPercent);

    PlanProjection out;
    Currency S = in.salary;
    // Year 1's contribution stays a double, stored as such in the row's Cell, and is the salary
    // times the employee and company rates together.
    double P = MulCurDbl(S, c + k);
    Currency I = PlanInterest(AddCurDbl(in.balance, P), R);
    // Year 1 value is balance plus interest plus contribution, less inflation.
    Currency V = AfterInflation(AddCurDbl(in.balance + I, P), f);
    Currency invested = AddCurDbl(in.balance, P);
    out.rows.push_back({1, S, P, I, V, {}});

    // Later contributions grow by the raise rate from the first year's, not from the salary.
    Currency Pc = Currency::FromDouble(P);
    // Does not run for 0 or 1 years, so those inputs give only the year-1 row.
    for (int16_t y = 2; y <= in.years; ++y) {
        S = AddCurDbl(S, MulCurDbl(S, g));
        // Each contribution grows from the previous one: 5,000 at a 3 % raise becomes 5,150, then
        // 5,304.50.
        Pc = AddCurDbl(Pc, MulCurDbl(Pc, g));
        Currency base = V + Pc;
        I = PlanInterest(base, R);
        V = AfterInflation(base + I, f);
        invested += Pc;
        out.rows.push_back({y, S, Pc, I, V, {}});
    }
    out.totals = {static_cast<int16_t>(out.rows.size()), invested, V - invested, V, {}, {}};
    return out;
}

PlanInputs PlanInputsOf(const AppState& s) {
    // Reads an InputValues slot by its PlanInput index.
    const auto in = [&](PlanInput slot) { return s.InputValues[SlotIndex(slot)]; };
    // The braces follow the field order of PlanInputs; years is narrowed to int16.
    return {in(PlanInput::Balance),   in(PlanInput::Salary),        in(PlanInput::Contribution),
            in(PlanInput::Company),   in(PlanInput::Raise),         in(PlanInput::Return),
            in(PlanInput::Inflation), ToInt16(in(PlanInput::Years))};
}

PlanRules PlanRulesOf(const AppState& s) {
    return ReadPlanRules(s.PlanRules);
}

std::string PlanLimitNote(const PlanProjection& p) {
    std::string note;
    // Sentences come in a fixed order (compensation, deferral, additions) and are joined by single
    // spaces.
    for (const std::string& sentence :
         {LimitSentence(p, kBoundCompensation, "compensation limit", "caps the pay that counts"),
          LimitSentence(p, kBoundDeferral, "deferral limit", "caps the employee's part"),
          LimitSentence(p, kBoundAdditions, "annual additions limit", "cuts the employer's part")})
        if (!sentence.empty()) note += (note.empty() ? "" : " ") + sentence;
    return note;
}

CalcOutcome CalculatePlan(AppState& s, const std::string& caption) {
    return RunCalculation(s, [&](CalcOutcome& out) {
        out.clearGrid = true;
        // The grid is sized from the raw year figure, before the limit is checked.
        Currency rows = Input(s, PlanInput::Years) + Currency::Units(5);
        const int least = PlanGrid().rows;
        // Five spare rows beyond the years, never fewer than the grid's own row count: 30 years
        // gives 35 rows when that exceeds the default.
        out.gridRows = rows <= Currency::Units(least) ? least : ToInt16(rows);
        const int16_t N = ToInt16(Input(s, PlanInput::Years));
        // The grid is still cleared and sized when the message returns early.
        if (N >= 51) {
            out.message = Message{kYearLimit, caption};
            return;
        }
        const Currency B0 = Input(s, PlanInput::Balance);
        const PlanProjection p = ProjectPlan(PlanInputsOf(s), PlanRulesOf(s));

        // WorkTable columns: 0 salary, 1 year, 2 contributions, 3 interest, 4 value, indexed by
        // year; row 0 of column 4 holds the opening balance.
        s.WorkTable(4, 0) = B0;
        for (const PlanRow& row : p.rows) {
            s.WorkTable(0, row.year) = row.salary;
            s.WorkTable(1, row.year) = row.year;
            s.WorkTable(2, row.year) = row.contributions;
            s.WorkTable(3, row.year) = row.interest;
            s.WorkTable(4, row.year) = row.value;
        }
        // Totals go one row past the last projected year.
        const int t = p.totals.years + 1;
        s.WorkTable(1, t) = p.totals.years;
        s.WorkTable(2, t) = p.totals.invested;
        s.WorkTable(3, t) = p.totals.growth;
        s.WorkTable(4, t) = p.totals.value;

        int r = 1;
        // A balance above one unit takes the first grid row in the value column, pushing every
        // year down by one.
        if (B0 > Currency::Units(1)) out.writes.push_back({r++, 4, Format(B0, kGridMask)});
        for (const PlanRow& row : p.rows) {
            out.writes.push_back({r, 0, std::to_string(row.year)});
            out.writes.push_back({r, 1, Format(row.salary, kGridMask)});
            // FormatCell, since contributions is a Cell holding a double in year 1.
            out.writes.push_back({r, 2, FormatCell(row.contributions, kGridMask)});
            out.writes.push_back({r, 3, Format(row.interest, kGridMask)});
            out.writes.push_back({r, 4, Format(row.value, kGridMask)});
            // Under rules each result row also carries the employee and employer parts.
            if (p.rules)
                out.results.rows.push_back({row.year, row.salary, row.contributions, row.interest, row.value,
                                            row.parts.employee, row.parts.employer});
            else
                out.results.rows.push_back(
                    {row.year, row.salary, row.contributions, row.interest, row.value});
            ++r;
        }
        ++r;  // one empty row before the totals line
        out.writes.push_back({r, 0, "Total:"});
        // Totals carry the currency symbol and use the totals mask.
        out.writes.push_back({r, 2, s.CurrencySymbol + Format(p.totals.invested, kTotalMask)});
        out.writes.push_back({r, 3, s.CurrencySymbol + Format(p.totals.growth, kTotalMask)});
        out.writes.push_back({r, 4, s.CurrencySymbol + Format(p.totals.value, kTotalMask)});
        if (p.rules)
            out.results.totals = {p.totals.years, p.totals.invested, p.totals.growth,
                                  p.totals.value, p.totals.employee, p.totals.employer};
        else
            out.results.totals = {p.totals.years, p.totals.invested, p.totals.growth, p.totals.value};
        if (p.rules) {
            out.results.extraColumns = {"Employee", "Employer"};
            // Engaged whenever rules apply, so an empty list means rules were in force but no
            // limit bound.
            out.results.limitsApplied.emplace();
            for (const PlanRow& row : p.rows) {
                std::vector<std::string> names;
                for (PlanBound b : {kBoundCompensation, kBoundDeferral, kBoundAdditions})
                    if (row.parts.bound & b) names.push_back(BoundName(b));
                if (!names.empty()) out.results.limitsApplied->push_back({row.year, names});
            }
        }

        // ResultRows is the entered year count, which can be 0 while the projection still has one
        // row.
        s.ResultRows = N;
        s.ChartTitle = "Investment value at end of each Year";
    });
}

}  // namespace qv
