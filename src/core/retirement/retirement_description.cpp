/*
 * Builds the two calculator descriptions, retirement income and the 401(k) plan, each tying a
 * window to its caption, tables, grid, calculate step, report, help text and input rows. Each Make
 * function fills one CalculatorDescription, and the public accessors keep it in a function-local
 * static, so it is built on the first call and the same object is returned after that. The income
 * description gets its mode from the options given, through IncomeModeFor. The 401(k) description
 * hands the run's rule texts to AppState before it calculates. Input rows are designated
 * initializers, and small lambdas stamp the fields that several rows share.
 */
#include "core/retirement/retirement_description.h"

// The input tables are designated initializers that leave the members they skip at their
// defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "core/retirement/income_report.h"
#include "core/retirement/income_sheet.h"
#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_report.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/plan_rules.h"
#include "core/retirement/retirement_help.h"
#include "core/retirement/retirement_income.h"

namespace qv {

namespace {

// Whether `option` is among the option names given, by exact comparison; a name given twice is
// simply found.
bool Given(const std::vector<std::string>& given, const char* option) {
    for (const std::string& g : given)
        if (g == option) return true;
    return false;
}

// The withdrawal choice follows from the options: a percentage for some years, or a monthly amount.
std::optional<int16_t> IncomeModeFor(const std::vector<std::string>& given, std::string& error) {
    const bool percent = Given(given, "percent");
    // Equal flags mean both options were given or neither was; either way it is an error, and the
    // text says which case it is.
    if (percent == Given(given, "monthly")) {
        error = percent ? "--percent and --monthly exclude each other"
                        : "give --percent W with --years Y, or --monthly M";
        return std::nullopt;
    }
    // --years belongs with --percent: missing with it, or present without it, is an error. At most
    // one of these two checks can hold, so neither overwrites the other.
    if (percent && !Given(given, "years")) error = "missing option --years Y (it goes with --percent)";
    if (!percent && Given(given, "years")) error = "--years goes with --percent only";
    // `error` must come in empty: any text in it, whether set here or before the call, makes the
    // mode fail with nullopt.
    if (!error.empty()) return std::nullopt;
    return percent ? kIncomePercentage : kIncomeFixed;
}

// The percentage choice is the default mode. The help and the calculate step both tell the choices
// apart by kIncomeFixed alone.
CalculatorDescription MakeIncome() {
    CalculatorDescription d;
    d.name = "income";
    d.summary = "Retirement income: a percentage of the value each year, or a fixed amount each month.";
    d.usage = "--capital K --rate R (--percent W --years Y | --monthly M)";
    d.window = WindowId::Income;
    d.defaultMode = kIncomePercentage;
    d.modeFor = &IncomeModeFor;
    d.caption = [](int16_t) -> std::string { return kIncomeCaption; };
    d.createTables = &CreateIncomeTables;
    d.grid = [](int16_t) -> const GridLayout& { return IncomeGrid(); };
    // Of the run only the caption is used; the inputs are read from the state's slots.
    d.calculate = [](AppState& s, CalcRun& run) { return CalculateIncome(s, run.caption); };
    d.report = &PrintIncomeReport;
    d.help = [](int16_t mode, const std::string& symbol) {
        // Only kIncomeFixed gets the fixed-amount text; every other mode gets the percentage text.
        return IncomeHelpText(mode == kIncomeFixed, symbol);
    };
    // The Withdrawal slot serves two rows, --percent and --monthly. Each is limited by onlyMode to
    // its own choice, so the one slot holds either a yearly percent or a monthly amount, according
    // to the mode. Both are optional as rows, and IncomeModeFor enforces that exactly one is
    // given.
    d.inputs = {
        {.slot = SlotIndex(IncomeInput::Capital),
         .option = "capital",
         .placeholder = "K",
         .help = "capital on retirement",
         .caption = " Current Value of your         Investment on Retirement",
         .reportLabel = "Current Value of your Investments on Retirement",
         .mask = "####,,###.00",
         .initial = 500000,
         .choices = {"500000", "600000", "700000", "800000", "900000", "1000000"}},
        {.slot = SlotIndex(IncomeInput::Rate),
         .kind = InputKind::Rate,
         .option = "rate",
         .placeholder = "R",
         .help = "annual interest/growth rate in percent",
         .caption = " Annual Interest/Growth      Rate (%).",
         .reportLabel = "Annual Interest/Growth Rate (%)",
         .width = 14,
         .initial = 10,
         .choices = {"10", "12.5 ", "15", "17.5 ", "20"}},
        {.slot = SlotIndex(IncomeInput::Withdrawal),
         .kind = InputKind::Rate,
         .option = "percent",
         .placeholder = "W",
         .help = "income withdrawn each year, in percent of the current value",
         .caption = " Annual Income Withdrawn  as a (%) of Current Value.",
         .reportLabel = "Annual Income Withdrawn as a (%) of Current Value",
         .width = 14,
         .initial = 8,
         .choices = {"10", "12.5", "15", "17.5", "20"},
         .required = false,
         .onlyMode = kIncomePercentage},
        {.slot = SlotIndex(IncomeInput::Years),
         .kind = InputKind::Years,
         .option = "years",
         .placeholder = "Y",
         .help = "time in years, with --percent (at most 50)",
         .caption = " Time in Years.",
         .reportLabel = "Time in Years",
         .mask = "###",
         .width = 17,
         .initial = 20,
         .choices = {"10", "15", "20", "25", "30"},
         .required = false,
         .maxYears = 50,
         .onlyMode = kIncomePercentage},
        {.slot = SlotIndex(IncomeInput::Withdrawal),
         .option = "monthly",
         .placeholder = "M",
         .help = "amount of cash withdrawn each month",
         .caption = " Monthly Amount of Cash     Withdrawn.",
         .reportLabel = "Monthly Amount of Cash Withdrawn",
         .mask = "####,,###.00",
         .initial = 1000,
         .choices = {"1000", "2000", "3000", "4000"},
         .required = false,
         .onlyMode = kIncomeFixed},
    };
    return d;
}

// Unlike the income description, this one sets no defaultMode and no modeFor: the plan has a
// single mode, and the mode argument of caption, grid and help is ignored.
CalculatorDescription MakePlan() {
    CalculatorDescription d;
    d.name = "401k";
    d.summary = "The 401(k) plan: salary-based contributions grown year by year to retirement.";
    d.usage =
        "--balance B --salary S --contribution C --company K --raise G --return R [--inflation F] --years N "
        "[--match TIERS|basic|enhanced|qaca|flat] [--match-cap P] [--age A] [--limits 2025|2026] "
        "[--limit-growth H]";
    d.window = WindowId::Plan401k;
    d.caption = [](int16_t) -> std::string { return kPlanCaption; };
    d.createTables = &CreatePlanTables;
    d.grid = [](int16_t) -> const GridLayout& { return PlanGrid(); };
    d.calculate = [](AppState& s, CalcRun& run) {
        // The rule texts of this run replace those of any earlier run, so a run without rule
        // options falls back to the old formula rather than keeping previous rules.
        s.PlanRules = run.texts;
        return CalculatePlan(s, run.caption);
    };
    d.report = &Print401kReport;
    d.help = [](int16_t, const std::string&) { return PlanHelpText(); };
    // The boxes show money with this mask after an entry, and the load shows it one digit narrower.
    const auto money = [](InputRow r) {
        r.mask = "####,,###.00";
        r.loadMask = "###,,###.00";
        return r;
    };
    // The lambda overwrites kind, mask and width after the initializer, so a row passed through
    // rate() cannot choose its own values for them; the same holds for the masks set by money().
    const auto rate = [](InputRow r) {
        r.kind = InputKind::Rate;
        r.mask = "###";
        r.width = 14;
        return r;
    };
    // Inflation is the only optional row here and the only one that takes a negative value. Years
    // is not wrapped, so it keeps its own three-digit mask, width 15 and the 50-year cap that the
    // projection relies on.
    d.inputs = {
        money({.slot = SlotIndex(PlanInput::Balance),
               .option = "balance",
               .placeholder = "B",
               .help = "current balance in the 401(k) account",
               .caption = " Current balance in the 401(k)  account.",
               .reportLabel = "Current balance in your 401K account",
               .initial = 10000}),
        money({.slot = SlotIndex(PlanInput::Salary),
               .option = "salary",
               .placeholder = "S",
               .help = "current annual salary",
               .caption = " Your current annual salary.",
               .reportLabel = "Your current annual salary",
               .initial = 50000}),
        rate({.slot = SlotIndex(PlanInput::Contribution),
              .option = "contribution",
              .placeholder = "C",
              .help = "your contribution rate in percent",
              .caption = " Your annual 401(k) rate(%) of  contribution.",
              .reportLabel = "Your annual 401K rate of contribution",
              .initial = 5}),
        rate({.slot = SlotIndex(PlanInput::Company),
              .option = "company",
              .placeholder = "K",
              .help = "the company's contribution rate in percent",
              .caption = " The Company contribution      rate(%).",
              .reportLabel = "The company contribution rate",
              .initial = 4}),
        rate({.slot = SlotIndex(PlanInput::Raise),
              .option = "raise",
              .placeholder = "G",
              .help = "estimated annual salary raise in percent",
              .caption = " Estimated rate(%) of annual    salary raise.",
              .reportLabel = "Estimated rate of annual salary raises",
              .initial = 4}),
        rate({.slot = SlotIndex(PlanInput::Return),
              .option = "return",
              .placeholder = "R",
              .help = "annual rate of return in percent",
              .caption = " Annual rate(%)  of return on    your 401(k).",
              .reportLabel = "Annual rate of return on your 401K",
              .initial = 10}),
        rate({.slot = SlotIndex(PlanInput::Inflation),
              .option = "inflation",
              .placeholder = "F",
              .help = "estimated annual inflation in percent",
              .caption = " Estimated rate(%) of annual    inflation.",
              .reportLabel = "Estimated rate of annual inflation",
              .required = false,
              .negative = true}),
        {.slot = SlotIndex(PlanInput::Years),
         .kind = InputKind::Years,
         .option = "years",
         .placeholder = "N",
         .help = "number of years to retirement (at most 50)",
         .caption = " The number of years to          retirement.",
         .reportLabel = "The number of years to retirement",
         .mask = "###",
         .width = 15,
         .initial = 25,
         .maxYears = 50},
    };
    // The plan rules, set in the window's "Plan &Rules…" dialog; none keeps the old formula.
    const auto rule = [](InputRow r) {
        // Rule rows are free text, optional, and shown only in the dialog. Their rows set no slot,
        // unlike every row above.
        r.kind = InputKind::Text;
        r.required = false;
        r.inDialog = true;
        // PlanRuleError returns "" when a text is taken. ReadPlanRules expects each text to have
        // passed this check, and it passes over a bad one.
        r.check = &PlanRuleError;
        return r;
    };
    // The rule rows are pushed in the same order as kPlanRuleOptions: match, match-cap, age,
    // limits, limit-growth.
    d.inputs.push_back(
        rule({.option = "match",
              .placeholder = "TIERS",
              .help = "employer match: tiers rate:percent-of-pay such as 100:3,50:2, or basic "
                      "(100:3,50:2), enhanced (100:4), qaca (100:1,50:5), flat (the company rate)",
              .caption = " Employer match: a preset, or tiers such as 100:3,50:2",
              .reportLabel = "Employer match formula",
              .choices = {"basic", "enhanced", "qaca", "flat"}}));
    d.inputs.push_back(rule({.option = "match-cap",
                             .placeholder = "P",
                             .help = "the employer's part at most P percent of pay",
                             .caption = " Match cap (% of pay, empty for none)",
                             .reportLabel = "Employer match cap (% of pay)",
                             .choices = {"4", "6"}}));
    // An age alone still brings the catch-up: without a limits year the rules take the latest year
    // of the table.
    d.inputs.push_back(
        rule({.option = "age",
              .placeholder = "A",
              .help = "your age in the first year: catch-up from 50, more at 60 to 63 (with the "
                      "IRS limits, from 2026 unless --limits says)",
              .caption = " Your age in the first year (empty for no catch-up)",
              .reportLabel = "Your age in the first year",
              .choices = {"45", "58"}}));
    d.inputs.push_back(rule({.option = "limits",
                             .placeholder = "YEAR",
                             .help = "apply the IRS limits, year 1 being YEAR (2025 or 2026)",
                             .caption = " IRS limits of the year (year 1)",
                             .reportLabel = "IRS limits of the year",
                             .choices = {"2026", "2025"}}));
    // The default of 2.5 in the help matches PlanRules::limitGrowth, whose raw 25000 in
    // ten-thousandths is 2.5.
    d.inputs.push_back(rule({.option = "limit-growth",
                             .placeholder = "H",
                             .help = "yearly growth of the limits after 2026 in percent (default 2.5), each "
                                     "rounded down to its step",
                             .caption = " Yearly growth of the limits (%)",
                             .reportLabel = "Yearly growth of the IRS limits",
                             .choices = {"2.5", "3"}}));
    return d;
}

}  // namespace

// The static is initialized once, on the first call, and that initialization is thread-safe under
// C++11; later calls return the same object.
const CalculatorDescription& IncomeDescription() {
    static const CalculatorDescription d = MakeIncome();
    return d;
}

const CalculatorDescription& PlanDescription() {
    static const CalculatorDescription d = MakePlan();
    return d;
}

}  // namespace qv
