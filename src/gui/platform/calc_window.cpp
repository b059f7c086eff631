#include "gui/platform/calc_window.h"

#include "core/base/sheet.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/print_preview.h"

namespace qv {

void AddPresetFields(AppState& s, EntryFields& fields, std::initializer_list<PresetField> rows) {
    for (const PresetField& r : rows) {
        s.InputValues[r.field.slot] = Currency::Units(r.preset);
        const EntryField& f = fields.Add(r.field);
        fields.ShowValue(f, r.loadWidth ? r.loadWidth : f.width, r.loadMask ? r.loadMask : f.mask);
    }
}

CalcWindow::CalcWindow(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {}

void CalcWindow::BuildShell(CalcShell shell) {
    shell_ = std::move(shell);
    Grid* grid = *shell_.grid = new Grid(this);
    if (*shell_.gridName) grid->setObjectName(shell_.gridName);
    SetPlace(grid, shell_.gridPlace);
    QPlainTextEdit* helpBox = *shell_.helpBox = MakeHelpBox(this, "TxtBox", shell_.gridPlace);
    if (!shell_.helpScrollBar) {
        helpBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        helpBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (shell_.strip.label) MakeLabels(this, {shell_.strip});
    for (const ButtonSpec& b : shell_.ownButtons) MakeButtons(this, {b});
    MakeButtons(this, {shell_.exit, shell_.print, shell_.graph, shell_.help, shell_.calc});

    chrome_ = {
        grid, helpBox, *shell_.help.button, *shell_.print.button, *shell_.graph.button, shell_.firstField};
    InstallHelpBoxKeys(chrome_);
    printer = SystemReportPrinter(shell_.printJob);

    OnClick(*shell_.calc.button, [this] { shell_.calculate(); });
    OnClick(*shell_.graph.button, [this] { Graph_Click(); });
    OnClick(*shell_.print.button, [this] { Print_Click(); });
    OnClick(*shell_.help.button, [this] { Help_Click(); });
    OnClick(*shell_.exit.button, [this] { Exit_Click(); });
    InstallPrintPreview(this, shell_.previewJob, shell_.report);
    InstallResultExport(this, grid, shell_.exportStem, shell_.layout, shell_.exportRows);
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

void CalcWindow::Help_Click() {
    HelpClickCommon(s_, chrome_, HelpText(), [this] { ClearResults(); });
}

void CalcWindow::Graph_Click() {
    if (!GraphAllowed(s_, this) || !w_.IsRegistered("Form1")) return;
    if (shell_.chartKind != 0) s_.ChartKind = shell_.chartKind;
    if (shell_.chartTitle) s_.ChartTitle = shell_.chartTitle;
    w_.Show("Form1");
    w_.Hide(shell_.window);
}

void CalcWindow::Print_Click() {
    if (printer) printer(shell_.report, this);
}

void CalcWindow::Exit_Click() {
    CalculatorExitReset(s_);
    w_.Unload(shell_.window);
    w_.Show("MenuMain");
}

}  // namespace qv
