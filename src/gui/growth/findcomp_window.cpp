#include "gui/growth/findcomp_window.h"

#include "core/growth/compound_growth.h"
#include "core/growth/compound_report.h"
#include "core/growth/compound_sheet.h"
#include "core/growth/findcomp_help.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/form_events.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"

namespace qv {

namespace {

const char* const kCaption = "Find Annual Compound Rate";

QString HelpText(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}

}  // namespace

FindComp::FindComp(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption(kCaption);
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    printer = SystemReportPrinter("Compound");

    Label1 = MakeLabel(this, "Label1", " Purchase Cost of       your Investment.", {0, 60, 1905, 900}, kCyan);
    InCost = MakeTextBox(this, "InCost", {90, 570, 1700, 315});
    Label2 = MakeLabel(this, "Label2", " Present or Future       Value.    ", {0, 960, 1905, 900}, kCyan);
    InValNow = MakeTextBox(this, "InValNow", {90, 1470, 1700, 315});
    Label3 = MakeLabel(this, "Label3", " Term in Years.", {0, 1860, 1905, 900}, kCyan);
    InTerm = MakeTextBox(this, "InTerm", {120, 2370, 1700, 315});
    Label4 =
        MakeLabel(this, "Label4", " Optional: Name of      your Investment.", {0, 2760, 1905, 900}, kCyan);
    NamInv = MakeTextBox(this, "NamInv", {90, 3270, 1700, 315});
    const std::pair<QLabel*, QLineEdit*> named[] = {
        {Label1, InCost}, {Label2, InValNow}, {Label3, InTerm}, {Label4, NamInv}};
    for (auto [label, field] : named) {
        field->raise();
        field->setAccessibleName(label->accessibleName());
    }
    Label6 = MakeLabel(this, "Label6", QString(), {0, 3660, 1905, 2235}, palette().window().color());
    Grid3 = new Grid(this);
    Grid3->setObjectName("Grid3");
    SetPlace(Grid3, {1935, 60, 7530, 5835});
    TxtBox = MakeHelpBox(this, "TxtBox", {1935, 60, 7530, 5835});
    TxtBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label5 = MakeLabel(this, "Label5", QString(), {0, 5940, 9475, 420}, palette().window().color());
    ExitButton = MakeButton(this, "ExitButton", "E&xit to Menu", {270, 6000, 1545, 325});
    Printr = MakeButton(this, "Printr", "To &Printer ", {2160, 6000, 1635, 325});
    Graph = MakeButton(this, "Graph", "&Show Graph", {4095, 6000, 1500, 325});
    Help8 = MakeButton(this, "Help8", "&Help", {5940, 6000, 1410, 325});
    Calc1 = MakeButton(this, "Calc1", "&Calculate", {7650, 6000, 1590, 325});

    chrome_ = CalcChrome{Grid3, TxtBox, Help8, Printr, Graph, InCost};
    InstallHelpBoxKeys(chrome_);

    fields_ = new EntryFields(
        s_, [this] { ClearResults(); }, this);
    fields_->Add({InCost, KeyFilter::Number, SlotIndex(CompoundInput::Cost), FieldKind::Money, "####,,###.00",
                  16, InValNow});
    fields_->Add({InValNow, KeyFilter::Number, SlotIndex(CompoundInput::Value), FieldKind::Money,
                  "####,,###.00", 16, InTerm});
    fields_->Add(
        {InTerm, KeyFilter::Digits, SlotIndex(CompoundInput::Years), FieldKind::Count, "#,,###", 19, NamInv});
    // The name is no number: it takes every key as typed and is read only by "&Calculate".
    (new FormEvents(this))->For(NamInv).KeyPress = [this](int& key) {
        if (key == 13) {
            Calc1->setFocus(Qt::TabFocusReason);
            SystemBeep();  // the name field hears the Enter too
            key = 0;
            return;
        }
        // Every typed key, backspace included, is a change; Delete and Tab type nothing.
        if (key != 127 && key != 9) ClearResults();
    };

    OnClick(Help8, [this] { Help8_Click(); });
    OnClick(Graph, [this] { Graph_Click(); });
    OnClick(Printr, [this] { Printr_Click(); });
    OnClick(Calc1, [this] { Calc1_Click(); });
    OnClick(ExitButton, [this] { ExitButton_Click(); });
    InstallPrintPreview(this, "compound",
                        [this](PrintDevice& d, const Asker& ask) { return PrintCompoundReport(s_, d, ask); });
    InstallResultExport(this, Grid3, "compound", &CompoundGrid,
                        [this](const GridTexts&) { return entries_; });

    // Load.
    CreateCompoundTables(s_);
    s_.HelpShown = 0;
    SetupGrid();
    gridRowCount_ = 0.0f;
}

void FindComp::SetupGrid() {
    Grid3->SetLayout(CompoundGrid());
}

void FindComp::ClearResults() {
    // The list of entries stays once it has one, and so does its count.
    const int16_t entries = s_.ResultRows;
    ClearResultsCommon(s_, chrome_, gridRowCount_ == 0.0f);
    s_.ResultRows = entries;
}

void FindComp::Help8_Click() {
    HelpClickCommon(s_, chrome_, HelpText(FindCompHelpText(s_.CurrencySymbol)), [this] { ClearResults(); });
}

void FindComp::Graph_Click() {
    if (!GraphAllowed(s_, this) || !w_.IsRegistered(WindowId::Chart)) return;
    s_.ChartTitle = "Annual compound growth comparisons";
    s_.ChartKind = kChartCompound;
    w_.Show(WindowId::Chart);
    w_.Hide(WindowId::Compound);
}

void FindComp::Printr_Click() {
    if (!printer) return;
    printer([this](PrintDevice& device, const Asker& ask) { return PrintCompoundReport(s_, device, ask); },
            this);
}

void FindComp::Calc1_Click() {
    s_.HelpShown = 0;
    ClearResults();
    s_.EntryFlag = 0;
    const CalcOutcome outcome = CompoundCalculate(s_, gridRowCount_, NamInv->text().toStdString(), kCaption);
    Grid3->Apply(outcome);
    KeepResultRow(entries_, outcome, [this] { return CompoundResultRow(s_); });
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void FindComp::ExitButton_Click() {
    CalculatorExitReset(s_);
    w_.Unload(WindowId::Compound);
    w_.Show(WindowId::Menu);
}

}  // namespace qv
