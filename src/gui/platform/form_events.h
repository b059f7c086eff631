// The old program's events of text boxes and combo boxes, made from Qt's key, focus and mouse
// events: KeyDown, KeyPress, LostFocus and Click. One filter object serves a window's controls;
// deleting it ends their events (a window that is going deletes it first, so that no box
// commits into it).
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <map>

class QKeyEvent;

namespace qv {

// The shift argument of KeyDown.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

struct ControlEvents {
    // A key first, as a key code (46 Delete, 13 Enter, 27 Escape, 9 Tab, 8 backspace, arrows,
    // letters and digits as themselves); setting the code to 0 drops the key and its KeyPress.
    std::function<void(int& keyCode, int shift)> KeyDown;
    // A typed character: 13 Enter and 8 backspace whatever the modifiers, 127 the character of
    // Delete, 9 Tab or Shift+Tab, otherwise the text of a key pressed without Ctrl or Alt.
    // Setting it to 0 drops it.
    std::function<void(int& key)> KeyPress;
    // The focus went to another control: not another window or a message box taking it, nor a
    // combo box's own list opening.
    std::function<void()> LostFocus;
    // A combo box: a choice from its list. A text box: a mouse press on it.
    std::function<void()> Click;
};

// The key code KeyDown sees; 0 for a key it does not hear (punctuation, modifiers, text from an
// input method).
int KeyDownCode(const QKeyEvent& key);
// The character KeyPress sees; 0 when the key types none.
int KeyPressKey(const QKeyEvent& key);
// Qt's modifiers as KeyDown's shift argument.
int ShiftState(const QKeyEvent& key);

// A window's own shortcuts (Ctrl+E, Ctrl+Shift+P, Ctrl+Z ...) win over the keys a control
// claims for its own editing, in every control: a text box, a combo box (whose line edit is
// asked behind the application's back), a spin box. Installed once for the application.
void GiveWindowShortcutsPriority();

class FormEvents : public QObject {
public:
    explicit FormEvents(QObject* owner);
    // The events of a control; the filter is installed on it the first time (on a combo box
    // itself, which owns the focus and forwards the keys to its line edit).
    ControlEvents& For(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<QObject*, ControlEvents> controls_;
};

}  // namespace qv
