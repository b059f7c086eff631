/*
 * Builds the retirement income window from the income calculator description: labels and four
 * entry combos, two withdrawal options, the shared shell of grid, text box and buttons, and a Risk
 * and a Solve button. Captions, presets and choice lists come from the description, looked up by
 * slot or by input name. The constructor ends by checking Option1, whose toggled signal runs
 * Option_Click and so ApplyWithdrawalChoice. That call sets up InRateDrawn and InTerm for the
 * chosen option and records the mode in the app state. ShowSlot writes each preset into the
 * state's input values and shows it in its field.
 */
#include "gui/retirement/income_window.h"

#include "core/retirement/income_report.h"
#include "core/retirement/income_sheet.h"
#include "core/retirement/retirement_description.h"
#include "core/retirement/retirement_help.h"
#include "core/retirement/retirement_income.h"

namespace qv {

namespace {

const CalculatorDescription& Described() {
    return IncomeDescription();
}
// The lookup result is dereferenced directly, so the description must have an input named percent;
// Monthly below needs one named monthly in the same way.
const InputRow& Percent() {
    return *Described().InputNamed("percent");
}
const InputRow& Monthly() {
    return *Described().InputNamed("monthly");
}
QStringList Choices(IncomeInput slot, int16_t mode = -1) {
    return TextList(Described().Input(slot, mode).choices);
}

// Fills a combo box's list without touching the text in its field.
void SetList(QComboBox* combo, const QStringList& items) {
    // clear() also empties the edit text, so the text is saved first; index -1 leaves no item
    // selected, so the first added item does not take the field's place before the saved text is
    // put back.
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
    const CalculatorDescription& d = Described();
    const auto caption = [&d](IncomeInput slot) { return d.Input(slot).caption.c_str(); };
    // Label4 starts with the percent caption; ApplyWithdrawalChoice swaps it for the monthly one
    // when Option2 is chosen.
    MakeLabels(this, {
                         {&Label1, "Label1", caption(IncomeInput::Capital), {0, 60, 2355, 915}},
                         {&Label2, "Label2", caption(IncomeInput::Rate), {0, 990, 2355, 915}},
                         {&Label4, "Label4", Percent().caption.c_str(), {0, 1920, 2355, 915}},
                         {&Label3, "Label3", caption(IncomeInput::Years), {0, 2850, 2355, 915}},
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

    // The help text is built on each request from Option2's state, so it follows the withdrawal
    // choice; calculation and report are given the app state s_.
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
    // The income on show over many sequences of returns, in the risk view.
    RiskBut = MakeButton(this, "RiskBut", "&Risk\u2026", {300, 3810, 1700, 330});
    // Show makes Risk the current panel of the window model's stack; this panel stays loaded
    // behind it.
    OnClick(RiskBut, [this] { w_.Show(WindowId::Risk); });
    AddSolveButton(d, {300, 4185, 1700, 330});
    SetColors(Help2, kCyan);
    SetColors(Calc, kCyan);
    // Both labels cover controls drawn over them: the strip spans y 5940 to 6360, holding the
    // button row at 6000, and Label5 spans 4560 to 5895, holding both options at 4980 and 5370.
    Label6->lower();
    Label5->lower();

    // The choice shows the values (see ApplyWithdrawalChoice).
    AddInputBoxes({{InInvest, d.Input(IncomeInput::Capital), InRate},
                   {InRate, d.Input(IncomeInput::Rate), InRateDrawn},
                   {InRateDrawn, Percent(), InTerm},
                   {.control = InTerm,
                    .input = d.Input(IncomeInput::Years),
                    .next = Calc,
                    .filter = KeyFilter::Digits,
                    .hearsEnter = true}},
                  AtLoad::Empty);

    // Only the button turning on calls Option_Click, so one switch between the options runs it
    // once, not also for the button turning off.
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
    // ShowSlot comes before SetList because SetList keeps whatever text the field shows, so the
    // preset survives the list being filled.
    ShowSlot(InInvest, d.Input(IncomeInput::Capital).initial);
    SetList(InInvest, Choices(IncomeInput::Capital));
    ShowSlot(InRate, d.Input(IncomeInput::Rate).initial);
    SetList(InRate, Choices(IncomeInput::Rate));
    Option1->setChecked(true);  // lays out the Percentage choice
}

// The combo must be registered in Fields, since Find's result is dereferenced; the field is then
// redrawn with its own width and mask.
void Income::ShowSlot(QComboBox* field, int64_t units) {
    const EntryField* f = Fields->Find(field);
    s_.InputValues[f->slot] = Currency::Units(units);
    Fields->ShowValue(*f, f->width, f->mask);
}

void Income::ApplyWithdrawalChoice() {
    // The percentage mode is set first and changed only in the Option2 branch; with neither option
    // checked only the mode, the accessible names and EntryFlag change.
    s_.AppMode = kIncomePercentage;
    if (Option1->isChecked()) {
        InTerm->show();
        Label3->show();
        Label4->setText(QString::fromStdString(Percent().caption));
        // Clearing removes the other choice's list items and text before the field is reconfigured
        // and refilled.
        InRateDrawn->clear();
        InTerm->clear();
        // For the percentage choice Enter moves on to InTerm and the field itself does not hear
        // it, undoing the fixed amount's set-up.
        Fields->Reconfigure(InRateDrawn, FieldKindOf(Percent().kind), Percent().mask, Percent().width, InTerm,
                            false);
        ShowSlot(InRateDrawn, Percent().initial);
        SetList(InRateDrawn, TextList(Percent().choices));
        // InTerm gets its Years preset back here, as the fixed branch leaves it blank and hidden.
        ShowSlot(InTerm, Described().Input(IncomeInput::Years).initial);
        SetList(InTerm, Choices(IncomeInput::Years));
    } else if (Option2->isChecked()) {
        // The fixed amount runs without a term. Going back to Percentage keeps the capital set
        // below, because that branch does not touch InInvest.
        InTerm->hide();
        Label3->hide();
        Label4->setText(QString::fromStdString(Monthly().caption));
        InRateDrawn->clear();
        InTerm->clear();
        // The fixed amount starts from a smaller capital than the window's load.
        ShowSlot(InInvest, 100000);
        // Enter in the monthly amount now goes to "&Calculate", and the field hears it too.
        Fields->Reconfigure(InRateDrawn, FieldKindOf(Monthly().kind), Monthly().mask, Monthly().width, Calc,
                            true);
        ShowSlot(InRateDrawn, Monthly().initial);
        SetList(InRateDrawn, TextList(Monthly().choices));
        InTerm->setEditText(QString());
        s_.AppMode = kIncomeFixed;
    }
    // Label4's text changes with the choice, so its accessible name is rebuilt here and copied to
    // the field it captions.
    Label4->setAccessibleName(AccessibleText(Label4->text()));
    InRateDrawn->setAccessibleName(Label4->accessibleName());
    s_.EntryFlag = 0;
}

void Income::FillIncomeHelp() {
    TxtBox->setFocus(Qt::OtherFocusReason);
    TxtBox->setPlainText(HelpText());
}

void Income::Option_Click() {
    // The open help is refilled first because its text depends on the choice; earlier results are
    // cleared before the fields are set up again.
    if (HelpOpen()) FillIncomeHelp();
    ClearResults();
    ApplyWithdrawalChoice();
}

}  // namespace qv
