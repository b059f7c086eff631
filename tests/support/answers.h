// How the tests answer the program's messages, shared by the core tests (as an Asker) and the
// GUI tests (as the message-box responder).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "core/base/messages.h"

namespace qv {

inline void PrintTo(const Message& m, std::ostream* os) {
    *os << '"' << m.text << "\" / \"" << m.title << '"';
}

}  // namespace qv

namespace qv::test {

// The one way every test answers messages unless it sets its own: notices are answered Ok;
// Yes/No questions take the next of `answers`, then `answer` (Yes unless the test sets it) once
// they run out. Strict: every message, notice or question, needs an answer queued, or the test
// fails.
struct AnswerPolicy {
    std::deque<Answer> answers;
    Answer answer = Answer::Yes;
    bool strict = false;

    Answer Next(const Message& m) {
        if (strict) {
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected message: " << m.text;
                return Answer::No;
            }
        } else if (m.buttons != Buttons::YesNo) {
            return Answer::Ok;
        }
        if (answers.empty()) return answer;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// An Asker for the core: answers by the policy and keeps what was asked.
struct Answers : AnswerPolicy {
    std::vector<Message> asked;
    Asker Get() {
        return [this](const Message& m) {
            asked.push_back(m);
            return Next(m);
        };
    }
};

}  // namespace qv::test
