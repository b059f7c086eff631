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

}  // namespace qv
