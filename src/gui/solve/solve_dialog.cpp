/*
 * Builds and runs the modal "Solve for" dialog, in which the user picks a result (goal), one of
 * its inputs and a target, and the dialog searches for the input value that meets that target. The
 * constructor fills the combo boxes from the goal list and offers the current result as the
 * target, and changing the result offers it again. Solve_Click checks the target, calls SolveFor,
 * and either explains why nothing was found or stores the answer in found_ and accepts.
 * InstallSolveDialog hooks the dialog in through SetSolveDialog, which hands found_ back after an
 * accepted run.
 */
#include "gui/solve/solve_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "core/base/figures.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {

// Upper-cases only the first character and leaves the rest as given; an empty text stays empty.
QString Capitalised(const std::string& text) {
    QString t = QString::fromStdString(text);
    if (!t.isEmpty()) t[0] = t[0].toUpper();
    return t;
}

}  // namespace

SolveForDialog::SolveForDialog(const std::vector<const SolveGoal*>& goals, AppState& s, QWidget* parent)
    : QDialog(parent), goals_(goals), s_(s) {
    setObjectName("SolveFor");
    setWindowTitle(QStringLiteral("Solve for"));
    Input = new QComboBox(this);
    Input->setObjectName("Input");
    // The input names come from the first goal only; Solve_Click later uses the chosen row as an
    // index into the selected goal's own inputs.
    for (const SolvableInput& i : goals_.front()->inputs) Input->addItem(Capitalised(i.noun));
    Result = new QComboBox(this);
    Result->setObjectName("Result");
    for (const SolveGoal* g : goals_) Result->addItem(QString::fromStdString(g->label));
    Target = new QLineEdit(this);
    Target->setObjectName("Target");
    Note = new QLabel(this);
    Note->setWordWrap(true);
    Note->setMinimumWidth(360);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Find the"), Input);
    form->addRow(QStringLiteral("so that the"), Result);
    form->addRow(QStringLiteral("&reaches"), Target);
    auto* buttons = new QDialogButtonBox(this);
    SolveButton = buttons->addButton(QStringLiteral("&Solve"), QDialogButtonBox::AcceptRole);
    Cancel = buttons->addButton(QDialogButtonBox::Cancel);
    SolveButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Note);
    layout->addWidget(buttons);

    // The nominal value first, as the command line's --target takes it; the choice names it.
    Result->setCurrentIndex(0);
    // With a single goal there is nothing to choose, so the box is shown but locked.
    Result->setEnabled(goals_.size() > 1);
    connect(Result, &QComboBox::currentIndexChanged, this, [this] { OfferCurrentResult(); });
    connect(SolveButton, &QPushButton::clicked, this, [this] { Solve_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called directly so the target box is filled before the dialog first shows; the connection
    // above only reacts to later changes.
    OfferCurrentResult();
}

const SolveGoal& SolveForDialog::Goal() const {
    // currentIndex is -1 when no row is selected; it is clamped to 0 so that the first goal is
    // used.
    return *goals_[static_cast<size_t>(std::max(0, Result->currentIndex()))];
}

CalcRun SolveForDialog::Run() const {
    // The window calculates with the plan rules of the record.
    CalcRun run;
    // Only the plan-rule texts are set; every other CalcRun field keeps its default.
    run.texts = s_.PlanRules;
    return run;
}

void SolveForDialog::OfferCurrentResult() {
    std::optional<Currency> now;
    try {
        // A RuntimeError while computing leaves now empty, so the target box is cleared instead of
        // the dialog failing.
        now = GoalFigure(Goal(), s_, Run());
    } catch (const RuntimeError&) {
    }
    // " years" is removed before " year", since removing " year" first would turn "5 years" into
    // "5s".
    Target->setText(
        now ? QString::fromStdString(SolveFigure(Goal().targetKind, *now)).remove(" years").remove(" year")
            : QString());
    Target->selectAll();
    Note->setText(Goal().targetKind == InputKind::Years
                      ? QStringLiteral("Years the table must show with the whole yearly withdrawal.")
                      : QStringLiteral("The target is the %1; the current one is offered, type the one "
                                       "you want.")
                            .arg(Result->currentText().toLower()));
}

void SolveForDialog::Solve_Click() {
    const SolveGoal& goal = Goal();
    const SolvableInput& input = goal.inputs[static_cast<size_t>(std::max(0, Input->currentIndex()))];
    const std::optional<double> typed =
        ReadFigure(Target->text().toStdString(), DesktopNumbers(), s_.CurrencySymbol);
    Currency target;
    // A missing, zero or negative figure is refused, and so is one that Currency::FromDouble
    // cannot hold.
    bool ok = typed.has_value() && *typed > 0;
    if (ok) {
        try {
            target = Currency::FromDouble(*typed);
        } catch (const RuntimeError&) {
            ok = false;
        }
    }
    // Years must be whole units of Currency and at most 50. Typing 12.5 leaves a remainder against
    // kScale and is refused, and 0 was already refused above, so only 1 to 50 pass.
    if (ok && goal.targetKind == InputKind::Years)
        ok = target.Raw() % Currency::kScale == 0 && target <= Currency::Units(50);
    if (!ok) {
        Note->setText(goal.targetKind == InputKind::Years
                          ? QStringLiteral("The years must be a whole number from 1 to 50.")
                          : QStringLiteral("The target must be an amount above 0."));
        Target->setFocus();
        return;
    }
    // The Everywhere status and any other status that is not Found keep the dialog open, with an
    // explanation in the note.
    const SolveResult r = SolveFor(s_, goal, input, target, Run());
    if (r.status == SolveStatus::Everywhere) {
        Note->setText(QString::fromStdString(EverywhereSentence(s_, goal, input, r, target)));
        return;
    }
    if (r.status != SolveStatus::Found) {
        Note->setText(QString::fromStdString(SolveRefusal(goal, input, r, target)));
        return;
    }
    // The found value goes into the record only long enough for SolvedSentence to describe it, and
    // then the kept value is restored; the record leaves the dialog unchanged, and found_ carries
    // the answer back.
    const int slot = goal.calculator->InputNamed(input.option)->slot;
    const Currency kept = s_.InputValues[slot];
    s_.InputValues[slot] = r.value;
    found_ = SolvedInput{slot, r.value, SolvedSentence(s_, goal, input, target)};
    s_.InputValues[slot] = kept;
    accept();
}

void InstallSolveDialog() {
    // The hook returns nothing when the calculator has no goals, when the app is not in the goal's
    // mode (checked only when the first goal names a mode), or when the dialog is cancelled.
    SetSolveDialog([](QWidget* window, const CalculatorDescription& calculator,
                      AppState& s) -> std::optional<SolvedInput> {
        const std::vector<const SolveGoal*> goals = SolveGoalsOf(calculator);
        if (goals.empty()) return std::nullopt;
        if (!goals.front()->modeName.empty() && s.AppMode != goals.front()->mode) {
            ShowMessage("Solve for works in " + goals.front()->modeName + ".", "Solve for", Buttons::Ok,
                        Icon::Information, window);
            return std::nullopt;
        }
        SolveForDialog dialog(goals, s, window);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Found();
    });
}

}  // namespace qv
