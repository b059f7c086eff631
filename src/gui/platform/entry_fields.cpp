#include "gui/platform/entry_fields.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

#include "core/base/numbers.h"
#include "gui/platform/message_box.h"

namespace qv {

EntryFields::EntryFields(AppState& state, std::function<void()> clearResults, QObject* parent)
    : QObject(parent), s_(state), clearResults_(std::move(clearResults)) {}

EntryField& EntryFields::Add(const EntryField& field) {
    fields_.push_back(field);
    field.control->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(field.control)) {
        QWidget* control = field.control;
        // A choice from the list is a change: the results go. The text commits on leaving.
        connect(combo, &QComboBox::activated, this, [this, control] {
            if (Find(control)) clearResults_();
        });
    }
    return fields_.back();
}

EntryField* EntryFields::Find(QWidget* control) {
    for (auto& f : fields_)
        if (f.control == control) return &f;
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
    try {
        s_.InputValues[f.slot] = Currency::FromDouble(ReadNumber(TextOf(f.control).toStdString()));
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

bool EntryFields::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    EntryField* f = w ? Find(w) : nullptr;
    if (!f) return false;
    if (event->type() == QEvent::FocusOut) {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view()->isVisible()) return false;
        Commit(*f);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() == Qt::Key_Delete) {
        if (f->deleteEmpties) SetTextOf(w, QString());
        clearResults_();
        return false;
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        if (f->next) f->next->setFocus(Qt::TabFocusReason);
        if (f->enterBeeps) SystemBeep();
        return true;
    }
    // Tab moves the focus and types nothing: it is no key of the field.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
    int key = 0;
    if (ke->key() == Qt::Key_Backspace) {
        key = 8;
    } else {
        QString t = ke->text();
        if (t.isEmpty() || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        key = t.at(0).unicode();
    }
    if (f->minusStartsEntry && key == '-') {
        SetTextOf(w, QString());
        clearResults_();
        return false;
    }
    int passed = key;
    switch (f->filter) {
        case KeyFilter::Digits:
            passed = DigitsKey(key);
            break;
        case KeyFilter::Number:
            passed = NumberKey(key);
            break;
        case KeyFilter::None:
            break;
    }
    if (s_.EntryFlag == 0) {
        SetTextOf(w, QString());
        clearResults_();
        s_.EntryFlag = 1;
    }
    return passed == 0;
}

}  // namespace qv
