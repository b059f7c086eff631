#pragma once

// Helpers shared by the report tests: the scripted answerer, page sizing and row counting.

#include <regex>
#include <string>
#include <vector>

#include "support/answers.h"

namespace qv::test {

using Lines = std::vector<std::string>;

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
