#include "gui/retirement/income_window.h"

#include "core/retirement/income_report.h"
#include "core/retirement/income_sheet.h"
#include "core/retirement/retirement_help.h"
#include "core/retirement/retirement_income.h"

namespace qv {

namespace {

const char* const kMoneyMask = "####,,###.00";
const char* const kPercentCaption = " Annual Income Withdrawn  as a (%) of Current Value.";
const char* const kFixedCaption = " Monthly Amount of Cash     Withdrawn.";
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

}  // namespace

Income::Income(AppState& s, WindowModel& w, QWidget* parent) : CalcWindow(s, w, parent) {
    SetCaption(kIncomeCaption);
    setFont(SansFont(9.75));

    const QColor plain = palette().window().color();
    MakeLabels(this, {
                         {&Label1,
                          "Label1",
                          " Current Value of your         Investment on Retirement",
                          {0, 60, 2355, 915}},
                         {&Label2, "Label2", " Annual Interest/Growth      Rate (%).", {0, 990, 2355, 915}},
                         {&Label4, "Label4", kPercentCaption, {0, 1920, 2355, 915}},
                         {&Label3, "Label3", " Time in Years.", {0, 2850, 2355, 915}},
                         {&Label5, "Label5", " Withdrawal choices:", {0, 4560, 2355, 1335}, plain},
                     });
    MakeLabelledCombos(this, {
                                 {&InInvest, "InInvest", {300, 600, 1700, 315}, {}, Label1},
                                 {&InRate, "InRate", {300, 1530, 1700, 315}, {}, Label2},
                                 {&InRateDrawn, "InRateDrawn", {300, 2460, 1700, 315}, {}, Label4},
                                 {&InTerm, "InTerm", {300, 3360, 1700, 315}, {}, Label3},
                             });

    MakeOptions(this, {
                          {&Option1, "Option1", "Percentage", {150, 4980, 1680, 330}, 9.75, kGrey},
                          {&Option2, "Option2", "Fixed Amount", {150, 5370, 1860, 375}, 9.75},
                      });

    BuildShell({
        .window = WindowId::Income,
        .view = {&Grid2, "", &TxtBox, {2385, 60, 7080, 5835}},
        .strip = {&Label6, "Label6", "", {0, 5940, 9475, 420}, plain},
        .exit = {&ExitButton, "ExitButton", "E&xit to Menu", {225, 6000, 1545, 325}},
        .print = {&Ptr, "Ptr", "To &Printer", {2205, 6000, 1455, 325}},
        .graph = {&Graphs, "Graphs", "&Show Graph", {4095, 6000, 1500, 325}},
        .help = {&Help2, "Help2", "&Help", {5985, 6000, 1455, 325}},
        .calc = {&Calc, "Calc", "&Calculate", {7740, 6000, 1455, 325}},
        .firstField = InInvest,
        .jobs = {"Retirement", "income", "income"},
        .calculate = [this] { return CalculateIncome(s_, kIncomeCaption); },
        .calcEndsEntry = true,
        .helpText = [this] { return IncomeHelpText(Option2->isChecked(), s_.CurrencySymbol); },
        .report = [this](PrintDevice& d, const Asker& ask) { return PrintIncomeReport(s_, d, ask); },
        .layout = &IncomeGrid,
    });
    SetColors(Help2, kCyan);
    SetColors(Calc, kCyan);
    Label6->lower();
    Label5->lower();

    AddFields({
        {InInvest, KeyFilter::Number, SlotIndex(IncomeInput::Capital), FieldKind::Money, kMoneyMask, 13,
         InRate},
        {InRate, KeyFilter::Number, SlotIndex(IncomeInput::Rate), FieldKind::Rate, "", 14, InRateDrawn},
        {InRateDrawn, KeyFilter::Number, SlotIndex(IncomeInput::Withdrawal), FieldKind::Rate, "", 14, InTerm},
        {InTerm, KeyFilter::Digits, SlotIndex(IncomeInput::Years), FieldKind::Count, "###", 17, Calc, false,
         true},
    });

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_Click();
    });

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
    const EntryField* f = Fields->Find(field);
    s_.InputValues[f->slot] = Currency::Units(units);
    Fields->ShowValue(*f, f->width, f->mask);
}

void Income::ApplyWithdrawalChoice() {
    s_.AppMode = kIncomePercentage;
    if (Option1->isChecked()) {
        InTerm->show();
        Label3->show();
        Label4->setText(kPercentCaption);
        InRateDrawn->clear();
        InTerm->clear();
        Fields->Reconfigure(InRateDrawn, FieldKind::Rate, "", 14, InTerm, false);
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
        Fields->Reconfigure(InRateDrawn, FieldKind::Money, kMoneyMask, 13, Calc, true);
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
    TxtBox->setPlainText(HelpText());
}

void Income::Option_Click() {
    if (HelpOpen()) FillIncomeHelp();
    ClearResults();
    ApplyWithdrawalChoice();
}

}  // namespace qv
