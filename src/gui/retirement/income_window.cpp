#include "gui/retirement/income_window.h"

#include "core/retirement/income_report.h"
#include "core/retirement/income_sheet.h"
#include "core/retirement/retirement_help.h"
#include "core/retirement/retirement_income.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"

namespace qv {

namespace {

const char* const kMoneyMask = "####,,###.00";
const QString kPercentCaption = " Annual Income Withdrawn  as a (%) of Current Value.";
const QString kFixedCaption = " Monthly Amount of Cash     Withdrawn.";
const QStringList kInvestList = {"500000", "600000", "700000", "800000", "900000", "1000000"};
const QStringList kRateList = {"10", "12.5 ", "15", "17.5 ", "20"};
const QStringList kPercentDrawnList = {"10", "12.5", "15", "17.5", "20"};
const QStringList kFixedDrawnList = {"1000", "2000", "3000", "4000"};
const QStringList kTermList = {"10", "15", "20", "25", "30"};

// Fills a combo box's list without touching the text in its field.
void SetList(QComboBox* combo, const QStringList& items) {
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QString HelpText(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}

}  // namespace

Income::Income(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption(kIncomeCaption);
    setFont(SansFont(9.75));
    printer = SystemReportPrinter("Retirement");

    Label1 = MakeLabel(this, "Label1", " Current Value of your         Investment on Retirement",
                       {0, 60, 2355, 915}, kCyan);
    Label2 = MakeLabel(this, "Label2", " Annual Interest/Growth      Rate (%).", {0, 990, 2355, 915}, kCyan);
    Label4 = MakeLabel(this, "Label4", kPercentCaption, {0, 1920, 2355, 915}, kCyan);
    Label3 = MakeLabel(this, "Label3", " Time in Years.", {0, 2850, 2355, 915}, kCyan);
    Label5 =
        MakeLabel(this, "Label5", " Withdrawal choices:", {0, 4560, 2355, 1335}, palette().window().color());
    InInvest = MakeCombo(this, "InInvest", {300, 600, 1700, 315});
    InRate = MakeCombo(this, "InRate", {300, 1530, 1700, 315});
    InRateDrawn = MakeCombo(this, "InRateDrawn", {300, 2460, 1700, 315});
    InTerm = MakeCombo(this, "InTerm", {300, 3360, 1700, 315});
    const std::pair<QLabel*, QComboBox*> named[] = {
        {Label1, InInvest}, {Label2, InRate}, {Label4, InRateDrawn}, {Label3, InTerm}};
    for (auto [label, field] : named) field->setAccessibleName(label->accessibleName());

    Option1 = new QRadioButton("Percentage", this);
    Option1->setObjectName("Option1");
    SetPlace(Option1, {150, 4980, 1680, 330});
    SetColors(Option1, kGrey);
    Option2 = new QRadioButton("Fixed Amount", this);
    Option2->setObjectName("Option2");
    SetPlace(Option2, {150, 5370, 1860, 375});
    for (QRadioButton* o : {Option1, Option2}) {
        o->setFont(SansFont(9.75));
        o->setAccessibleName(o->text());
    }

    Grid2 = new Grid(this);
    SetPlace(Grid2, {2385, 60, 7080, 5835});
    TxtBox = MakeHelpBox(this, "TxtBox", {2385, 60, 7080, 5835});
    Label6 = MakeLabel(this, "Label6", QString(), {0, 5940, 9475, 420}, palette().window().color());
    ExitButton = MakeButton(this, "ExitButton", "E&xit to Menu", {225, 6000, 1545, 325});
    Ptr = MakeButton(this, "Ptr", "To &Printer", {2205, 6000, 1455, 325});
    Graphs = MakeButton(this, "Graphs", "&Show Graph", {4095, 6000, 1500, 325});
    Help2 = MakeButton(this, "Help2", "&Help", {5985, 6000, 1455, 325});
    Calc = MakeButton(this, "Calc", "&Calculate", {7740, 6000, 1455, 325});
    SetColors(Help2, kCyan);
    SetColors(Calc, kCyan);
    Label6->lower();
    Label5->lower();

    chrome_ = CalcChrome{Grid2, TxtBox, Help2, Ptr, Graphs, InInvest};
    InstallHelpBoxKeys(chrome_);

    fields_ = new EntryFields(
        s_, [this] { ClearResults(); }, this);
    fields_->Add({InInvest, KeyFilter::Number, SlotIndex(IncomeInput::Capital), FieldKind::Money, kMoneyMask,
                  13, InRate});
    fields_->Add(
        {InRate, KeyFilter::Number, SlotIndex(IncomeInput::Rate), FieldKind::Rate, "", 14, InRateDrawn});
    fields_->Add({InRateDrawn, KeyFilter::Number, SlotIndex(IncomeInput::Withdrawal), FieldKind::Rate, "", 14,
                  InTerm});
    fields_->Add({InTerm, KeyFilter::Digits, SlotIndex(IncomeInput::Years), FieldKind::Count, "###", 17, Calc,
                  false, true});

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_Click();
    });
    OnClick(Help2, [this] { Help2_Click(); });
    OnClick(Graphs, [this] { Graphs_Click(); });
    OnClick(Ptr, [this] { Ptr_Click(); });
    OnClick(Calc, [this] { Calc_Click(); });
    OnClick(ExitButton, [this] { ExitButton_Click(); });
    InstallPrintPreview(this, "income",
                        [this](PrintDevice& d, const Asker& ask) { return PrintIncomeReport(s_, d, ask); });
    InstallResultExport(this, Grid2, "income", &IncomeGrid,
                        [this](const GridTexts& shown) { return RowsAboveTotalLine(s_, shown); });

    // Load.
    CreateIncomeTables(s_);
    s_.HelpShown = 0;
    SetupGrid();
    ShowSlot(InInvest, 500000);
    SetList(InInvest, kInvestList);
    ShowSlot(InRate, 10);
    SetList(InRate, kRateList);
    Option1->setChecked(true);  // lays out the Percentage choice
}

void Income::ShowSlot(QComboBox* field, int64_t units) {
    const EntryField* f = fields_->Find(field);
    s_.InputValues[f->slot] = Currency::Units(units);
    fields_->ShowValue(*f, f->width, f->mask);
}

void Income::SetupGrid() {
    Grid2->SetLayout(IncomeGrid());
}

void Income::ClearResults() {
    ClearResultsCommon(s_, chrome_, true);
}

void Income::ApplyWithdrawalChoice() {
    s_.AppMode = kIncomePercentage;
    if (Option1->isChecked()) {
        InTerm->show();
        Label3->show();
        Label4->setText(kPercentCaption);
        InRateDrawn->clear();
        InTerm->clear();
        fields_->Reconfigure(InRateDrawn, FieldKind::Rate, "", 14, InTerm, false);
        ShowSlot(InRateDrawn, 8);
        SetList(InRateDrawn, kPercentDrawnList);
        ShowSlot(InTerm, 20);
        SetList(InTerm, kTermList);
    } else if (Option2->isChecked()) {
        InTerm->hide();
        Label3->hide();
        Label4->setText(kFixedCaption);
        InRateDrawn->clear();
        InTerm->clear();
        ShowSlot(InInvest, 100000);
        // Enter in the monthly amount now goes to "&Calculate", and the field hears it too.
        fields_->Reconfigure(InRateDrawn, FieldKind::Money, kMoneyMask, 13, Calc, true);
        ShowSlot(InRateDrawn, 1000);
        SetList(InRateDrawn, kFixedDrawnList);
        InTerm->setEditText(QString());
        s_.AppMode = kIncomeFixed;
    }
    Label4->setAccessibleName(AccessibleText(Label4->text()));
    InRateDrawn->setAccessibleName(Label4->accessibleName());
    s_.EntryFlag = 0;
}

void Income::FillIncomeHelp() {
    TxtBox->setFocus(Qt::OtherFocusReason);
    TxtBox->setPlainText(HelpText(IncomeHelpText(Option2->isChecked(), s_.CurrencySymbol)));
}

void Income::Option_Click() {
    if (Help2->text() == QStringLiteral("Close &Help")) FillIncomeHelp();
    ClearResults();
    ApplyWithdrawalChoice();
}

void Income::Help2_Click() {
    HelpClickCommon(s_, chrome_, HelpText(IncomeHelpText(Option2->isChecked(), s_.CurrencySymbol)),
                    [this] { ClearResults(); });
}

void Income::Graphs_Click() {
    if (!GraphAllowed(s_, this) || !w_.IsRegistered(WindowId::Chart)) return;
    // ChartKind was set by the calculation.
    w_.Show(WindowId::Chart);
    w_.Hide(WindowId::Income);
}

void Income::Ptr_Click() {
    if (!printer) return;
    printer([this](PrintDevice& device, const Asker& ask) { return PrintIncomeReport(s_, device, ask); },
            this);
}

void Income::Calc_Click() {
    s_.HelpShown = 0;
    ClearResults();
    s_.ResultRows = 0;
    s_.EntryFlag = 0;
    const CalcOutcome outcome = CalculateIncome(s_, kIncomeCaption);
    Grid2->Apply(outcome);
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void Income::ExitButton_Click() {
    CalculatorExitReset(s_);
    w_.Unload(WindowId::Income);
    w_.Show(WindowId::Menu);
}

}  // namespace qv
