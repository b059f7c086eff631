/*
 * Builds the capital requirement window from the capital calculator description: captions and
 * choice lists come from its inputs. BuildShell then adds the result grid, the buttons and the
 * calculate, help, report and chart callbacks. After that the tables are created, the caption and
 * grid are set, and each input box is given the next control to focus.
 */
#include "gui/capital/calcaptl_window.h"

#include "core/capital/capital_description.h"
#include "core/capital/capital_help.h"
#include "core/capital/capital_report.h"
#include "core/capital/capital_requirement.h"
#include "core/capital/capital_sheet.h"

namespace qv {

CalCaptl::CalCaptl(AppState& s, WindowModel& w, QWidget* parent) : CalcWindow(s, w, parent) {
    setFont(SansFont(9.75));
    const CalculatorDescription& d = CapitalDescription();
    // Captions and choice lists come from the same input descriptions that AddInputBoxes receives
    // at the end.
    const auto caption = [&d](CapitalInput slot) { return d.Input(slot).caption.c_str(); };
    const auto choices = [&d](CapitalInput slot) { return TextList(d.Input(slot).choices); };

    MakeLabels(this, {
                         {&Label1, "Label1", "", {0, 2670, 2265, 3225}},
                         {&Label5, "Label5", caption(CapitalInput::Capital), {0, 60, 2265, 855}},
                         {&Label2, "Label2", caption(CapitalInput::Rate), {0, 930, 2265, 855}},
                         {&Label3, "Label3", caption(CapitalInput::Years), {0, 1800, 2265, 855}},
                         {&Label7, "Label7", "", {0, 5940, 9480, 420}},
                     });
    MakeLabelledCombos(
        this, {
                  {&InLumpInv, "InLumpInv", {270, 540, 1700, 315}, choices(CapitalInput::Capital), Label5},
                  {&InRate, "InRate", {270, 1410, 1700, 315}, choices(CapitalInput::Rate), Label2},
                  {&InTerm, "InTerm", {270, 2280, 1700, 315}, choices(CapitalInput::Years), Label3},
              });

    BuildShell({
        .window = WindowId::Capital,
        .view = {&Grid1, "Grid1", &TxtBox, {2295, 60, 7170, 5835}},
        .exit = {&ExitButton, "ExitButton", "E&xit to Menu", {270, 5985, 1545, 325}},
        .print = {&Prt, "Prt", "To &Printer", {2250, 6000, 1320, 325}},
        .graph = {&Graphs, "Graphs", "&Show Graph", {4050, 5985, 1500, 325}},
        .help = {&Help1, "Help1", "&Help", {5985, 5985, 1410, 325}},
        .calc = {&Calc, "Calc", "&Calculate", {7830, 5985, 1320, 325}},
        .firstField = InLumpInv,
        .jobs = {"capital", "capital", "capital"},
        .calculate = [this] { return CapitalCalculate(s_, Caption().toStdString()); },
        .helpText = [this] { return CapitalHelpText(s_.CurrencySymbol); },
        .report = [this](PrintDevice& d, const Asker& ask) { return PrintCapitalReport(s_, d, ask); },
        .layout = &CapitalGrid,
        .chartKind = kChartCapital,
    });
    // Both labels overlap other controls; Label7 spans the button row. Lowering them keeps the
    // buttons and combo boxes on top.
    Label1->lower();
    Label7->lower();

    // Load.
    CreateCapitalTables(s_);
    s_.HelpShown = 0;
    SetCaption(QString::fromStdString(d.caption(0)));
    SetupGrid();

    // Each entry names the control that gets the focus next: InLumpInv goes to InRate, then
    // InTerm, then Calc. InTerm accepts digits only.
    AddInputBoxes({
        {InLumpInv, d.Input(CapitalInput::Capital), InRate},
        {InRate, d.Input(CapitalInput::Rate), InTerm},
        {InTerm, d.Input(CapitalInput::Years), Calc, KeyFilter::Digits},
    });
}

}  // namespace qv
