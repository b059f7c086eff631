#pragma once

// Helpers shared by the report tests: a scripted answerer, page sizing and row counting.

#include <regex>
#include <string>
#include <vector>

#include "core/base/messages.h"

namespace qv::test {

using Lines = std::vector<std::string>;

// Answers every Yes/No question with `answer` and every notice with Ok, keeping what was asked.
struct Answers {
    Answer answer = Answer::Yes;
    std::vector<Message> asked;
    Asker Get() {
        return [this](const Message& m) {
            asked.push_back(m);
            return m.buttons == Buttons::YesNo ? answer : Answer::Ok;
        };
    }
};

// Text height for a wanted LinesPerPage.
inline double HeightFor(int linesPerPage) {
    return 15840.0 / (linesPerPage + 8);
}

// Lines of a page that are a year number followed by `figures` amounts.
inline int YearRows(const Lines& page, int figures = 3) {
    std::string pattern = R"(^ +\d+)";
    for (int k = 0; k < figures; ++k) pattern += R"( +[\d,]*\.\d\d)";
    const std::regex row(pattern + "$");
    int n = 0;
    for (const auto& l : page) n += std::regex_match(l, row) ? 1 : 0;
    return n;
}

inline Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace qv::test
