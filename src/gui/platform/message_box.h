// Message boxes over QMessageBox. Tests install a responder that records every message and
// answers it, so nothing blocks.
#pragma once

#include <functional>

#include "core/base/messages.h"

class QString;
class QWidget;

namespace qv {

Answer ShowMessage(const Message& message, QWidget* parent = nullptr);
// A Yes/No question whose Escape key and close box give `onEscape`: at a question that guards
// unsaved data, the answer that keeps the data.
Answer ShowMessage(const Message& message, QWidget* parent, Answer onEscape);
inline Answer ShowMessage(const std::string& text, const std::string& title,
                          Buttons buttons = Buttons::Ok, Icon icon = Icon::None, QWidget* parent = nullptr) {
    return ShowMessage(Message{text, title, buttons, icon}, parent);
}
// "Number too large, the previous value is kept.": a typed or pasted number beyond the range.
void ShowNumberTooLarge(QWidget* parent = nullptr);
// A message that names a file the program just wrote (a PDF): besides OK, the box offers to
// open the file or show its folder.
Answer ShowFileMessage(const Message& message, const QString& file, QWidget* parent = nullptr);
// An Asker that shows messages with ShowMessage.
Asker MessageAsker(QWidget* parent = nullptr, Answer onEscape = Answer::No);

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
