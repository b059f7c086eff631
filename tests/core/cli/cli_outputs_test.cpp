// Every calc, report and trend stats output of a few hundred generated cases, compared with
// the outputs recorded in tests/data/cli_outputs.txt: figures, grid texts and reports must not
// move when the code around them does. One test per verb and calculator. An output changed on
// purpose is recorded again with scripts/regen-cli-outputs.
// Changed on purpose:
// - the nine cases of growth with --years 0 or 51 and capital with --years 101 (calc, --json,
//   report) now exit 2 with nothing on the output, because the command line refuses a term
//   outside 1 to the calculator's limit instead of calculating 1 year for 0 or printing the
//   window's limit message;
// - the report cases whose figures were wider than their columns were taken again once
//   reports stopped cutting them: only those figures changed.
// - the 265 calc --json cases print "rows", "totals" (and the deposit's "yearAmount") as the grid
//   shows them: money as text in cents, the compound finder's rates as text with the grid's
//   decimals, its term a whole number, the totals' count the number of year rows (the capital's was
//   one more); 259 outputs changed, the 6 refusals did not. Each is followed by the same case with
//   --raw, recorded with the output the case had before, unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"

namespace qv {
namespace {

struct RecordedCase {
    int line = 0;  // of its "#### ARGS" line in the file
    std::vector<std::string> args;
    int exit = 0;
    std::string out;
};

// The cases of one verb and calculator ("calc growth", "trend stats"), in the file's order.
struct CaseGroup {
    std::string name;  // "calc_growth"
    std::vector<RecordedCase> cases;
};

void PrintTo(const CaseGroup& g, std::ostream* os) {
    *os << g.name << " (" << g.cases.size() << " cases)";
}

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
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("#### ARGS\t", 0) == 0) {
            cases.emplace_back();
            cases.back().line = number;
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

std::vector<CaseGroup> ReadGroups() {
    std::vector<CaseGroup> groups;
    for (RecordedCase& c : ReadCases()) {
        std::string name = c.args.size() < 2 ? "other" : c.args[0] + "_" + c.args[1];
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        auto g =
            std::find_if(groups.begin(), groups.end(), [&](const CaseGroup& x) { return x.name == name; });
        if (g == groups.end()) g = groups.insert(groups.end(), CaseGroup{name, {}});
        g->cases.push_back(std::move(c));
    }
    return groups;
}

class CliOutputs : public ::testing::TestWithParam<CaseGroup> {
protected:
    // The default currency symbol comes from the user's settings: there are none here.
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        setenv("HOME", "/nonexistent", 1);
    }
};

TEST(CliOutputsFile, HoldsTheRecordedCases) {
    ASSERT_GT(ReadCases().size(), 700u);
}

// A failure names the case: its line in cli_outputs.txt and its arguments.
TEST_P(CliOutputs, EveryRecordedCaseGivesTheSameOutput) {
    for (const RecordedCase& c : GetParam().cases) {
        std::vector<std::string> args{"quorvane"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::ostringstream out, err;
        const int status = RunCli(static_cast<int>(args.size()), argv.data(), out, err);
        std::string command = "cli_outputs.txt:" + std::to_string(c.line) + ":";
        for (const std::string& a : c.args) command += " " + a;
        EXPECT_EQ(status, c.exit) << command << "\n" << err.str();
        EXPECT_EQ(out.str(), c.out) << command;
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, CliOutputs, ::testing::ValuesIn(ReadGroups()),
                         [](const ::testing::TestParamInfo<CaseGroup>& info) { return info.param.name; });

}  // namespace
}  // namespace qv
