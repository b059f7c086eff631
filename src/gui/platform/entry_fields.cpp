#include "gui/platform/entry_fields.h"

#include <QEvent>
#include <QKeyEvent>
#include <cmath>
#include <optional>

#include "core/base/figures.h"
#include "core/base/numbers.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {

QLineEdit* LineEditOf(QWidget* control) {
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// Pasting into a field that shows its committed figure replaces the figure, as the first typed
// key does.
class PasteReplaces : public QObject {
public:
    PasteReplaces(QObject* parent, const int16_t& entryFlag, QLineEdit* edit)
        : QObject(parent), entryFlag_(entryFlag), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && entryFlag_ != 1 &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            edit_->selectAll();
        return QObject::eventFilter(watched, event);
    }

private:
    const int16_t& entryFlag_;
    QLineEdit* edit_;
};

// A typed or pasted text the box cannot take: the message names the box, whose previous value
// is kept.
void ShowRefused(QWidget* box, const QString& text, const char* why) {
    QString name = box->accessibleName();
    if (name.isEmpty()) name = box->objectName();
    // Captions end in a full stop or a colon; the name sits inside quotes here.
    while (name.endsWith('.') || name.endsWith(':')) name.chop(1);
    const QString message = QStringLiteral("\"%1\" %2.\n\"%3\" keeps its previous value.")
                                .arg(text.simplified().left(40), QString::fromLatin1(why), name);
    ShowMessage(message.toStdString(), "Help", Buttons::Ok, Icon::Exclamation, box);
}

// A separator or an exponent changes what a figure means: the key types it and leaving the box
// reads the whole text as a paste of it is read (or refuses it, naming the box), on every
// desktop. Dropping it would turn 1234,56 into 123456.
bool IsFigureMark(int key) {
    return key == '.' || key == ',' || key == 'e' || key == 'E';
}

// Why a figure cannot go into the field, or nullptr. A paste can bring what the keys refuse:
// a minus sign, or a fraction into a box of whole numbers.
const char* WhyRefused(const EntryField& f, const std::optional<double>& value) {
    if (!value) return "is not a number";
    if (*value < 0 && !f.minusStartsEntry) return "is below zero";
    if (f.filter == KeyFilter::Digits && *value != std::floor(*value)) return "is not a whole number";
    return nullptr;
}

}  // namespace

EntryFields::EntryFields(AppState& state, std::function<void()> clearResults, QObject* parent)
    : QObject(parent), s_(state), clearResults_(std::move(clearResults)), events_(new FormEvents(this)) {}

EntryField& EntryFields::Add(const EntryField& field) {
    fields_.push_back(field);
    QWidget* control = field.control;
    ControlEvents& events = events_->For(control);
    events.KeyDown = [this, control](int& keyCode, int shift) { KeyDown(control, keyCode, shift); };
    events.KeyPress = [this, control](int& key) { KeyPress(control, key); };
    events.LostFocus = [this, control] {
        if (EntryField* f = Find(control)) Commit(*f);
    };
    // A choice from the list is a change: the results go. The text commits on leaving.
    if (qobject_cast<QComboBox*>(control)) {
        events.Click = [this, control] {
            if (Find(control)) clearResults_();
        };
    }
    // A paste (or any edit that came without a typed key) is a change as well; without this
    // the pasted text would never be committed.
    if (QLineEdit* edit = LineEditOf(control)) {
        connect(edit, &QLineEdit::textEdited, this, [this, control] {
            const EntryField* f = Find(control);
            if (!f || s_.EntryFlag == 1) return;
            if (!f->deleteOnlyEdits) clearResults_();
            s_.EntryFlag = 1;
        });
        auto* paste = new PasteReplaces(control, s_.EntryFlag, edit);
        edit->installEventFilter(paste);
        if (edit != control) control->installEventFilter(paste);
    }
    return fields_.back();
}

EntryField* EntryFields::Find(QWidget* control) {
    for (auto& f : fields_)
        if (f.control == control) return &f;
    return nullptr;
}

EntryField* EntryFields::FindSlot(int slot) {
    for (auto& f : fields_)
        if (f.slot == slot) return &f;
    return nullptr;
}

QString EntryFields::TextOf(QWidget* control) {
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(control)) return e->text();
    return {};
}

void EntryFields::SetTextOf(QWidget* control, const QString& text) {
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        c->setEditText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(text);
    }
}

QString CommitText(const AppState& s, const EntryField& f) {
    return QString::fromStdString(
        FieldDisplay(f.kind, f.mask, f.width, s.InputValues[f.slot], s.CurrencySymbol));
}

void EntryFields::ShowValue(const EntryField& f, int width, const std::string& mask) {
    SetTextOf(f.control, QString::fromStdString(
                             FieldDisplay(f.kind, mask, width, s_.InputValues[f.slot], s_.CurrencySymbol)));
}

void EntryFields::Commit(EntryField& f) {
    if (s_.EntryFlag != 1) return;
    const QString text = TextOf(f.control);
    try {
        const auto value = ReadFigure(text.toStdString(), DesktopNumbers(), s_.CurrencySymbol);
        if (const char* why = WhyRefused(f, value)) {
            ShowRefused(f.control, text, why);
        } else {
            s_.InputValues[f.slot] = Currency::FromDouble(*value);
        }
    } catch (const RuntimeError&) {
        // Beyond the double or the Currency range: the field keeps its previous value.
        ShowNumberTooLarge(f.control);
    }
    SetTextOf(f.control, CommitText(s_, f));
    s_.EntryFlag = 0;
}

void EntryFields::Reconfigure(QWidget* control, FieldKind kind, const std::string& mask, int width,
                              QWidget* next, bool enterBeeps) {
    if (EntryField* f = Find(control)) {
        f->kind = kind;
        f->mask = mask;
        f->width = width;
        f->next = next;
        f->enterBeeps = enterBeeps;
    }
}

void EntryFields::KeyDown(QWidget* control, int& keyCode, int shift) {
    EntryField* f = Find(control);
    if (!f) return;
    // Undo takes the box back to the value it holds, and leaving it then keeps that value. The
    // box's own undo could only go back to the emptied box of the first key.
    if (keyCode == 'Z' && shift == kCtrlMask) {
        if (s_.EntryFlag != 1) return;
        SetTextOf(control, CommitText(s_, *f));
        s_.EntryFlag = 0;
        keyCode = 0;
        return;
    }
    if (keyCode != 46 || f->deleteOnlyEdits) return;
    if (f->deleteEmpties) SetTextOf(control, QString());
    clearResults_();
}

void EntryFields::KeyPress(QWidget* control, int& key) {
    EntryField* f = Find(control);
    if (!f) return;
    if (key == 13) {
        if (f->next) f->next->setFocus(Qt::TabFocusReason);
        if (f->enterBeeps) SystemBeep();
        key = 0;
        return;
    }
    // Tab moves the focus and types nothing; Delete was its KeyDown.
    if (key == 9 || key == 127) return;
    if (f->minusStartsEntry && key == '-') {
        SetTextOf(control, QString());
        clearResults_();
        return;
    }
    int passed = key;
    switch (f->filter) {
        case KeyFilter::Digits:
            passed = IsFigureMark(key) ? key : DigitsKey(key);
            break;
        case KeyFilter::Number:
            passed = IsFigureMark(key) ? key : NumberKey(key);
            break;
        case KeyFilter::None:
            break;
    }
    if (s_.EntryFlag == 0) {
        SetTextOf(control, QString());
        clearResults_();
        s_.EntryFlag = 1;
    }
    if (passed == 0) key = 0;
}

}  // namespace qv
