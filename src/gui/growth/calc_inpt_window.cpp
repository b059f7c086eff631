/*
 * Builds the investment planner window: labels captioned from the growth description, six labelled
 * combo boxes for its inputs, and the shared window shell with its grid, help view and buttons.
 * The shell's calculate, help, report and layout callbacks all read the shared AppState s_. The
 * mode in s_.AppMode picks the grid height, the third print job name, and whether the risk and
 * solve buttons appear. Loading recreates the growth tables and resets the comparison count and
 * the help and entry flags before the grid is set up and the input boxes are attached. "&Year"
 * opens the periodic-deposit dialog modally and clears the results once it has closed.
 */
#include "gui/growth/calc_inpt_window.h"

#include "core/growth/growth_description.h"
#include "core/growth/growth_projection.h"
#include "core/growth/growth_report.h"
#include "core/growth/growth_sheet.h"
#include "core/growth/planner_help.h"
#include "gui/growth/calcyear_dialog.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"

namespace qv {

CalcInpt::CalcInpt(AppState& s, WindowModel& w, QWidget* parent) : CalcWindow(s, w, parent) {
    setFont(SansFont(9.75));
    const CalculatorDescription& d = GrowthDescription();
    // Captions and choice lists come from the description's row for each slot, so the window's
    // wording follows the description rather than this file.
    const auto caption = [&d](GrowthInput slot) { return d.Input(slot).caption.c_str(); };
    const auto choices = [&d](GrowthInput slot) { return TextList(d.Input(slot).choices); };

    // Label7 is an empty strip in the window colour along the bottom, behind the button row.
    MakeLabels(this, {
                         {&Label5, "Label5", caption(GrowthInput::LumpSum), {0, 60, 2265, 825}},
                         {&Label1, "Label1", caption(GrowthInput::Annual), {0, 900, 2265, 825}},
                         {&Label8, "Label8", caption(GrowthInput::Increase), {0, 1740, 2265, 825}},
                         {&Label2, "Label2", caption(GrowthInput::Rate), {0, 2580, 2265, 825}},
                         {&Label3, "Label3", caption(GrowthInput::Years), {0, 3420, 2265, 780}},
                         {&Label4, "Label4", caption(GrowthInput::Inflation), {0, 4200, 2265, 855}},
                         {&Label6,
                          "Label6",
                          " Calculate for Amounts      Invested throughout         each:",
                          {0, 5070, 2265, 825}},
                         {&Label7, "Label7", "", {0, 5940, 9480, 420}, palette().color(QPalette::Window)},
                     });

    // Each combo is tied to the label above it by the last field of its entry.
    MakeLabelledCombos(
        this,
        {
            {&InLumpInv, "InLumpInv", {270, 510, 1700, 315}, choices(GrowthInput::LumpSum), Label5},
            {&InInvest, "InInvest", {270, 1350, 1700, 315}, choices(GrowthInput::Annual), Label1},
            {&InIncrRate, "InIncrRate", {270, 2190, 1700, 315}, choices(GrowthInput::Increase), Label8},
            {&InRate, "InRate", {270, 3030, 1700, 315}, choices(GrowthInput::Rate), Label2},
            {&InTerm, "InTerm", {270, 3810, 1700, 315}, choices(GrowthInput::Years), Label3},
            {&inInflatRate, "inInflatRate", {270, 4680, 1700, 315}, choices(GrowthInput::Inflation), Label4},
        });

    // In planning mode the view is 5445 high and ends at 5505, which leaves the row at 5535 free
    // for the solve button. Other modes take 5835 and end at 5895. Only the comparisons mode
    // prints under the third job name "growth-comparisons".
    BuildShell({
        .window = WindowId::Growth,
        .view = {&Grid1, "Grid1", &TxtBox, {2295, 60, 7170, s_.AppMode == kGrowthPlanning ? 5445 : 5835}},
        .ownButtons = {{&SmalSav, "SmalSav", "&Year", {630, 5520, 1005, 330}}},
        .exit = {&ExitButton, "ExitButton", "E&xit to Menu", {225, 6000, 1500, 325}},
        .print = {&Prt, "Prt", "To &Printer", {2340, 6000, 1320, 325}},
        .graph = {&Graphs, "Graphs", "&Show Graph", {4050, 6000, 1445, 325}},
        .help = {&Help1, "Help1", "&Help", {6030, 6000, 1445, 325}},
        .calc = {&Calc, "Calc", "&Calculate", {7830, 6000, 1445, 325}},
        .firstField = InLumpInv,
        .jobs = {"growth", "growth", s_.AppMode == kGrowthComparisons ? "growth-comparisons" : "growth"},
        .calculate = [this] { return GrowthCalculate(s_, ComparisonCount, Caption().toStdString()); },
        .helpText = [this] { return PlannerHelpText(s_.AppMode, s_.CurrencySymbol); },
        .report = [this](PrintDevice& d, const Asker& ask) { return PrintGrowthReport(s_, d, ask); },
        .layout = [this]() -> const GridLayout& { return GrowthGrid(s_.AppMode); },
        .chartKind = kChartGrowth,
    });
    // Label7 overlaps the buttons at 6000, so it is sent below its siblings after the shell has
    // created them.
    Label7->lower();
    OnClick(SmalSav, [this] { SmalSav_Click(); });
    // The plan on show over many sequences of returns, in the risk view.
    RiskBut = MakeButton(this, "RiskBut", "&Risk\u2026", {1665, 5520, 585, 330}, 8.25);
    // The risk button exists in every mode but is shown only in planning mode; its click asks the
    // window model for the risk window.
    RiskBut->setVisible(s_.AppMode == kGrowthPlanning);
    OnClick(RiskBut, [this] { w_.Show(WindowId::Risk); });
    // The solve button is added only in planning mode, in the room the shorter grid leaves.
    if (s_.AppMode == kGrowthPlanning) AddSolveButton(d, {7965, 5535, 1500, 330});

    // Load: the shared tables afresh.
    CreateGrowthTables(s_);
    // A count of 0 makes ClearResults clear everything, comparison rows included, until the first
    // comparison is made.
    ComparisonCount = 0;
    s_.HelpShown = 0;
    s_.EntryFlag = 0;
    SetCaption(QString::fromStdString(d.caption(s_.AppMode)));
    // The grid is set up after the tables are created and the caption is set, so it starts from
    // the fresh state.
    SetupGrid();

    // "-" starts a negative rate in the increase and inflation fields, which also hear Enter;
    // the load shows some fields wider than an entry does.
    const auto box = [&d](QComboBox* control, GrowthInput slot, QWidget* next) {
        return InputBox{control, d.Input(slot), next};
    };
    const auto signedBox = [&d](QComboBox* control, GrowthInput slot, QWidget* next) {
        return InputBox{control, d.Input(slot), next, KeyFilter::Number, true};
    };
    AddInputBoxes({
        box(InLumpInv, GrowthInput::LumpSum, InInvest),
        box(InInvest, GrowthInput::Annual, InIncrRate),
        signedBox(InIncrRate, GrowthInput::Increase, InRate),
        box(InRate, GrowthInput::Rate, InTerm),
        InputBox{InTerm, d.Input(GrowthInput::Years), inInflatRate, KeyFilter::Digits},
        signedBox(inInflatRate, GrowthInput::Inflation, Calc),
    });
}

// The last argument is true only while ComparisonCount is 0. After two comparisons, for example,
// it is false and the comparison rows are kept.
void CalcInpt::ClearResults() {
    // Comparison rows stay once the first comparison is made.
    ClearResultsCommon(s_, chrome_, ComparisonCount == 0);
}

// The inner braces destroy the dialog when it closes, before the results are cleared. Insert may
// have changed the annual amount, so earlier results no longer match the inputs. The entry flag is
// then reset to 0, as at load.
void CalcInpt::SmalSav_Click() {
    {
        Calcyear dialog(s_, w_, this);
        dialog.exec();
    }
    ClearResults();
    s_.EntryFlag = 0;
}

}  // namespace qv
