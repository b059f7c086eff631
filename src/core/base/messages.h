// Message boxes as the core sees them: a text, a title, the buttons, and the user's answer.
// The windows show them with QMessageBox; the command line and tests answer them directly.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qv {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Answer { Ok, Yes, No };

struct Message {
    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    friend bool operator==(const Message&, const Message&) = default;
};

// Shows a message and returns the answer; what a procedure of the core uses to ask.
using Asker = std::function<Answer(const Message&)>;

}  // namespace qv
