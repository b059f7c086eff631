/*
 * Runs the periodic-deposit dialog, with deposit and rate entry fields, three period options, and
 * Exit, Insert and Calculate buttons. Calculating reads the deposit and rate from the input slots
 * the two entry fields are bound to. It passes them, with the checked option's periods per year,
 * to the core CalcYearAmount and shows the returned caption and any message. Insert writes the
 * last YearAmount into the Annual input and, when the planner is loaded, into its annual-amount
 * box. Every way of closing zeroes the stored deposit and rate.
 */
#include "gui/growth/calcyear_dialog.h"

#include "core/growth/growth_description.h"
#include "core/growth/growth_sheet.h"
#include "core/growth/periodic_deposit.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {
// Background of the result label.
const QColor kGreen(0, 255, 0);
}  // namespace

Calcyear::Calcyear(AppState& s, WindowModel& w, QWidget* parent) : QDialog(parent), s_(s), w_(w) {
    setWindowTitle("Investments made during each Year");
    // Only the title hint is kept, so the title bar shows no close, minimize or maximize buttons;
    // the dialog is left through its buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Tw(5790), Tw(1950));
    // The dialog is a top-level window, so its position is mapped from the parent's window to
    // global coordinates.
    if (parent) move(parent->window()->mapToGlobal(QPoint(Tw(2940), Tw(2730))));
    setFont(SansFont(9.75));
    const CalculatorDescription& d = DepositDescription();
    const InputRow& depositIn = d.Input(GrowthInput::Deposit);
    const InputRow& rateIn = d.Input(GrowthInput::DepositRate);

    MakeLabels(this, {
                         {&Label5, "Label5", "", {0, 1530, 5775, 420}, palette().color(QPalette::Window)},
                         {&Label1, "Label1", d.InputNamed("every")->caption.c_str(), {4095, 120, 1545, 1230}},
                         {&Label2, "Label2", depositIn.caption.c_str(), {90, 135, 2535, 315}},
                         {&Label3, "Label3", rateIn.caption.c_str(), {90, 585, 2535, 315}},
                         {&Label4, "Label4", " Amount at end of Year", {90, 1035, 2535, 315}},
                         {&ResultAnt, "ResultAnt", "", {2655, 1035, 1365, 315}, kGreen},
                     });
    ResultAnt->setWordWrap(false);
    // The result label has no caption of its own, so it borrows the text of Label4 beside it for
    // screen readers.
    ResultAnt->setAccessibleName(AccessibleText(Label4->text()));
    MakeTextBoxes(this, {
                            {&inDeposit, "inDeposit", {2655, 135, 1365, 315}, Label2},
                            {&inRate, "inRate", {2655, 585, 1365, 315}, Label3},
                        });

    MakeOptions(this, {
                          {&Option1, "Option1", "Monthly", {4140, 360, 1440, 285}, 8.25, kCyan},
                          {&Option2, "Option2", "Quarterly", {4140, 630, 1440, 315}, 8.25, kCyan},
                          {&Option3, "Option3", "Semiannually", {4140, 930, 1440, 345}, 8.25, kCyan},
                      });
    MakeButtons(this, {
                          {&ExitBut, "ExitBut", "E&xit", {135, 1590, 1215, 325}},
                          {&Insert, "Insert", "&Insert", {2205, 1590, 1365, 325}},
                          {&Calc, "Calc", "&Calculate", {4365, 1590, 1215, 325}},
                      });

    // No grid here: the first key of an entry empties the field and the result.
    Fields = new EntryFields(
        s_, [this] { ResultAnt->clear(); }, this);
    // Mask, width and kind come from the description rows. Enter moves from the deposit to the
    // rate and from the rate to Calc.
    EntryField deposit{inDeposit,      KeyFilter::Number, depositIn.slot, FieldKindOf(depositIn.kind),
                       depositIn.mask, depositIn.width,   inRate};
    EntryField rate{inRate,      KeyFilter::Number, rateIn.slot, FieldKindOf(rateIn.kind),
                    rateIn.mask, rateIn.width,      Calc};
    // Only the rate field beeps on Enter.
    rate.enterBeeps = true;
    // The Delete key only edits the text here: it clears no result and starts no entry.
    deposit.deleteOnlyEdits = rate.deleteOnlyEdits = true;
    Fields->Add(deposit);
    Fields->Add(rate);

    for (QRadioButton* o : {Option1, Option2, Option3}) {
        // A choice recalculates at once; the box being edited has already lost the focus to the option.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Checking one option also unchecks another, which emits toggled(false); testing on
            // keeps it to one calculation per choice.
            if (on) CalcYearAmount();
        });
    }
    OnClick(ExitBut, [this] { ExitBut_Click(); });
    OnClick(Insert, [this] { Insert_Click(); });
    OnClick(Calc, [this] { Calc_Click(); });
    InstallCsvExport(this, this, "deposit", [this]() -> std::optional<std::string> {
        // Nothing is offered for export while YearAmount is still the default Currency{}, as it is
        // at load and before a calculation.
        if (YearAmount == Currency{}) return std::nullopt;
        return YearAmountCsv({YearAmount, "", std::nullopt});
    });

    // Option1 starts unchecked, so checking it emits toggled and CalcYearAmount runs once at load
    // with the stored deposit and rate. YearAmount is reset before that.
    YearAmount = Currency{};
    Option1->setChecked(true);
    inDeposit->setFocus(Qt::OtherFocusReason);
}

void Calcyear::CalcYearAmount() {
    // The index picks the row of kDepositPeriods: Option1 gives 0, Option2 gives 1, anything else
    // gives 2.
    const int choice = Option1->isChecked() ? 0 : Option2->isChecked() ? 1 : 2;
    const YearAmountOutcome outcome =
        qv::CalcYearAmount(Input(s_, GrowthInput::Deposit), Input(s_, GrowthInput::DepositRate),
                           kDepositPeriods[choice].perYear, s_.CurrencySymbol);
    // YearAmount is updated on every call. The caption and the message are each optional and shown
    // only when present.
    YearAmount = outcome.yearAmount;
    if (outcome.resultCaption) ResultAnt->setText(QString::fromStdString(*outcome.resultCaption));
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void Calcyear::Calc_Click() {
    CalcYearAmount();
}

void Calcyear::Insert_Click() {
    // The Annual input is written whether or not a calculation was made.
    Input(s_, GrowthInput::Annual) = YearAmount;
    // qobject_cast yields null when no planner window is loaded, and then only the shared input is
    // set.
    if (auto* planner = qobject_cast<CalcInpt*>(w_.Loaded(WindowId::Growth))) {
        planner->InInvest->setEditText(QString::fromStdString(
            FieldDisplay(FieldKind::Money, "####,,###.00", 13, YearAmount, s_.CurrencySymbol)));
    }
}

void Calcyear::ExitBut_Click() {
    // Exit takes the same path as Escape, so both clear the stored inputs.
    reject();
}

void Calcyear::reject() {
    // The deposit and rate slots are zeroed so they do not carry over into the next opening;
    // QDialog::reject then closes with the Rejected result.
    Input(s_, GrowthInput::Deposit) = Currency{};
    Input(s_, GrowthInput::DepositRate) = Currency{};
    QDialog::reject();
}

}  // namespace qv
