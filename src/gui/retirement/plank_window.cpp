/*
 * Builds the 401(k) window from the shared calculator shell: eight labelled number boxes, the year
 * grid with its help view, chart and report, a Solve button and a Plan Rules button. The plan
 * rules live in the app state. ShowRules reads them and, when any are set, shrinks the grid to
 * make room for a rule line above it and a limit note below it; both stay hidden otherwise.
 * Calculate runs the shared plan calculation and fills the note from a projection under the same
 * inputs and rules. Changing the rules in the dialog clears results before the grid is laid out
 * again, so no figures from earlier rules stay on screen.
 */
#include "gui/retirement/plank_window.h"

#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_report.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/retirement_description.h"
#include "core/retirement/retirement_help.h"
#include "gui/retirement/plan_rules_dialog.h"

namespace qv {

namespace {

// The grid stops short of the foot, where "S&olve for…" stands under it.
constexpr Place kGridPlace{2655, 60, 6810, 5445};
// Under rules the grid makes room for the rule line above it and the limits' note below.
constexpr Place kRuleLinePlace{2655, 60, 6810, 240};
// The ruled layout spans the same height as kGridPlace. The rule line ends at 300, the grid runs
// from 315 to 4785 and the note from 4830 to 5505, which is where the plain grid also ends (60 +
// 5445).
constexpr Place kRuledGridPlace{2655, 315, 6810, 4470};
// Three lines in 675 units gives each line about 225 units, the same as a single rule line of 240.
constexpr Place kNotePlace{2655, 4830, 6810, 675};  // three lines: a sentence for each limit

}  // namespace

PlanK::PlanK(AppState& s, WindowModel& w, QWidget* parent) : CalcWindow(s, w, parent) {
    SetCaption("401(k) Investment Plan");
    setFont(SansFont(8.25));
    const CalculatorDescription& d = PlanDescription();
    // Labels and input boxes take their captions and settings from the one plan description, so
    // each slot is named alike in both.
    const auto caption = [&d](PlanInput slot) { return d.Input(slot).caption.c_str(); };

    // Each label fills a 750-unit row (60, 810, 1560, …), and its box sits 390 units down that
    // row, at 450, 1200, 1950, and so on.
    MakeLabelledTextBoxes(this,
                          {
                              {&Label1, "Label1", caption(PlanInput::Balance), {0, 60, 2625, 735}},
                              {&Label2, "Label2", caption(PlanInput::Salary), {0, 810, 2625, 735}},
                              {&Label3, "Label3", caption(PlanInput::Contribution), {0, 1560, 2625, 735}},
                              {&Label4, "Label4", caption(PlanInput::Company), {0, 2310, 2625, 735}},
                              {&Label5, "Label5", caption(PlanInput::Raise), {0, 3060, 2625, 735}},
                              {&Label6, "Label6", caption(PlanInput::Return), {0, 3810, 2625, 735}},
                              {&Label7, "Label7", caption(PlanInput::Inflation), {0, 4560, 2625, 705}},
                              {&Label8, "Label8", caption(PlanInput::Years), {0, 5280, 2625, 615}},
                          },
                          {
                              {&InCurrBal, "InCurrBal", {1170, 450, 1380, 285}},
                              {&InCurrSal, "InCurrSal", {1170, 1200, 1380, 285}},
                              {&InCntrbRate, "InCntrbRate", {1170, 1950, 1380, 285}},
                              {&InCompRate, "InCompRate", {1170, 2700, 1380, 285}},
                              {&InAnnSalRaise, "InAnnSalRaise", {1170, 3450, 1380, 285}},
                              {&InRetnRate, "InRetnRate", {1170, 4200, 1380, 285}},
                              {&InInflRate, "InInflRate", {1170, 4920, 1380, 285}},
                              {&InNumYears, "InNumYears", {1170, 5550, 1380, 285}},
                          });
    // Made ahead of the shell: the grid stays the last Tab stop, and the help view, in the grid's
    // whole place, lies over them.
    RuleLine = MakeLabel(this, "RuleLine", "", kRuleLinePlace, palette().window().color(), false);
    LimitNote = MakeLabel(this, "LimitNote", "", kNotePlace, palette().window().color(), false);
    RuleLine->setFont(SansFont(8.25, false));
    LimitNote->setFont(SansFont(8.25, false));
    // The note has room for three wrapped lines, so its text wraps rather than being cut off at
    // the side.
    LimitNote->setWordWrap(true);
    LimitNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The shell wires the common buttons to these callbacks: Calculate runs PlanK::Calculate, the
    // report goes to Print401kReport over the app state, and the chart is drawn as kChart401k.
    BuildShell({
        .window = WindowId::Plan401k,
        .view = {&Grid7, "", &TxtBox, kGridPlace},
        .strip = {&Label9, "Label9", "", {0, 5940, 9480, 420}, palette().window().color()},
        // "To &Printer" and "&Show Graph" moved left to make room for the rules' button.
        .ownButtons = {{&RulesBut, "RulesBut", "Plan &Rules\u2026", {4670, 6000, 1285, 325}}},
        .exit = {&Exitbut1, "Exitbut1", "E&xit to Menu", {135, 6000, 1445, 325}},
        .print = {&Prt, "Prt", "To &Printer", {1700, 6000, 1320, 325}},
        .graph = {&Graphs, "Graphs", "&Show Graph", {3140, 6000, 1410, 325}},
        .help = {&Help1, "Help1", "&Help", {6075, 6000, 1365, 325}},
        .calc = {&Calc, "Calc", "&Calculate", {8100, 6000, 1230, 325}},
        .firstField = InCurrBal,
        .jobs = {"401k", "401k", "401k"},
        .calculate = [this] { return Calculate(); },
        .calcEndsEntry = true,
        .helpText = [] { return PlanHelpText(); },
        .report = [this](PrintDevice& d, const Asker& ask) { return Print401kReport(s_, d, ask); },
        .layout = &PlanGrid,
        .chartKind = kChart401k,
    });
    // The Solve button starts at 5535, just below 5505, where both grid layouts and the note end.
    AddSolveButton(d, {7965, 5535, 1500, 330});

    // Load.
    CreatePlanTables(s_);
    s_.HelpShown = 0;
    s_.EntryFlag = 0;
    SetCaption(kPlanCaption);
    // The plan tables are created first, so the grid set up here and the rules that ShowRules
    // reads at the end of the constructor find them in the app state.
    SetupGrid();

    // Enter goes down the list, from the last to "&Calculate"; Delete empties the whole field.
    const auto box = [&d](QLineEdit* control, PlanInput slot, QWidget* next) {
        // Each box filters keys to numbers, takes its limits and caption from the description
        // slot, and passes focus on to `next`; the last box passes it to Calc.
        return InputBox{control, d.Input(slot), next, KeyFilter::Number, false, true};
    };
    AddInputBoxes({
        box(InCurrBal, PlanInput::Balance, InCurrSal),
        box(InCurrSal, PlanInput::Salary, InCntrbRate),
        box(InCntrbRate, PlanInput::Contribution, InCompRate),
        box(InCompRate, PlanInput::Company, InAnnSalRaise),
        box(InAnnSalRaise, PlanInput::Raise, InRetnRate),
        box(InRetnRate, PlanInput::Return, InInflRate),
        box(InInflRate, PlanInput::Inflation, InNumYears),
        box(InNumYears, PlanInput::Years, Calc),
    });

    OnClick(RulesBut, [this] { RulesBut_Click(); });
    // Runs last, so a window reopened with rules already stored in the state starts with the ruled
    // layout.
    ShowRules();
}

// Only the grid's place and the visibility of the two labels depend on whether any rule is set.
// The rule line's text is written even when it stays hidden.
void PlanK::ShowRules() {
    const PlanRules rules = PlanRulesOf(s_);
    const bool any = HasRules(rules);
    SetPlace(Grid7, any ? kRuledGridPlace : kGridPlace);
    RuleLine->setText(QString::fromStdString(PlanRulesLine(rules)));
    RuleLine->setVisible(any);
    LimitNote->setVisible(any);
}

CalcOutcome PlanK::Calculate() {
    CalcOutcome outcome = CalculatePlan(s_, kPlanCaption);
    // A message from the calculation empties the note. Otherwise the projection is made again from
    // the stored inputs and rules, and only its limit note is used here.
    LimitNote->setText(outcome.message ? QString()
                                       : QString::fromStdString(
                                             PlanLimitNote(ProjectPlan(PlanInputsOf(s_), PlanRulesOf(s_)))));
    return outcome;
}

// Clears the shell's results and the limit note, but leaves the rule line, which describes the
// rules and not a result.
void PlanK::ClearResults() {
    CalcWindow::ClearResults();
    LimitNote->clear();
}

void PlanK::RulesBut_Click() {
    // Focus moves to the button first, which takes it out of any input box before the modal dialog
    // opens.
    RulesBut->setFocus(Qt::OtherFocusReason);
    PlanRulesDialog dialog(s_.PlanRules, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const PlanRuleTexts texts = dialog.Texts();
    // Pressing OK without any change keeps the current results. Only different texts clear them
    // and lay the grid out again.
    if (texts == s_.PlanRules) return;
    // Results made under other rules go.
    s_.PlanRules = texts;
    // Results are cleared before ShowRules, so the note never shows limits computed under the old
    // rules beside the new layout.
    ClearResults();
    ShowRules();
}

}  // namespace qv
