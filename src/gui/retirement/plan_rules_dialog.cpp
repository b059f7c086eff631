/*
 * Builds a modal dialog for five plan options (match, match-cap, age, limits and limit-growth),
 * whose captions and choice lists come from the plan description. The boxes are seeded from a
 * given map of option texts. TextOf reads one box back as text, treating none as empty, and Texts
 * gathers the non-empty ones into the same kind of map. Ok_Click checks each option in
 * kPlanRuleOptions order with PlanRuleError. On the first error it shows the message with that
 * row's caption, focuses the row's box and returns, so the dialog is accepted only when every
 * filled-in option passes.
 */
#include "gui/retirement/plan_rules_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <string>

#include "core/base/calculator.h"
#include "core/retirement/retirement_description.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {

// The first entry of both lists, standing for no value; TextOf reads it back as empty text.
const QString kNone = QStringLiteral("none");

QString Trimmed(const std::string& caption) {
    return QString::fromStdString(caption).simplified();
}

}  // namespace

PlanRulesDialog::PlanRulesDialog(const PlanRuleTexts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName("PlanRules");
    setWindowTitle("Plan Rules");
    setModal(true);
    // An option absent from the given map yields empty text, which the seeding below replaces with
    // its default.
    const auto given = [&](const char* option) {
        auto it = texts.find(option);
        return it == texts.end() ? QString() : QString::fromStdString(it->second);
    };

    InMatch = new QComboBox(this);
    // Match is editable and takes free text besides its listed choices; limits can only be one of
    // its listed entries.
    InMatch->setEditable(true);
    InMatch->addItem(kNone);
    InMatchCap = new QLineEdit(this);
    InAge = new QLineEdit(this);
    InLimits = new QComboBox(this);
    InLimits->addItem(kNone);
    InGrowth = new QLineEdit(this);
    const struct {
        const char* option;
        QWidget* box;
        const char* name;
    } rows[] = {{"match", InMatch, "InMatch"},
                {"match-cap", InMatchCap, "InMatchCap"},
                {"age", InAge, "InAge"},
                {"limits", InLimits, "InLimits"},
                {"limit-growth", InGrowth, "InGrowth"}};

    // The labels and the lists are the description's, as the command line's options are.
    auto* grid = new QGridLayout;
    int line = 0;
    for (const auto& row : rows) {
        // Each row's option must exist in the plan description, as the lookup is dereferenced. The
        // label's buddy is how Ok_Click later finds the box to focus.
        const InputRow* input = PlanDescription().InputNamed(row.option);
        auto* label = new QLabel(Trimmed(input->caption), this);
        label->setBuddy(row.box);
        row.box->setObjectName(row.name);
        row.box->setAccessibleName(label->text());
        // Labels are kept in row order, and Ok_Click indexes them by position in kPlanRuleOptions,
        // so that list must run in the same order as the rows.
        Labels.push_back(label);
        grid->addWidget(label, line, 0);
        grid->addWidget(row.box, line++, 1);
    }
    for (const std::string& choice : PlanDescription().InputNamed("match")->choices)
        InMatch->addItem(QString::fromStdString(choice));
    for (const std::string& choice : PlanDescription().InputNamed("limits")->choices)
        InLimits->addItem(QString::fromStdString(choice));

    InMatch->setCurrentText(given("match").isEmpty() ? kNone : given("match"));
    InMatchCap->setText(given("match-cap"));
    InAge->setText(given("age"));
    // A limits text not in the list gives -1, which falls back to index 0, none.
    const int year = InLimits->findText(given("limits"));
    InLimits->setCurrentIndex(year < 0 ? 0 : year);
    InGrowth->setText(given("limit-growth").isEmpty() ? QStringLiteral("2.5") : given("limit-growth"));

    OkBut = new QPushButton("OK", this);
    OkBut->setObjectName("OkBut");
    // As the default button, OK is pressed by Enter anywhere in the dialog, which runs Ok_Click.
    OkBut->setDefault(true);
    CancelBut = new QPushButton("Cancel", this);
    CancelBut->setObjectName("CancelBut");
    connect(OkBut, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBut);
    buttons->addWidget(CancelBut);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

// Match is trimmed before its comparison with none because the user can type into it. Every name
// other than the first four reads the growth field.
QString PlanRulesDialog::TextOf(const char* option) const {
    const std::string o = option;
    if (o == "match")
        return InMatch->currentText().trimmed() == kNone ? QString() : InMatch->currentText().trimmed();
    if (o == "match-cap") return InMatchCap->text().trimmed();
    if (o == "age") return InAge->text().trimmed();
    if (o == "limits") return InLimits->currentText() == kNone ? QString() : InLimits->currentText();
    // The growth only counts where the limits apply (a limits year, or an age for catch-up).
    if (TextOf("limits").isEmpty() && TextOf("age").isEmpty()) return QString();
    return InGrowth->text().trimmed();
}

PlanRuleTexts PlanRulesDialog::Texts() const {
    PlanRuleTexts texts;
    for (const char* option : kPlanRuleOptions)
        if (const QString t = TextOf(option); !t.isEmpty()) texts[option] = t.toStdString();
    return texts;
}

void PlanRulesDialog::Ok_Click() {
    OkBut->setFocus(Qt::OtherFocusReason);
    int line = 0;
    for (const char* option : kPlanRuleOptions) {
        const QString text = TextOf(option);
        // Empty options skip the check, so only filled-in options can stop the dialog closing.
        const std::string error = text.isEmpty() ? "" : PlanRuleError(option, text.toStdString());
        if (!error.empty()) {
            ShowMessage(
                Message{Labels[static_cast<size_t>(line)]->text().toStdString() + ": " + error, "Plan Rules"},
                this);
            // The box reached through the label's buddy is the one whose text failed, so the user
            // lands on it to correct it.
            if (QWidget* box = Labels[static_cast<size_t>(line)]->buddy())
                box->setFocus(Qt::OtherFocusReason);
            return;
        }
        ++line;
    }
    accept();
}

}  // namespace qv
