#include "gui/growth/calc_inpt_window.h"

#include "core/growth/growth_projection.h"
#include "core/growth/growth_report.h"
#include "core/growth/growth_sheet.h"
#include "core/growth/planner_help.h"
#include "gui/growth/calcyear_dialog.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {

struct FieldRow {
    QComboBox* control;
    KeyFilter filter;
    GrowthInput slot;
    FieldKind kind;
    const char* mask;  // after entry
    int width;         // after entry
    const char* loadMask;
    int loadWidth;
    int64_t initial;
    QWidget* next;
    bool signedRate;  // "-" starts a negative entry; the field itself also gets Enter
};

}  // namespace

CalcInpt::CalcInpt(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    setFont(SansFont(9.75));

    struct LabelRow {
        QLabel** label;
        const char* name;
        const char* caption;
        Place place;
    };
    const LabelRow labels[] = {
        {&Label5, "Label5", " Amount of  Lump Sum      Invested at Start.", {0, 60, 2265, 825}},
        {&Label1, "Label1", " Annual Amount Invested   each Year.", {0, 900, 2265, 825}},
        {&Label8, "Label8", " Increase the annual         Investment rate(%) by", {0, 1740, 2265, 825}},
        {&Label2, "Label2", " Annual Interest/Growth     Rate (%).", {0, 2580, 2265, 825}},
        {&Label3, "Label3", " Time in Years.", {0, 3420, 2265, 780}},
        {&Label4,
         "Label4",
         " Adjust for Annual             Inflation Rate (%).                        ",
         {0, 4200, 2265, 855}},
        {&Label6,
         "Label6",
         " Calculate for Amounts      Invested throughout         each:",
         {0, 5070, 2265, 825}},
    };
    for (const LabelRow& r : labels) *r.label = MakeLabel(this, r.name, r.caption, r.place, kCyan);
    Label7 = MakeLabel(this, "Label7", QString(), {0, 5940, 9480, 420}, palette().color(QPalette::Window));

    MakeLabelledCombos(
        this, {
                  {&InLumpInv,
                   "InLumpInv",
                   {270, 510, 1700, 315},
                   {"10000", "15000", "20000", "25000", "30000", "35000"},
                   Label5},
                  {&InInvest,
                   "InInvest",
                   {270, 1350, 1700, 315},
                   {"1000", "1500", "2000", "2500", "3000", "3500"},
                   Label1},
                  {&InIncrRate, "InIncrRate", {270, 2190, 1700, 315}, {"3", "4", "5", "6", "7"}, Label8},
                  {&InRate, "InRate", {270, 3030, 1700, 315}, {"10", "12.5", "15", "17.5", "20"}, Label2},
                  {&InTerm, "InTerm", {270, 3810, 1700, 315}, {"5", "10", "15", "20", "25", "30"}, Label3},
                  {&inInflatRate, "inInflatRate", {270, 4680, 1700, 315}, {"3", "4", "5", "6", "7"}, Label4},
              });

    Grid1 = new Grid(this);
    Grid1->setObjectName("Grid1");
    SetPlace(Grid1, {2295, 60, 7170, 5835});
    TxtBox = MakeHelpBox(this, "TxtBox", {2295, 60, 7170, 5835});

    MakeButtons(this, {
                          {&SmalSav, "SmalSav", "&Year", {630, 5520, 1005, 330}},
                          {&ExitButton, "ExitButton", "E&xit to Menu", {225, 6000, 1500, 325}},
                          {&Prt, "Prt", "To &Printer", {2340, 6000, 1320, 325}},
                          {&Graphs, "Graphs", "&Show Graph", {4050, 6000, 1445, 325}},
                          {&Help1, "Help1", "&Help", {6030, 6000, 1445, 325}},
                          {&Calc, "Calc", "&Calculate", {7830, 6000, 1445, 325}},
                      });
    Label7->lower();

    chrome_ = {Grid1, TxtBox, Help1, Prt, Graphs, InLumpInv};
    InstallHelpBoxKeys(chrome_);

    // Load: the shared tables afresh.
    CreateGrowthTables(s_);
    ComparisonCount = 0;
    s_.HelpShown = 0;
    s_.EntryFlag = 0;
    SetCaption(s_.AppMode == kGrowthComparisons ? "Investment Growth Comparisons"
                                                : "Investment Growth Calculations");
    SetupGrid();

    Fields = new EntryFields(
        s_, [this] { ClearResults(); }, this);
    const FieldRow fields[] = {
        {InLumpInv, KeyFilter::Number, GrowthInput::LumpSum, FieldKind::Money, "###,,###.00", 13,
         "###,,###.00", 15, 0, InInvest, false},
        {InInvest, KeyFilter::Number, GrowthInput::Annual, FieldKind::Money, "####,,###.00", 13,
         "###,,###.00", 13, 1000, InIncrRate, false},
        {InIncrRate, KeyFilter::Number, GrowthInput::Increase, FieldKind::Rate, "###.00", 14, "###.00", 14, 0,
         InRate, true},
        {InRate, KeyFilter::Number, GrowthInput::Rate, FieldKind::Rate, "###.00", 14, "###.00", 14, 20,
         InTerm, false},
        {InTerm, KeyFilter::Digits, GrowthInput::Years, FieldKind::Count, "###", 17, "###", 17, 25,
         inInflatRate, false},
        {inInflatRate, KeyFilter::Number, GrowthInput::Inflation, FieldKind::Rate, "###.00", 14, "###.00", 14,
         0, Calc, true},
    };
    for (const FieldRow& r : fields) {
        EntryField f;
        f.control = r.control;
        f.filter = r.filter;
        f.slot = SlotIndex(r.slot);
        f.kind = r.kind;
        f.mask = r.mask;
        f.width = r.width;
        f.next = r.next;
        f.minusStartsEntry = r.signedRate;
        f.enterBeeps = r.signedRate;
        Input(s_, r.slot) = Currency::Units(r.initial);
        // The load shows some fields wider than an entry does.
        Fields->ShowValue(Fields->Add(f), r.loadWidth, r.loadMask);
    }

    OnClick(Calc, [this] { Calc_Click(); });
    OnClick(Graphs, [this] { Graphs_Click(); });
    OnClick(Prt, [this] { Prt_Click(); });
    OnClick(Help1, [this] { Help1_Click(); });
    OnClick(ExitButton, [this] { ExitButton_Click(); });
    OnClick(SmalSav, [this] { SmalSav_Click(); });
    InstallPrintPreview(this, "growth",
                        [this](PrintDevice& d, const Asker& ask) { return PrintGrowthReport(s_, d, ask); });
    InstallResultExport(
        this, Grid1, s_.AppMode == kGrowthComparisons ? "growth-comparisons" : "growth",
        [this]() -> const GridLayout& { return GrowthGrid(s_.AppMode); },
        [this](const GridTexts& shown) {
            return s_.AppMode == kGrowthComparisons ? comparisons_ : RowsAboveTotalLine(s_, shown);
        });
}

void CalcInpt::SetupGrid() {
    Grid1->SetLayout(GrowthGrid(s_.AppMode));
}

void CalcInpt::ClearResults() {
    // Comparison rows stay once the first comparison is made.
    ClearResultsCommon(s_, chrome_, ComparisonCount == 0);
}

void CalcInpt::Calc_Click() {
    s_.HelpShown = 0;
    ClearResults();
    const CalcOutcome outcome = GrowthCalculate(s_, ComparisonCount, Caption().toStdString());
    Grid1->Apply(outcome);
    if (s_.AppMode == kGrowthComparisons)
        KeepResultRow(comparisons_, outcome, [this] { return GrowthComparisonRow(s_); });
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void CalcInpt::Graphs_Click() {
    if (!GraphAllowed(s_, this)) return;
    s_.ChartKind = kChartGrowth;
    if (w_.Show(WindowId::Chart)) w_.Hide(WindowId::Growth);
}

void CalcInpt::Prt_Click() {
    SystemReportPrinter("growth")(
        [this](PrintDevice& d, const Asker& ask) { return PrintGrowthReport(s_, d, ask); }, this);
}

void CalcInpt::Help1_Click() {
    HelpClickCommon(
        s_, chrome_,
        QString::fromStdString(PlannerHelpText(s_.AppMode, s_.CurrencySymbol)).replace("\r\n", "\n"),
        [this] { ClearResults(); });
}

void CalcInpt::ExitButton_Click() {
    CalculatorExitReset(s_);
    w_.Unload(WindowId::Growth);
    w_.Show(WindowId::Menu);
}

void CalcInpt::SmalSav_Click() {
    {
        Calcyear dialog(s_, w_, this);
        dialog.exec();
    }
    ClearResults();
    s_.EntryFlag = 0;
}

}  // namespace qv
