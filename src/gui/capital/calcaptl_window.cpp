#include "gui/capital/calcaptl_window.h"

#include "core/capital/capital_help.h"
#include "core/capital/capital_report.h"
#include "core/capital/capital_requirement.h"
#include "core/capital/capital_sheet.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/platform/qt_printer.h"

namespace qv {

CalCaptl::CalCaptl(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    setFont(SansFont(9.75));

    struct LabelRow {
        QLabel** label;
        const char* name;
        const char* caption;
        Place place;
        QColor color;
    };
    const LabelRow labels[] = {
        {&Label1, "Label1", "", {0, 2670, 2265, 3225}, kCyan},
        {&Label5, "Label5", " Amount of Capital I want  on Retirement.", {0, 60, 2265, 855}, kCyan},
        {&Label2, "Label2", " Annual Interest/Growth    Rate (%).", {0, 930, 2265, 855}, kCyan},
        {&Label3, "Label3", " At the end of how many    Years.", {0, 1800, 2265, 855}, kCyan},
        {&Label7, "Label7", "", {0, 5940, 9480, 420}, kCyan},
    };
    for (const LabelRow& r : labels) *r.label = MakeLabel(this, r.name, r.caption, r.place, r.color);

    MakeLabelledCombos(
        this, {
                  {&InLumpInv,
                   "InLumpInv",
                   {270, 540, 1700, 315},
                   {"100000", "200000", "300000", "400000", "500000", "600000"},
                   Label5},
                  {&InRate, "InRate", {270, 1410, 1700, 315}, {"10", "12.5", "15", "17.5", "20"}, Label2},
                  {&InTerm, "InTerm", {270, 2280, 1700, 315}, {"5", "10", "15", "20", "25", "30"}, Label3},
              });

    Grid1 = new Grid(this);
    Grid1->setObjectName("Grid1");
    SetPlace(Grid1, {2295, 60, 7170, 5835});
    TxtBox = MakeHelpBox(this, "TxtBox", {2295, 60, 7170, 5835});

    MakeButtons(this, {
                          {&ExitButton, "ExitButton", "E&xit to Menu", {270, 5985, 1545, 325}},
                          {&Prt, "Prt", "To &Printer", {2250, 6000, 1320, 325}},
                          {&Graphs, "Graphs", "&Show Graph", {4050, 5985, 1500, 325}},
                          {&Help1, "Help1", "&Help", {5985, 5985, 1410, 325}},
                          {&Calc, "Calc", "&Calculate", {7830, 5985, 1320, 325}},
                      });
    Label1->lower();
    Label7->lower();

    chrome_ = {Grid1, TxtBox, Help1, Prt, Graphs, InLumpInv};
    InstallHelpBoxKeys(chrome_);

    // Load.
    CreateCapitalTables(s_);
    s_.HelpShown = 0;
    SetCaption("Amount of Annual Investment Required");
    SetupGrid();

    Fields = new EntryFields(
        s_, [this] { ClearResults(); }, this);
    struct FieldRow {
        QComboBox* control;
        KeyFilter filter;
        CapitalInput slot;
        FieldKind kind;
        const char* mask;
        int width;
        QWidget* next;
        int64_t initial;
    };
    const FieldRow fields[] = {
        {InLumpInv, KeyFilter::Number, CapitalInput::Capital, FieldKind::Money, "####,,###.00", 13, InRate,
         100000},
        {InRate, KeyFilter::Number, CapitalInput::Rate, FieldKind::Rate, "###.00", 14, InTerm, 20},
        {InTerm, KeyFilter::Digits, CapitalInput::Years, FieldKind::Count, "###", 17, Calc, 25},
    };
    for (const FieldRow& r : fields) {
        Input(s_, r.slot) = Currency::Units(r.initial);
        const EntryField& f =
            Fields->Add({r.control, r.filter, SlotIndex(r.slot), r.kind, r.mask, r.width, r.next});
        Fields->ShowValue(f, r.width, r.mask);
    }

    OnClick(Calc, [this] { Calc_Click(); });
    OnClick(Graphs, [this] { Graphs_Click(); });
    OnClick(Prt, [this] { Prt_Click(); });
    OnClick(Help1, [this] { Help1_Click(); });
    OnClick(ExitButton, [this] { ExitButton_Click(); });
    InstallPrintPreview(this, "capital",
                        [this](PrintDevice& d, const Asker& ask) { return PrintCapitalReport(s_, d, ask); });
    InstallResultExport(this, Grid1, "capital", &CapitalGrid,
                        [this](const GridTexts& shown) { return RowsAboveTotalLine(s_, shown); });
}

void CalCaptl::SetupGrid() {
    Grid1->SetLayout(CapitalGrid());
}

void CalCaptl::ClearResults() {
    ClearResultsCommon(s_, chrome_, true);
}

void CalCaptl::Calc_Click() {
    s_.HelpShown = 0;
    ClearResults();
    const CalcOutcome outcome = CapitalCalculate(s_, Caption().toStdString());
    Grid1->Apply(outcome);
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void CalCaptl::Graphs_Click() {
    if (!GraphAllowed(s_, this)) return;
    s_.ChartKind = kChartCapital;
    if (w_.Show(WindowId::Chart)) w_.Hide(WindowId::Capital);
}

void CalCaptl::Prt_Click() {
    SystemReportPrinter("capital")(
        [this](PrintDevice& d, const Asker& ask) { return PrintCapitalReport(s_, d, ask); }, this);
}

void CalCaptl::Help1_Click() {
    HelpClickCommon(s_, chrome_,
                    QString::fromStdString(CapitalHelpText(s_.CurrencySymbol)).replace("\r\n", "\n"),
                    [this] { ClearResults(); });
}

void CalCaptl::ExitButton_Click() {
    CalculatorExitReset(s_);
    w_.Unload(WindowId::Capital);
    w_.Show(WindowId::Menu);
}

}  // namespace qv
