/*
 * Turns Qt's key, focus and mouse events into the four handlers of ControlEvents, and makes window
 * shortcuts win over a control's editing keys. FormEvents::For registers a control once: it
 * installs this object as the control's event filter and drops the entry when the control is
 * destroyed. eventFilter then looks the control up and calls its handlers. A key press goes to
 * KeyDown first, with KeyDownCode and ShiftState, then to KeyPress with KeyPressKey, and either
 * handler can swallow the key by setting its argument to 0. GiveWindowShortcutsPriority adds a
 * separate application-wide filter that acts on ShortcutOverride events.
 */
#include "gui/platform/form_events.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

namespace qv {

// Keys in the table are checked first and come out with their listed codes.
int KeyDownCode(const QKeyEvent& key) {
    struct Code {
        int qt, code;
    };
    static constexpr Code kCodes[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Backtab, 9}, {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},    {Qt::Key_Escape, 27}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},      {Qt::Key_Home, 36},   {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},    {Qt::Key_Down, 40},   {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    };
    const int k = key.key();
    for (const Code& c : kCodes)
        if (c.qt == k) return c.code;
    // Qt's codes for digits, letters and space are their ASCII characters, and a letter gives its
    // capital whatever Shift does, so these pass through unchanged.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z) || k == Qt::Key_Space)
        return k;
    // Function keys count up from 112: F1 gives 112, F5 gives 116, F24 gives 135.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    // Punctuation has other codes there; Qt's (the character) would pass for Delete or Insert.
    return 0;
}

int KeyPressKey(const QKeyEvent& key) {
    // Enter, Backspace and the Delete character are checked before the Ctrl/Alt test, so they come
    // through with any modifiers; Ctrl+Enter still gives 13.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
    if (key.key() == Qt::Key_Backspace) return 8;
    const QString text = key.text();
    if (!text.isEmpty() && text.at(0).unicode() == 127) return 127;
    if (text.isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return 0;
    // Shift+Tab may come as another control character.
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return 9;
    // Only the first character of the key's text is reported.
    return text.at(0).unicode();
}

int ShiftState(const QKeyEvent& key) {
    const Qt::KeyboardModifiers m = key.modifiers();
    // Each modifier sets its own bit, so Shift with Ctrl gives 3.
    return (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
           (m & Qt::AltModifier ? kAltMask : 0);
}

namespace {

class WindowShortcutsFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true stops a ShortcutOverride before it reaches the control, so the control
        // cannot claim the key and the shortcut fires; every other event passes through.
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        // Walks from the focused widget up through its parents and stops at its window, so actions
        // of other windows never count.
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            for (const QAction* a : w->actions())
                if (a->isEnabled() && a->shortcut() == keys) return true;  // not the control's
            if (w->isWindow()) break;
        }
        return false;
    }
};

}  // namespace

void GiveWindowShortcutsPriority() {
    static bool installed = false;
    // Without a QApplication nothing is installed and the flag stays clear, so a later call can
    // still install the filter.
    if (installed || !qApp) return;
    qApp->installEventFilter(new WindowShortcutsFirst(qApp));
    installed = true;
}

FormEvents::FormEvents(QObject* owner) : QObject(owner) {}

ControlEvents& FormEvents::For(QWidget* control) {
    auto found = controls_.find(control);
    if (found != controls_.end()) return found->second;
    control->installEventFilter(this);
    // Erasing the entry on destruction keeps eventFilter and the combo handler from finding a dead
    // control.
    connect(control, &QObject::destroyed, this, [this, control] { controls_.erase(control); });
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The entry is looked up again at each choice, so a Click set after registration is used
        // and a removed entry is skipped.
        connect(combo, &QComboBox::activated, this, [this, control] {
            auto it = controls_.find(control);
            if (it != controls_.end() && it->second.Click) it->second.Click();
        });
    }
    // A new control gets a default ControlEvents with no handlers set.
    return controls_[control];
}

bool FormEvents::eventFilter(QObject* watched, QEvent* event) {
    const auto found = controls_.find(watched);
    if (found == controls_.end()) return false;
    // A copy: a handler may end the control or this filter.
    const ControlEvents e = found->second;
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* ke = static_cast<QKeyEvent*>(event);
            // code is passed by reference: a handler that sets it to 0 swallows the press, so
            // neither KeyPress nor the control sees it.
            if (int code = KeyDownCode(*ke); code != 0 && e.KeyDown) {
                e.KeyDown(code, ShiftState(*ke));
                if (code == 0) return true;
            }
            int key = KeyPressKey(*ke);
            if (key == 0 || !e.KeyPress) return false;
            e.KeyPress(key);
            // In the same way, a KeyPress handler that sets the key to 0 swallows it; otherwise
            // the control still gets the key.
            return key == 0;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window or a message box taking the focus is no leaving of the control.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
            // A combo box losing the focus to its own open list has not been left.
            if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view()->isVisible())
                return false;
            if (e.LostFocus) e.LostFocus();
            return false;
        }
        case QEvent::MouseButtonPress:
            // A combo box reports Click only through its activated signal, so a press that opens
            // its list does not count.
            if (e.Click && !qobject_cast<QComboBox*>(watched)) e.Click();
            return false;
        default:
            return false;
    }
}

}  // namespace qv
