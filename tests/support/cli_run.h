// The command line run in-process on a list of words (after "quorvane").
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"

namespace qv {

struct CliRun {
    int status;
    std::string out, err;
};

inline CliRun Cli(std::vector<std::string> args) {
    args.insert(args.begin(), "quorvane");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    const int status = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

// A line's words split at blanks (the tests' values hold none).
inline std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

inline CliRun CliLine(const std::string& line) {
    return Cli(Words(line));
}

}  // namespace qv
