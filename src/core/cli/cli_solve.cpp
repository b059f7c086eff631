// solve: a calculator's inputs given as calc takes them, but one left to find: the value on its
// own grid that meets the target, with the calculator's table at that value.
#include <ostream>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calculator.h"
#include "core/base/csv.h"
#include "core/base/settings.h"
#include "core/calculators/registry.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/cli/json_writer.h"
#include "core/solve/solve_goals.h"

namespace qv::cli {

namespace {

std::vector<const CalculatorDescription*> Solvable() {
    std::vector<const CalculatorDescription*> all;
    for (const CalculatorDescription* c : Calculators())
        if (!SolveGoalsOf(*c).empty()) all.push_back(c);
    return all;
}

std::string Names(const SolveGoal& goal, const char* separator) {
    std::string names;
    for (const SolvableInput& i : goal.inputs) names += (names.empty() ? "" : separator) + i.option;
    return names;
}

bool Solved(const SolveGoal& goal, const InputRow& row) {
    return SolvableNamed(goal, row.option) != nullptr;
}

std::vector<OptionSpec> SolveOptions(const SolveGoal& goal, bool withReal) {
    std::vector<OptionSpec> specs{{"for", "INPUT", "the input to find: " + Names(goal, ", "), true}};
    if (goal.targetKind == InputKind::Years)
        specs.push_back(
            {goal.targetOption, "N", "years the table must show with the full yearly withdrawal", true});
    else
        specs.push_back({goal.targetOption, "T", "the " + goal.result + " to reach", true});
    if (withReal)
        specs.push_back({"real", "", "the target is in today's money (after the inflation)", false});
    for (const InputRow* row : goal.calculator->InputsOf(goal.mode)) {
        std::string help = row->help;
        if (Solved(goal, *row)) help += "; where the search starts when it is the one to find";
        specs.push_back({row->option, row->placeholder, help, false});
    }
    specs.push_back({"symbol", "S", "currency symbol (default: the one in your settings, else $)", false});
    specs.push_back({"json", "", "print {\"for\", \"value\", \"target\", \"achieved\"} instead", false});
    specs.push_back(
        {"raw", "", "with --json: money with the calculator's four decimals, not in cents", false});
    specs.push_back({"help", "", "show this help", false});
    return specs;
}

std::string Usage(const SolveGoal& goal) {
    std::string usage = "quorvane solve " + goal.calculator->name + " --for " + Names(goal, "|") + " --" +
                        goal.targetOption + (goal.targetKind == InputKind::Years ? " N" : " T");
    for (const InputRow* row : goal.calculator->InputsOf(goal.mode))
        usage += " [--" + row->option + " " + row->placeholder + "]";
    return usage;
}

std::string VerbHelp(const SolveGoal& goal, bool withReal) {
    std::string out = "usage: " + Usage(goal) + (withReal ? " [--real]" : "") + " [--json] [--symbol S]\n\n";
    if (goal.targetKind == InputKind::Years)
        out +=
            "The largest monthly amount, or the smallest capital or rate, for which the fixed-amount\n"
            "table shows at least N years with the full yearly withdrawal.\n";
    else
        out += "The smallest value of the input whose " + goal.result + " reaches the target.\n";
    out +=
        "Every input but the one to find is given as calc takes it. Exit status 1 when no value\n"
        "within the input's limits meets the target.\n\noptions:\n";
    return out + OptionsHelp(SolveOptions(goal, withReal));
}

Currency ReadTarget(const SolveGoal& goal, const ParsedOptions& o) {
    if (goal.targetKind == InputKind::Years) return o.Years(goal.targetOption, 50);
    const Currency target = o.Money(goal.targetOption);
    if (target <= Currency{}) throw UsageError("--" + goal.targetOption + " must be above 0");
    return target;
}

}  // namespace

std::string SolveHelp() {
    std::string out = "usage: quorvane solve <";
    for (const CalculatorDescription* c : Solvable()) out += (c == Solvable().front() ? "" : "|") + c->name;
    out +=
        "> --for INPUT [options]\n\nThe input that meets a target, exact to the cent (to the year, to\n"
        "the fourth decimal of a rate):\n";
    for (const CalculatorDescription* c : Solvable()) out += "  " + Usage(*SolveGoalsOf(*c).front()) + "\n";
    return out + "\n'quorvane solve NAME --help' lists the options of each.\n";
}

int RunSolve(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    const CalculatorDescription* c = FindCalculator(name);
    const std::vector<const SolveGoal*> goals = c ? SolveGoalsOf(*c) : std::vector<const SolveGoal*>{};
    if (goals.empty()) throw UsageError("cannot solve '" + name + "'; solve growth, income or 401k");
    const bool withReal = goals.size() > 1;
    if (WantsHelp(args)) {
        out << VerbHelp(*goals.front(), withReal);
        return 0;
    }
    const ParsedOptions o = ParseOptions(args, SolveOptions(*goals.front(), withReal));
    const SolveGoal& goal = *goals[o.Has("real") ? 1 : 0];
    const std::string wanted = *o.Text("for");
    const SolvableInput* input = SolvableNamed(goal, wanted);
    if (!input) throw UsageError("--for wants " + Names(goal, ", ") + ", not '" + wanted + "'");
    const CalculatorDescription& d = *goal.calculator;
    const InputRow& solved = *d.InputNamed(input->option);

    AppState s;
    LoadPersonalSettings(s);
    if (auto symbol = o.Text("symbol")) s.CurrencySymbol = *symbol;
    s.AppMode = goal.mode;
    d.createTables(s);
    for (const InputRow* row : d.InputsOf(goal.mode)) {
        const bool needed = (row->required || row->onlyMode == goal.mode) && row != &solved;
        if (needed && !o.Has(row->option))
            throw UsageError("missing option --" + row->option + " " + row->placeholder);
        s.InputValues[row->slot] = o.Input(*row);
    }
    if (!o.Has(solved.option)) s.InputValues[solved.slot] = GridOf(solved).low;
    const Currency target = ReadTarget(goal, o);

    const SolveResult r = SolveFor(s, goal, *input, target);
    if (r.status != SolveStatus::Found) {
        err << "quorvane: " << SolveRefusal(goal, *input, r, target) << "\n";
        return 1;
    }
    s.InputValues[solved.slot] = r.value;
    if (o.Has("raw") && !o.Has("json")) throw UsageError("--raw goes with --json");
    const ExportValues values = o.Has("raw") ? ExportValues::Raw : ExportValues::Shown;
    const auto json = [values](InputKind kind, Currency v) {
        if (kind == InputKind::Years) return JsonNumber(v.Raw() / Currency::kScale);
        return kind == InputKind::Amount ? JsonString(ExportMoney(v, values)) : JsonCurrency(v);
    };
    if (o.Has("json")) {
        JsonObject answer;
        answer.Add("for", JsonString(input->option)).Add("value", json(solved.kind, r.value));
        answer.Add("target", json(goal.targetKind, target))
            .Add("achieved", json(goal.targetKind, r.achieved));
        out << answer.Text() << "\n";
        return 0;
    }
    out << SolvedSentence(s, goal, *input, target) << "\n\n";
    CalcRun run;
    run.caption = d.caption(goal.mode);
    const CalcOutcome table = d.calculate(s, run);
    if (table.message) {
        err << table.message->text << "\n";
        return 1;
    }
    PrintGrid(out, d.grid(goal.mode), table);
    return 0;
}

}  // namespace qv::cli
