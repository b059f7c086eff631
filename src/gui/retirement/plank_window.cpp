#include "gui/retirement/plank_window.h"

#include "core/retirement/plan401k.h"
#include "core/retirement/plan401k_report.h"
#include "core/retirement/plan401k_sheet.h"
#include "core/retirement/retirement_help.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"

namespace qv {

namespace {

const char* const kMoneyMask = "####,,###.00";

struct FieldRow {
    QLabel* PlanK::*label;
    QLineEdit* PlanK::*field;
    const char* labelName;
    const char* caption;
    Place labelPlace;
    const char* fieldName;
    Place fieldPlace;
    FieldKind kind;
    int width;
    int64_t preset;
    PlanInput slot;
};

// Enter goes down the list, from the last to "&Calculate".
const FieldRow kFields[] = {
    {&PlanK::Label1,
     &PlanK::InCurrBal,
     "Label1",
     " Current balance in the 401(k)  account.",
     {0, 60, 2625, 735},
     "InCurrBal",
     {1170, 450, 1380, 285},
     FieldKind::Money,
     13,
     10000,
     PlanInput::Balance},
    {&PlanK::Label2,
     &PlanK::InCurrSal,
     "Label2",
     " Your current annual salary.",
     {0, 810, 2625, 735},
     "InCurrSal",
     {1170, 1200, 1380, 285},
     FieldKind::Money,
     13,
     50000,
     PlanInput::Salary},
    {&PlanK::Label3,
     &PlanK::InCntrbRate,
     "Label3",
     " Your annual 401(k) rate(%) of  contribution.",
     {0, 1560, 2625, 735},
     "InCntrbRate",
     {1170, 1950, 1380, 285},
     FieldKind::Rate,
     14,
     5,
     PlanInput::Contribution},
    {&PlanK::Label4,
     &PlanK::InCompRate,
     "Label4",
     " The Company contribution      rate(%).",
     {0, 2310, 2625, 735},
     "InCompRate",
     {1170, 2700, 1380, 285},
     FieldKind::Rate,
     14,
     4,
     PlanInput::Company},
    {&PlanK::Label5,
     &PlanK::InAnnSalRaise,
     "Label5",
     " Estimated rate(%) of annual    salary raise.",
     {0, 3060, 2625, 735},
     "InAnnSalRaise",
     {1170, 3450, 1380, 285},
     FieldKind::Rate,
     14,
     4,
     PlanInput::Raise},
    {&PlanK::Label6,
     &PlanK::InRetnRate,
     "Label6",
     " Annual rate(%)  of return on    your 401(k).",
     {0, 3810, 2625, 735},
     "InRetnRate",
     {1170, 4200, 1380, 285},
     FieldKind::Rate,
     14,
     10,
     PlanInput::Return},
    {&PlanK::Label7,
     &PlanK::InInflRate,
     "Label7",
     " Estimated rate(%) of annual    inflation.",
     {0, 4560, 2625, 705},
     "InInflRate",
     {1170, 4920, 1380, 285},
     FieldKind::Rate,
     14,
     0,
     PlanInput::Inflation},
    {&PlanK::Label8,
     &PlanK::InNumYears,
     "Label8",
     " The number of years to          retirement.",
     {0, 5280, 2625, 615},
     "InNumYears",
     {1170, 5550, 1380, 285},
     FieldKind::Count,
     15,
     25,
     PlanInput::Years},
};

QString HelpText(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}

}  // namespace

PlanK::PlanK(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption("401(k) Investment Plan");
    setFont(SansFont(8.25));
    printer = SystemReportPrinter("401k");

    for (const FieldRow& r : kFields) {
        this->*r.label = MakeLabel(this, r.labelName, r.caption, r.labelPlace, kCyan);
        this->*r.field = MakeTextBox(this, r.fieldName, r.fieldPlace);
        (this->*r.field)->setAccessibleName((this->*r.label)->accessibleName());
    }
    Grid7 = new Grid(this);
    SetPlace(Grid7, {2655, 60, 6810, 5835});
    TxtBox = MakeHelpBox(this, "TxtBox", {2655, 60, 6810, 5835});
    Label9 = MakeLabel(this, "Label9", QString(), {0, 5940, 9480, 420}, palette().window().color());
    Exitbut1 = MakeButton(this, "Exitbut1", "E&xit to Menu", {135, 6000, 1445, 325});
    Prt = MakeButton(this, "Prt", "To &Printer", {2250, 6000, 1320, 325});
    Graphs = MakeButton(this, "Graphs", "&Show Graph", {4230, 6000, 1410, 325});
    Help1 = MakeButton(this, "Help1", "&Help", {6075, 6000, 1365, 325});
    Calc = MakeButton(this, "Calc", "&Calculate", {8100, 6000, 1230, 325});

    chrome_ = CalcChrome{Grid7, TxtBox, Help1, Prt, Graphs, InCurrBal};
    InstallHelpBoxKeys(chrome_);

    fields_ = new EntryFields(
        s_, [this] { ClearResults(); }, this);
    const int count = static_cast<int>(std::size(kFields));
    for (int i = 0; i < count; ++i) {
        const FieldRow& r = kFields[i];
        QWidget* next = i + 1 < count ? static_cast<QWidget*>(this->*kFields[i + 1].field) : Calc;
        EntryField f{this->*r.field,
                     KeyFilter::Number,
                     SlotIndex(r.slot),
                     r.kind,
                     r.kind == FieldKind::Money ? kMoneyMask : "###",
                     r.width,
                     next};
        f.deleteEmpties = true;
        fields_->Add(f);
    }

    OnClick(Help1, [this] { Help1_Click(); });
    OnClick(Graphs, [this] { Graphs_Click(); });
    OnClick(Prt, [this] { Prt_Click(); });
    OnClick(Calc, [this] { Calc_Click(); });
    OnClick(Exitbut1, [this] { Exitbut1_Click(); });
    InstallPrintPreview(this, "401k",
                        [this](PrintDevice& d, const Asker& ask) { return Print401kReport(s_, d, ask); });
    InstallResultExport(this, Grid7, "401k", &PlanGrid,
                        [this](const GridTexts&) { return PlanResultRows(s_); });

    // Load.
    CreatePlanTables(s_);
    s_.HelpShown = 0;
    s_.EntryFlag = 0;
    SetCaption(kPlanCaption);
    SetupGrid();
    for (int i = 0; i < count; ++i) {
        const FieldRow& r = kFields[i];
        Input(s_, r.slot) = Currency::Units(r.preset);
        const EntryField* f = fields_->Find(this->*r.field);
        fields_->ShowValue(*f, f->width, r.kind == FieldKind::Money ? "###,,###.00" : f->mask);
    }
}

void PlanK::SetupGrid() {
    Grid7->SetLayout(PlanGrid());
}

void PlanK::ClearResults() {
    ClearResultsCommon(s_, chrome_, true);
}

void PlanK::Help1_Click() {
    HelpClickCommon(s_, chrome_, HelpText(PlanHelpText()), [this] { ClearResults(); });
}

void PlanK::Graphs_Click() {
    if (!GraphAllowed(s_, this) || !w_.IsRegistered(WindowId::Chart)) return;
    s_.ChartKind = kChart401k;
    w_.Show(WindowId::Chart);
    w_.Hide(WindowId::Plan401k);
}

void PlanK::Prt_Click() {
    if (!printer) return;
    printer([this](PrintDevice& device, const Asker& ask) { return Print401kReport(s_, device, ask); }, this);
}

void PlanK::Calc_Click() {
    s_.HelpShown = 0;
    ClearResults();
    s_.ResultRows = 0;
    s_.EntryFlag = 0;
    const CalcOutcome outcome = CalculatePlan(s_, kPlanCaption);
    Grid7->Apply(outcome);
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void PlanK::Exitbut1_Click() {
    CalculatorExitReset(s_);
    w_.Unload(WindowId::Plan401k);
    w_.Show(WindowId::Menu);
}

}  // namespace qv
