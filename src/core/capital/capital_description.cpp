/*
 * Describes the capital requirement calculator: its command-line name and usage, window, caption,
 * grid, calculation, report, help and three inputs (capital, rate, years). MakeCapital fills the
 * description in, and CapitalDescription builds it on first use and returns that same object on
 * every later call. The report reads the inputs' labels back from it.
 */
#include "core/capital/capital_description.h"

// The input tables are designated initializers that leave the members they skip at their
// defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "core/capital/capital_help.h"
#include "core/capital/capital_report.h"
#include "core/capital/capital_requirement.h"
#include "core/capital/capital_sheet.h"

namespace qv {

namespace {

CalculatorDescription MakeCapital() {
    CalculatorDescription d;
    d.name = "capital";
    d.summary = "The yearly investment needed to reach a wanted capital.";
    d.usage = "--capital K --rate R --years N";
    d.window = WindowId::Capital;
    // The int16_t argument is ignored here, as it is by the grid and the help.
    d.caption = [](int16_t) -> std::string { return "Amount of Annual Investment Required"; };
    d.createTables = &CreateCapitalTables;
    d.grid = [](int16_t) -> const GridLayout& { return CapitalGrid(); };
    // Only the run's caption is passed on; CapitalCalculate shows it as the title of the 100-years
    // message.
    d.calculate = [](AppState& s, CalcRun& run) { return CapitalCalculate(s, run.caption); };
    d.report = &PrintCapitalReport;
    d.help = [](int16_t, const std::string& symbol) { return CapitalHelpText(symbol); };
    // Each input's slot is its CapitalInput's index in InputValues, and members not named keep
    // their defaults; maxYears 100 matches the limit ComputeCapitalRequirement refuses above.
    d.inputs = {
        {.slot = SlotIndex(CapitalInput::Capital),
         .option = "capital",
         .placeholder = "K",
         .help = "capital wanted at the end",
         .caption = " Amount of Capital I want  on Retirement.",
         .reportLabel = "Amount of Capital I want on Retirement.",
         .mask = "####,,###.00",
         .initial = 100000,
         .choices = {"100000", "200000", "300000", "400000", "500000", "600000"}},
        {.slot = SlotIndex(CapitalInput::Rate),
         .kind = InputKind::Rate,
         .option = "rate",
         .placeholder = "R",
         .help = "annual interest/growth rate in percent",
         .caption = " Annual Interest/Growth    Rate (%).",
         .reportLabel = "Annual Interest/Growth Rate(%).",
         .mask = "###.00",
         .width = 14,
         .initial = 20,
         .choices = {"10", "12.5", "15", "17.5", "20"}},
        {.slot = SlotIndex(CapitalInput::Years),
         .kind = InputKind::Years,
         .option = "years",
         .placeholder = "N",
         .help = "number of years (at most 100)",
         .caption = " At the end of how many    Years.",
         .reportLabel = "At the end of how many Years.",
         .mask = "###",
         .width = 17,
         .initial = 25,
         .choices = {"5", "10", "15", "20", "25", "30"},
         .maxYears = 100},
    };
    return d;
}

}  // namespace

const CalculatorDescription& CapitalDescription() {
    // Made on the first call, so later calls share one description.
    static const CalculatorDescription d = MakeCapital();
    return d;
}

}  // namespace qv
