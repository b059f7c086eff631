/*
 * Describes the growth, deposit and compound calculators for the shared calculator machinery:
 * their names, usage texts, captions and hooks for tables, grid, calculation, report and help.
 * Their input rows tie each command-line option to an InputValues slot, or, for text rows, to the
 * run. Each Make function runs once, on the first call of its accessor, which then returns the
 * same object by reference. MakeDeposit sets no hooks, so those keep the defaults of
 * CalculatorDescription.
 */
#include "core/growth/growth_description.h"

// The input tables are designated initializers that leave the members they skip at their
// defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "core/growth/compound_growth.h"
#include "core/growth/compound_report.h"
#include "core/growth/compound_sheet.h"
#include "core/growth/findcomp_help.h"
#include "core/growth/growth_projection.h"
#include "core/growth/growth_report.h"
#include "core/growth/growth_sheet.h"
#include "core/growth/planner_help.h"

namespace qv {

namespace {

CalculatorDescription MakeGrowth() {
    CalculatorDescription d;
    d.name = "growth";
    d.summary = "The investment planner: a lump sum and a yearly amount grown year by year.";
    d.usage = "--lump L --annual A --rate R --years Y [--inflation F] [--increase G]";
    d.window = WindowId::Growth;
    d.defaultMode = kGrowthPlanning;
    // Only kGrowthComparisons gets the comparisons caption; every other mode gets the calculations
    // one.
    d.caption = [](int16_t mode) -> std::string {
        return mode == kGrowthComparisons ? "Investment Growth Comparisons"
                                          : "Investment Growth Calculations";
    };
    d.createTables = &CreateGrowthTables;
    d.grid = &GrowthGrid;
    // Adapts the common hook to GrowthCalculate, passing the run's comparisons and caption.
    d.calculate = [](AppState& s, CalcRun& run) { return GrowthCalculate(s, run.comparisons, run.caption); };
    d.report = &PrintGrowthReport;
    d.help = &PlannerHelpText;

    // One list of choices shared by the two optional rate rows.
    const std::vector<std::string> smallRates{"3", "4", "5", "6", "7"};
    // Rows without `.required = false` are required, and `.negative = true` lets the two
    // adjustment rates go below zero. The years row's maxYears of 50 matches its help text.
    d.inputs = {
        {.slot = SlotIndex(GrowthInput::LumpSum),
         .option = "lump",
         .placeholder = "L",
         .help = "lump sum invested at the start",
         .caption = " Amount of  Lump Sum      Invested at Start.",
         .reportLabel = "Amount of Lump Sum Invested at Start",
         .mask = "###,,###.00",
         .loadWidth = 15,
         .choices = {"10000", "15000", "20000", "25000", "30000", "35000"}},
        {.slot = SlotIndex(GrowthInput::Annual),
         .option = "annual",
         .placeholder = "A",
         .help = "amount invested each year",
         .caption = " Annual Amount Invested   each Year.",
         .reportLabel = "Annual Amount Invested each Year",
         .mask = "####,,###.00",
         .loadMask = "###,,###.00",
         .initial = 1000,
         .choices = {"1000", "1500", "2000", "2500", "3000", "3500"}},
        {.slot = SlotIndex(GrowthInput::Rate),
         .kind = InputKind::Rate,
         .option = "rate",
         .placeholder = "R",
         .help = "annual interest/growth rate in percent",
         .caption = " Annual Interest/Growth     Rate (%).",
         .reportLabel = "Annual Interest/Growth Rate(%)",
         .mask = "###.00",
         .width = 14,
         .initial = 20,
         .choices = {"10", "12.5", "15", "17.5", "20"}},
        {.slot = SlotIndex(GrowthInput::Years),
         .kind = InputKind::Years,
         .option = "years",
         .placeholder = "Y",
         .help = "time in years (at most 50)",
         .caption = " Time in Years.",
         .reportLabel = "Time in Years",
         .mask = "###",
         .width = 17,
         .initial = 25,
         .choices = {"5", "10", "15", "20", "25", "30"},
         .maxYears = 50},
        {.slot = SlotIndex(GrowthInput::Inflation),
         .kind = InputKind::Rate,
         .option = "inflation",
         .placeholder = "F",
         .help = "annual inflation rate in percent, may be negative",
         .caption = " Adjust for Annual             Inflation Rate (%).                        ",
         .reportLabel = "Adjust for Annual Inflation Rate(%)",
         .mask = "###.00",
         .width = 14,
         .choices = smallRates,
         .required = false,
         .negative = true},
        {.slot = SlotIndex(GrowthInput::Increase),
         .kind = InputKind::Rate,
         .option = "increase",
         .placeholder = "G",
         .help = "yearly increase of the annual amount in percent, may be negative",
         .caption = " Increase the annual         Investment rate(%) by",
         .reportLabel = "Increase the annual Investment Rate by",
         .mask = "###.00",
         .width = 14,
         .choices = smallRates,
         .required = false,
         .negative = true},
    };
    return d;
}

CalculatorDescription MakeDeposit() {
    CalculatorDescription d;
    d.name = "deposit";
    d.summary = "The amount at the end of a year of equal deposits made during it.";
    d.usage = "--deposit D --rate R --every month|quarter|half-year";
    d.window = WindowId::Growth;
    // A text row with no slot: its value goes into the run, not into InputValues.
    InputRow every{.kind = InputKind::Text,
                   .option = "every",
                   .placeholder = "PERIOD",
                   .help = "month, quarter or half-year",
                   .caption = "       Invested"};
    // The accepted periods come from kDepositPeriods, so adding an entry there adds a choice.
    for (const DepositPeriod& p : kDepositPeriods) every.choices.push_back(p.name);
    d.inputs = {{.slot = SlotIndex(GrowthInput::Deposit),
                 .option = "deposit",
                 .placeholder = "D",
                 .help = "amount of each investment",
                 .caption = " Amount of each Investment",
                 .mask = "####,,###.00"},
                {.slot = SlotIndex(GrowthInput::DepositRate),
                 .kind = InputKind::Rate,
                 .option = "rate",
                 .placeholder = "R",
                 .help = "annual interest/growth rate in percent",
                 .caption = " Annual Interest/Growth (%)",
                 .mask = "###.00",
                 .width = 15},
                every};
    return d;
}

CalculatorDescription MakeCompound() {
    CalculatorDescription d;
    d.name = "compound";
    d.summary = "The annual compound rate from a cost to a value over a term of years.";
    d.usage = "--cost C --value V --years N [--name TEXT]";
    d.window = WindowId::Compound;
    // The caption ignores the mode; so do the grid and help hooks below.
    d.caption = [](int16_t) -> std::string { return "Find Annual Compound Rate"; };
    d.createTables = &CreateCompoundTables;
    d.grid = [](int16_t) -> const GridLayout& { return CompoundGrid(); };
    d.calculate = [](AppState& s, CalcRun& run) {
        // run.gridRow binds to CompoundCalculate's float reference, so the run's row counter moves
        // on with each entry, and run.text carries the typed name.
        return CompoundCalculate(s, run.gridRow, run.text, run.caption);
    };
    d.report = &PrintCompoundReport;
    d.help = [](int16_t, const std::string& symbol) { return FindCompHelpText(symbol); };

    // The report lays the entries out under column headings; it has no summary of one entry.
    d.inputs = {{.slot = SlotIndex(CompoundInput::Cost),
                 .option = "cost",
                 .placeholder = "C",
                 .help = "purchase cost of the investment",
                 .caption = " Purchase Cost of       your Investment.",
                 .mask = "####,,###.00",
                 .width = 16},
                {.slot = SlotIndex(CompoundInput::Value),
                 .option = "value",
                 .placeholder = "V",
                 .help = "present or future value",
                 .caption = " Present or Future       Value.    ",
                 .mask = "####,,###.00",
                 .width = 16},
                {.slot = SlotIndex(CompoundInput::Years),
                 .kind = InputKind::Years,
                 .option = "years",
                 .placeholder = "N",
                 .help = "term in years (at most 60)",
                 .caption = " Term in Years.",
                 .mask = "#,,###",
                 .width = 19,
                 .maxYears = 60},
                {.kind = InputKind::Text,
                 .option = "name",
                 .placeholder = "TEXT",
                 .help = "name of the investment",
                 .caption = " Optional: Name of      your Investment.",
                 .required = false}};
    return d;
}

}  // namespace

const CalculatorDescription& GrowthDescription() {
    // A function-local static: MakeGrowth runs once, on the first call, and later calls return the
    // same object.
    static const CalculatorDescription d = MakeGrowth();
    return d;
}

const CalculatorDescription& DepositDescription() {
    static const CalculatorDescription d = MakeDeposit();
    return d;
}

const CalculatorDescription& CompoundDescription() {
    static const CalculatorDescription d = MakeCompound();
    return d;
}

}  // namespace qv
