// Every calc, report and trend stats output of a few hundred generated cases, compared with
// the outputs recorded in tests/data/cli_outputs.txt: figures, grid texts and reports must not
// move when the code around them does.
// Changed on purpose:
// - the nine cases of growth with --years 0 or 51 and capital with --years 101 (calc, --json,
//   report) now exit 2 with nothing on the output, because the command line refuses a term
//   outside 1 to the calculator's limit instead of calculating 1 year for 0 or printing the
//   window's limit message;
// - the report cases whose figures were wider than their columns were taken again once
//   reports stopped cutting them: only those figures changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"

namespace qv {
namespace {

struct RecordedCase {
    std::vector<std::string> args;
    int exit = 0;
    std::string out;
};

std::string Expand(std::string arg) {
    const std::string tests = QUORVANE_TEST_DATA;
    for (auto [key, value] : {std::pair<std::string, std::string>{"@TESTDATA@", tests},
                              std::pair<std::string, std::string>{"@DATA@", tests + "/../../data"}}) {
        if (auto at = arg.find(key); at != std::string::npos) arg.replace(at, key.size(), value);
    }
    return arg;
}

std::vector<RecordedCase> ReadCases() {
    std::ifstream in(std::string(QUORVANE_TEST_DATA) + "/cli_outputs.txt", std::ios::binary);
    std::vector<RecordedCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#### ARGS\t", 0) == 0) {
            cases.emplace_back();
            std::istringstream fields(line.substr(10));
            for (std::string a; std::getline(fields, a, '\t');) cases.back().args.push_back(Expand(a));
        } else if (line.rfind("#### EXIT ", 0) == 0) {
            cases.back().exit = std::stoi(line.substr(10));
        } else if (!cases.empty()) {
            cases.back().out += line + "\n";
        }
    }
    return cases;
}

TEST(CliOutputs, EveryRecordedCaseGivesTheSameOutput) {
    // The default currency symbol comes from the user's settings: there are none here.
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    setenv("HOME", "/nonexistent", 1);
    const std::vector<RecordedCase> cases = ReadCases();
    ASSERT_GT(cases.size(), 700u);
    for (const RecordedCase& c : cases) {
        std::vector<std::string> args{"quorvane"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::ostringstream out, err;
        const int status = RunCli(static_cast<int>(args.size()), argv.data(), out, err);
        std::string command;
        for (const std::string& a : c.args) command += a + " ";
        EXPECT_EQ(status, c.exit) << command << err.str();
        EXPECT_EQ(out.str(), c.out) << command;
    }
}

}  // namespace
}  // namespace qv
