#include "gui/retirement/plank_window.h"

#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_report.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/retirement_description.h"
#include "core/retirement/retirement_help.h"

namespace qv {

PlanK::PlanK(AppState& s, WindowModel& w, QWidget* parent) : CalcWindow(s, w, parent) {
    SetCaption("401(k) Investment Plan");
    setFont(SansFont(8.25));
    const CalculatorDescription& d = PlanDescription();
    const auto caption = [&d](PlanInput slot) { return d.Input(slot).caption.c_str(); };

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
    BuildShell({
        .window = WindowId::Plan401k,
        .view = {&Grid7, "", &TxtBox, {2655, 60, 6810, 5445}},
        .strip = {&Label9, "Label9", "", {0, 5940, 9480, 420}, palette().window().color()},
        .exit = {&Exitbut1, "Exitbut1", "E&xit to Menu", {135, 6000, 1445, 325}},
        .print = {&Prt, "Prt", "To &Printer", {2250, 6000, 1320, 325}},
        .graph = {&Graphs, "Graphs", "&Show Graph", {4230, 6000, 1410, 325}},
        .help = {&Help1, "Help1", "&Help", {6075, 6000, 1365, 325}},
        .calc = {&Calc, "Calc", "&Calculate", {8100, 6000, 1230, 325}},
        .firstField = InCurrBal,
        .jobs = {"401k", "401k", "401k"},
        .calculate = [this] { return CalculatePlan(s_, kPlanCaption); },
        .calcEndsEntry = true,
        .helpText = [] { return PlanHelpText(); },
        .report = [this](PrintDevice& d, const Asker& ask) { return Print401kReport(s_, d, ask); },
        .layout = &PlanGrid,
        .chartKind = kChart401k,
    });
    AddSolveButton(d, {7965, 5535, 1500, 330});

    // Load.
    CreatePlanTables(s_);
    s_.HelpShown = 0;
    s_.EntryFlag = 0;
    SetCaption(kPlanCaption);
    SetupGrid();

    // Enter goes down the list, from the last to "&Calculate"; Delete empties the whole field.
    const auto box = [&d](QLineEdit* control, PlanInput slot, QWidget* next) {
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
}

}  // namespace qv
