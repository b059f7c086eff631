/*
 * Builds a calculator window's shared shell from a CalcShell and runs its buttons. BuildShell must
 * run first: it makes the grid, help box and buttons, fills chrome_ with them and with results_,
 * and creates Fields, which AddFields, AddPresetFields, AddInputBoxes and Solve_Click all use.
 * Calc_Click clears the old results through ClearResultsCommon, runs the shell's calculation, and
 * hands the outcome both to the grid and to results_, which the export reads. Help, graph and exit
 * go through the shared calc_chrome steps and the window model.
 */
#include "gui/platform/calc_window.h"

#include "core/base/sheet.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/platform/solve_hook.h"

namespace qv {

CalcWindow::CalcWindow(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {}

void CalcWindow::BuildShell(CalcShell shell) {
    shell_ = std::move(shell);
    const CalcShell::View& view = shell_.view;
    // The new grid is also written back through view.grid, so the window's own member points at
    // it; the help box below is handed back the same way.
    Grid* grid = *view.grid = new Grid(this);
    if (*view.gridName) grid->setObjectName(view.gridName);
    SetPlace(grid, view.place);
    // The help box takes the grid's place, so SetHelpView can swap one for the other just by
    // hiding and showing.
    QPlainTextEdit* helpBox = *view.helpBox = MakeHelpBox(this, "TxtBox", view.place);
    // A larger window shows more rows, not larger type.
    SetStretch({grid, helpBox});
    if (!view.helpScrollBar) {
        helpBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        helpBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The strip label is made only when the spec has a control pointer to receive it.
    if (shell_.strip.control) MakeLabels(this, {shell_.strip});
    for (const ButtonSpec& b : shell_.ownButtons) MakeButtons(this, {b});
    MakeButtons(this, {shell_.exit, shell_.print, shell_.graph, shell_.help, shell_.calc});

    // chrome_ can only be filled once the buttons exist, since it dereferences their control
    // pointers; &results_ lets ClearResultsCommon empty the raw rows together with the grid.
    chrome_ = {grid,
               helpBox,
               *shell_.help.control,
               *shell_.print.control,
               *shell_.graph.control,
               shell_.firstField,
               &results_};
    InstallHelpBoxKeys(chrome_);
    // Print_Click calls printer only when it is set, and a window may replace it after this.
    printer = SystemReportPrinter(shell_.jobs.print);

    OnClick(*shell_.calc.control, [this] { Calc_Click(); });
    OnClick(*shell_.graph.control, [this] { Graph_Click(); });
    OnClick(*shell_.print.control, [this] { Print_Click(); });
    OnClick(*shell_.help.control, [this] { Help_Click(); });
    OnClick(*shell_.exit.control, [this] { Exit_Click(); });
    InstallPrintPreview(this, shell_.jobs.preview, shell_.report);
    InstallResultExport(this, grid, shell_.jobs.exportStem, shell_.layout, &results_);
    // Because ClearResults is virtual, a window's own override is what Fields runs.
    Fields = new EntryFields(
        s_, [this] { ClearResults(); }, this);
}

void CalcWindow::AddFields(std::initializer_list<EntryField> rows) {
    for (const EntryField& f : rows) Fields->Add(f);
}

void CalcWindow::AddPresetFields(std::initializer_list<PresetField> rows) {
    for (const PresetField& r : rows) {
        // The preset is stored in whole units before the field is added, so ShowValue displays
        // that value.
        s_.InputValues[r.field.slot] = Currency::Units(r.preset);
        const EntryField& f = Fields->Add(r.field);
        // A zero loadWidth or a null loadMask falls back to the field's own width and mask.
        Fields->ShowValue(f, r.loadWidth ? r.loadWidth : f.width, r.loadMask ? r.loadMask : f.mask);
    }
}

void CalcWindow::AddInputBoxes(std::initializer_list<InputBox> boxes, AtLoad load) {
    for (const InputBox& b : boxes) {
        const InputRow& in = b.input;
        EntryField f{b.control, b.filter, in.slot, FieldKindOf(in.kind), in.mask, in.width, b.next};
        f.minusStartsEntry = b.signedEntry;
        // A signed entry always hears Enter, whatever hearsEnter says.
        f.enterBeeps = b.signedEntry || b.hearsEnter;
        f.deleteEmpties = b.deleteEmpties;
        if (load == AtLoad::Empty) {
            Fields->Add(f);
            continue;
        }
        // An empty loadMask becomes null, so the field's own mask is used at load.
        AddPresetFields({{f, in.initial, in.loadWidth, in.loadMask.empty() ? nullptr : in.loadMask.c_str()}});
    }
}

void CalcWindow::AddSolveButton(const CalculatorDescription& calculator, Place place) {
    MakeButtons(this, {{&SolveFor, "SolveFor", "S&olve for\u2026", place}});
    // calculator is captured by reference, so it must outlive the button.
    OnClick(SolveFor, [this, &calculator] { Solve_Click(calculator); });
}

void CalcWindow::SetupGrid() {
    chrome_.grid->SetLayout(shell_.layout());
}

void CalcWindow::ClearResults() {
    ClearResultsCommon(s_, chrome_, true);
}

QString CalcWindow::HelpText() const {
    return QString::fromStdString(shell_.helpText()).replace("\r\n", "\n");
}

bool CalcWindow::HelpOpen() const {
    return chrome_.help->text() == QStringLiteral("Close &Help");
}

// HelpShown is set to 0 first, because ClearResultsCommon returns early while it is 1; the text
// box, grid and results_ are therefore always emptied before the new outcome fills them.
void CalcWindow::Calc_Click() {
    s_.HelpShown = 0;
    ClearResults();
    if (shell_.calcEndsEntry) s_.EntryFlag = 0;
    const CalcOutcome outcome = shell_.calculate();
    chrome_.grid->Apply(outcome);
    KeepResults(results_, outcome);
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void CalcWindow::Solve_Click(const CalculatorDescription& calculator) {
    // With no solve dialog installed, the click does nothing.
    if (!SolveDialog()) return;
    const std::optional<SolvedInput> found = SolveDialog()(this, calculator, s_);
    if (!found) return;
    // The value goes into its slot and the box is refreshed, then the grid is recalculated before
    // the one-line answer is shown, so the message appears over the new results.
    s_.InputValues[found->slot] = found->value;
    if (const EntryField* f = Fields->FindSlot(found->slot)) Fields->ShowValue(*f, f->width, f->mask);
    Calc_Click();
    ShowMessage(found->sentence, Caption().toStdString(), Buttons::Ok, Icon::Information, this);
}

void CalcWindow::Help_Click() {
    HelpClickCommon(s_, chrome_, HelpText(), [this] { ClearResults(); });
}

void CalcWindow::Graph_Click() {
    // Refused when nothing is calculated (GraphAllowed warns) or when no chart window is
    // registered (silently).
    if (!GraphAllowed(s_, this) || !w_.IsRegistered(WindowId::Chart)) return;
    // A zero chartKind or null chartTitle keeps what the calculation stored in AppState.
    if (shell_.chartKind != 0) s_.ChartKind = shell_.chartKind;
    if (shell_.chartTitle) s_.ChartTitle = shell_.chartTitle;
    w_.Show(WindowId::Chart);
    w_.Hide(shell_.window);
}

void CalcWindow::Print_Click() {
    if (printer) printer(shell_.report, this);
}

void CalcWindow::Exit_Click() {
    // Tables are released and modes reset before the window unloads; then the menu is shown.
    CalculatorExitReset(s_);
    w_.Unload(shell_.window);
    w_.Show(WindowId::Menu);
}

}  // namespace qv
