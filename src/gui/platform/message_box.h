// Message boxes over QMessageBox. Tests install a responder that records every message and
// answers it, so nothing blocks.
#pragma once

#include <functional>

#include "core/base/messages.h"

class QWidget;

namespace qv {

Answer ShowMessage(const Message& message, QWidget* parent = nullptr);
inline Answer ShowMessage(const std::string& text, const std::string& title,
                          Buttons buttons = Buttons::Ok, Icon icon = Icon::None, QWidget* parent = nullptr) {
    return ShowMessage(Message{text, title, buttons, icon}, parent);
}
// "Number too large, the previous value is kept.": a typed or pasted number beyond the range.
void ShowNumberTooLarge(QWidget* parent = nullptr);
// An Asker that shows messages with ShowMessage.
Asker MessageAsker(QWidget* parent = nullptr);

// Replaces the real message box (tests); pass nullptr to restore it.
using MessageResponder = std::function<Answer(const Message&)>;
void SetMessageResponder(MessageResponder responder);

// The system beep; the hourglass pointer for the lifetime of the object.
void SystemBeep();
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace qv
