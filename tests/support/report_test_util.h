#pragma once

// Helpers shared by the report tests: the scripted answerer, page sizing and row counting.

#include <gtest/gtest.h>

#include <algorithm>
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

// The columns (from 1) where `figures` end in the first line of `page` that holds them all, in
// order, each whole between blanks (so no figure lost a digit or ran into its neighbour); empty
// when no line does. Only for one-byte characters.
inline std::vector<int> FigureEnds(const Lines& page, const std::vector<std::string>& figures) {
    for (const std::string& line : page) {
        std::vector<int> ends;
        size_t at = 0;
        for (size_t f = 0; f < figures.size(); ++f) {
            while (at < line.size()) {
                const size_t start = line.find_first_not_of(' ', at);
                if (start == std::string::npos) {
                    at = line.size();
                    break;
                }
                const size_t end = std::min(line.find(' ', start), line.size());
                at = end;
                if (line.compare(start, end - start, figures[f]) == 0) {
                    ends.push_back(static_cast<int>(end));
                    break;
                }
            }
        }
        if (ends.size() == figures.size()) return ends;
    }
    return {};
}

// The same for the words of the first line of `page` that starts with `start` (a heading).
inline std::vector<int> WordEnds(const Lines& page, const std::string& start,
                                 const std::vector<std::string>& words) {
    for (const std::string& line : page)
        if (line.rfind(start, 0) == 0) return FigureEnds({line}, words);
    return {};
}

// How far each heading word ends right of its figure: the same for wide figures as for narrow
// ones when the headings stay over their columns.
inline std::vector<int> Offsets(const std::vector<int>& words, const std::vector<int>& figures) {
    std::vector<int> out;
    for (size_t i = 0; i < words.size() && i < figures.size(); ++i) out.push_back(words[i] - figures[i]);
    return out;
}

// A table row with wide figures against the same row with its usual ones: each wide figure whole
// and apart from its neighbours, and each heading word as far right of its figure as before.
inline void ExpectWideRow(const Lines& wide, const Lines& usual, const std::string& headingStart,
                          const std::vector<std::string>& words, const std::vector<std::string>& wideRow,
                          const std::vector<std::string>& usualRow) {
    const std::vector<int> ends = FigureEnds(wide, wideRow);
    ASSERT_EQ(ends.size(), wideRow.size()) << "a figure lost digits or ran into its neighbour";
    const std::vector<int> usualEnds = FigureEnds(usual, usualRow);
    ASSERT_EQ(usualEnds.size(), usualRow.size());
    const std::vector<int> headings = WordEnds(wide, headingStart, words);
    ASSERT_EQ(headings.size(), words.size());
    EXPECT_EQ(Offsets(headings, ends), Offsets(WordEnds(usual, headingStart, words), usualEnds));
}

inline Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace qv::test
