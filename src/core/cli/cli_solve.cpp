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

// Keeps, in the order Calculators() gives them, the calculators that have at least one solve goal.
// SolveHelp lists these, one usage line each.
std::vector<const CalculatorDescription*> Solvable() {
    std::vector<const CalculatorDescription*> all;
    for (const CalculatorDescription* c : Calculators())
        if (!SolveGoalsOf(*c).empty()) all.push_back(c);
    return all;
}

// Joins the options of the goal's solvable inputs with the separator and puts none before the
// first. Inputs "a" and "b" with "|" give "a|b"; a goal with no inputs gives an empty string.
std::string Names(const SolveGoal& goal, const char* separator) {
    std::string names;
    for (const SolvableInput& i : goal.inputs) names += (names.empty() ? "" : separator) + i.option;
    return names;
}

// True when the row is one of the goal's solvable inputs, so its option help can say that a given
// value is where the search starts.
bool Solved(const SolveGoal& goal, const InputRow& row) {
    return SolvableNamed(goal, row.option) != nullptr;
}

// The goals' targets: one option each, and for the planner the old spelling of today's money.
std::vector<OptionSpec> TargetOptions(const std::vector<const SolveGoal*>& goals) {
    // A target option is marked required only when there is exactly one goal. With two goals,
    // GoalOf checks that one of them was given. A years target takes the placeholder N and a money
    // target takes T.
    std::vector<OptionSpec> specs;
    for (const SolveGoal* g : goals)
        specs.push_back({g->targetOption, g->targetKind == InputKind::Years ? "N" : "T", g->targetHelp,
                         goals.size() == 1});
    // Only calculators with more than one goal get the --real flag, which GoalOf takes as a choice
    // of the second goal.
    if (goals.size() > 1)
        specs.push_back({"real", "", "with --target T: the old spelling of --target-today T", false});
    return specs;
}

// The input options and the --for list come from the first goal alone; the other goals add only
// their target options.
std::vector<OptionSpec> SolveOptions(const std::vector<const SolveGoal*>& goals) {
    const SolveGoal& goal = *goals.front();
    std::vector<OptionSpec> specs{{"for", "INPUT", "the input to find: " + Names(goal, ", "), true}};
    for (const OptionSpec& t : TargetOptions(goals)) specs.push_back(t);
    // Every input of the mode is optional at parse time, because which inputs are needed is known
    // only once the input to find is known; RunSolve checks them after that.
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

// With two goals whose target options are "target" and "target-today", the targets read "(--target
// T | --target-today T)". With one goal the target stands bare, with no parentheses.
std::string Usage(const std::vector<const SolveGoal*>& goals) {
    const SolveGoal& goal = *goals.front();
    std::string targets;
    for (const SolveGoal* g : goals)
        targets += (targets.empty() ? "--" : " | --") + g->targetOption +
                   (g->targetKind == InputKind::Years ? " N" : " T");
    std::string usage = "quorvane solve " + goal.calculator->name + " --for " + Names(goal, "|") + " " +
                        (goals.size() > 1 ? "(" + targets + ")" : targets);
    for (const InputRow* row : goal.calculator->InputsOf(goal.mode))
        usage += " [--" + row->option + " " + row->placeholder + "]";
    return usage;
}

std::string VerbHelp(const std::vector<const SolveGoal*>& goals) {
    const SolveGoal& goal = *goals.front();
    std::string out = "usage: " + Usage(goals) + " [--json] [--symbol S]\n\n";
    // The description is chosen from the first goal's target kind: a years target describes the
    // fixed-amount table, and any other kind names the goal's result.
    if (goal.targetKind == InputKind::Years)
        out +=
            "The largest monthly amount, or the smallest capital or rate, for which the fixed-amount\n"
            "table shows at least N years with the full yearly withdrawal.\n";
    else
        out += "The smallest value of the input whose " + goal.result + " reaches the target.\n";
    if (goals.size() > 1)
        out +=
            "--target is the nominal value (as the plan grows, before any inflation adjustment);\n"
            "--target-today the value in today's money (the table's, after the inflation).\n";
    out +=
        "Every input but the one to find is given as calc takes it, and every trial is the calculation\n"
        "calc makes with them. The answer is a value its box shows: whole cents, hundredths of a\n"
        "percent, whole years. Exit status 1 when no value within the input's limits meets the target.\n"
        "\noptions:\n";
    return out + OptionsHelp(SolveOptions(goals));
}

// The goal the target options choose.
const SolveGoal& GoalOf(const std::vector<const SolveGoal*>& goals, const ParsedOptions& o) {
    // With several goals, goals[0] is taken as the nominal goal and goals[1] as the one in today's
    // money; no other goal can be chosen.
    if (goals.size() == 1) return *goals.front();
    const SolveGoal &nominal = *goals[0], &today = *goals[1];
    const std::string n = "--" + nominal.targetOption, t = "--" + today.targetOption;
    // The order of checks matters. Giving both targets is refused first. Then --real without the
    // nominal target is refused. Then --real or the today's target picks today's goal, and having
    // no target at all is an error.
    if (o.Has(nominal.targetOption) && o.Has(today.targetOption))
        throw UsageError(n + " and " + t + " exclude each other");
    if (o.Has("real") && !o.Has(nominal.targetOption))
        throw UsageError("--real goes with " + n + " T (its old spelling of " + t + " T)");
    if (o.Has(today.targetOption) || o.Has("real")) return today;
    if (!o.Has(nominal.targetOption)) throw UsageError("missing option " + n + " T (or " + t + " T)");
    return nominal;
}

Currency ReadTarget(const SolveGoal& goal, const ParsedOptions& o, const std::string& option) {
    // A years target is read by o.Years with 50 as its second argument. A money target must be
    // strictly above zero, so 0 or a negative amount is a usage error.
    if (goal.targetKind == InputKind::Years) return o.Years(option, 50);
    const Currency target = o.Money(option);
    if (target <= Currency{}) throw UsageError("--" + option + " must be above 0");
    return target;
}

}  // namespace

std::string SolveHelp() {
    std::string out = "usage: quorvane solve <";
    // Only the first calculator gets no "|" before its name, so two calculators "a" and "b" give
    // "<a|b>".
    for (const CalculatorDescription* c : Solvable()) out += (c == Solvable().front() ? "" : "|") + c->name;
    out +=
        "> --for INPUT [options]\n\nThe input that meets a target, as its box shows it (to the cent, to the\n"
        "year, to the hundredth of a percent):\n";
    for (const CalculatorDescription* c : Solvable()) out += "  " + Usage(SolveGoalsOf(*c)) + "\n";
    return out + "\n'quorvane solve NAME --help' lists the options of each.\n";
}

int RunSolve(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    // An unknown name and a calculator without goals give the same error, and they give it before
    // --help is looked at.
    const CalculatorDescription* c = FindCalculator(name);
    const std::vector<const SolveGoal*> goals = c ? SolveGoalsOf(*c) : std::vector<const SolveGoal*>{};
    if (goals.empty()) throw UsageError("cannot solve '" + name + "'; solve growth, income or 401k");
    // Help is checked before parsing, so --help works even when required options are missing.
    if (WantsHelp(args)) {
        out << VerbHelp(goals);
        return 0;
    }
    const ParsedOptions o = ParseOptions(args, SolveOptions(goals));
    const SolveGoal& goal = GoalOf(goals, o);
    // Dereferenced without a check; --for is the one option that SolveOptions marks required.
    const std::string wanted = *o.Text("for");
    const SolvableInput* input = SolvableNamed(goal, wanted);
    if (!input) throw UsageError("--for wants " + Names(goal, ", ") + ", not '" + wanted + "'");
    const CalculatorDescription& d = *goal.calculator;
    // The solvable input's option must name a row of the calculator, because the result is
    // dereferenced at once.
    const InputRow& solved = *d.InputNamed(input->option);

    AppState s;
    // The saved settings are loaded before --symbol, so the command-line symbol overrides them.
    LoadPersonalSettings(s);
    if (auto symbol = o.Text("symbol")) s.CurrencySymbol = *symbol;
    s.AppMode = goal.mode;
    // createTables receives the state after AppMode has been set to the goal's mode.
    d.createTables(s);
    for (const InputRow* row : d.InputsOf(goal.mode)) {
        // A row is needed when it is required or belongs only to this mode, except the input to
        // find. That input may still be given, and it then serves as the search's starting point.
        const bool needed = (row->required || row->onlyMode == goal.mode) && row != &solved;
        if (needed && !o.Has(row->option))
            throw UsageError("missing option --" + row->option + " " + row->placeholder);
    }
    CalcRun run;
    run.caption = d.caption(goal.mode);
    ReadCalcInputs(d, goal.mode, o, s, run);
    // When the input to find was not given, its slot is set to the low end of its grid before the
    // search.
    if (!o.Has(solved.option)) s.InputValues[solved.slot] = GridOf(solved).low;
    // --real has already chosen today's goal, but its value was given under "target", so it is
    // read from that option instead.
    const Currency target = ReadTarget(goal, o, o.Has("real") ? "target" : goal.targetOption);

    const SolveResult r = SolveFor(s, goal, *input, target, run);
    if (o.Has("raw") && !o.Has("json")) throw UsageError("--raw goes with --json");
    const ExportValues values = o.Has("raw") ? ExportValues::Raw : ExportValues::Shown;
    // Years are written as whole numbers, with the raw value divided by Currency::kScale. Amounts
    // go through ExportMoney as strings (in cents, or the raw four decimals with --raw), and any
    // other kind goes through JsonCurrency.
    const auto json = [values](InputKind kind, Currency v) {
        if (kind == InputKind::Years) return JsonNumber(v.Raw() / Currency::kScale);
        return kind == InputKind::Amount ? JsonString(ExportMoney(v, values)) : JsonCurrency(v);
    };
    // Everywhere means no single value was found. JSON then gives "value" as null and puts r.value
    // under "from", and the exit status is still 0.
    if (r.status == SolveStatus::Everywhere) {
        if (o.Has("json")) {
            JsonObject answer;
            answer.Add("for", JsonString(input->option))
                .Add("value", "null")
                .Add("from", json(solved.kind, r.value));
            answer.Add("target", json(goal.targetKind, target))
                .Add("achieved", json(goal.targetKind, r.achieved));
            out << answer.Text() << "\n";
        } else
            out << EverywhereSentence(s, goal, *input, r, target) << "\n";
        return 0;
    }
    // Every status other than Found and Everywhere is a refusal: a sentence on the error stream
    // and exit status 1.
    if (r.status != SolveStatus::Found) {
        err << "quorvane: " << SolveRefusal(goal, *input, r, target) << "\n";
        return 1;
    }
    // The found value is written into the state, so the sentence and the table are both computed
    // at it.
    s.InputValues[solved.slot] = r.value;
    if (o.Has("json")) {
        JsonObject answer;
        answer.Add("for", JsonString(input->option)).Add("value", json(solved.kind, r.value));
        answer.Add("target", json(goal.targetKind, target))
            .Add("achieved", json(goal.targetKind, r.achieved));
        out << answer.Text() << "\n";
        return 0;
    }
    // The sentence is printed before the table is calculated, so a message from calculate still
    // ends in exit status 1 after the sentence has appeared.
    out << SolvedSentence(s, goal, *input, target) << "\n\n";
    const CalcOutcome table = d.calculate(s, run);
    if (table.message) {
        err << table.message->text << "\n";
        return 1;
    }
    PrintGrid(out, d.grid(goal.mode), table);
    return 0;
}

}  // namespace qv::cli
