// risk growth|income on the command line: the JSON keys, the text, the CSV, the sources, the
// solve at a success rate, and the refusals (exit 2, the option named, nothing on stdout).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace {

using qv::CliRun;

// No settings of the user's change the currency symbol.
[[maybe_unused]] const bool kNoSettings = ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1) == 0;

CliRun Cli(const std::string& line) {
    return qv::CliLine(line);
}

const std::string kData = QUORVANE_TEST_DATA;
const std::string kSemicolon = kData + "/risk/returns_semicolon.csv";
const std::string kSample = kData + "/../../data/Sample.qrx";

TEST(CliRisk, WithoutSpreadEveryPercentileIsThePlannersTable) {
    // The planner's worked example: 1,173.70, 1,364.3729 and 1,573.4226; undone, its inflation
    // steps of 3 % leave 1,573.4226 / 0.97^3 = 1,723.9719 in nominal terms.
    const CliRun r =
        Cli("risk growth --lump 1000 --annual 100 --years 3 --inflation 3 --increase 5 --mean 10 --stdev 0 "
            "--paths 2 "
            "--json --raw");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string years = "[\"1173.7000\",\"1364.3729\",\"1573.4226\"]";
    EXPECT_EQ(
        r.out,
        "{\"paths\":2,\"years\":3,\"seed\":1,\"method\":\"lognormal\",\"success\":{\"count\":2,\"rate\":1},"
        "\"target\":\"1573.4226\",\"percentiles\":{\"10\":" +
            years + ",\"25\":" + years + ",\"50\":" + years + ",\"75\":" + years + ",\"90\":" + years +
            "},\"runOut\":{\"1\":0,\"2\":0,\"3\":0},\"deterministic\":" + years +
            ",\"medianFinal\":\"1723.9719\",\"medianFinalToday\":\"1573.4226\",\"verdict\":\"The plan "
            "reaches 1,573.42 after 3 years in 2 of 2 paths (100.0 %); in the worst 10 % it ends at "
            "1,573.42 or less.\"}\n");
}

TEST(CliRisk, AHistoryFilesCyclesAsTextJsonAndCsv) {
    const std::string args = "risk growth --lump 1000 --annual 0 --years 3 --history " + kSemicolon;
    const CliRun text = Cli(args);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(
        text.out,
        "Growth plan over history returns 2001-2005 (3 cycles, mean 5.00 %), every window; 3 paths\n"
        "The plan reaches 1,157.63 after 3 years in 2 of 3 paths (66.6 %); in the worst 10 % it ends at "
        "1,080.00 or less.\n"
        "Median final value: $1,188.00\n"
        "\n"
        "Year      10 %      25 %    Median      75 %      90 %  Run out\n"
        "   1    900.00    900.00  1,100.00  1,200.00  1,200.00        0\n"
        "   2    990.00    990.00  1,080.00  1,200.00  1,200.00        0\n"
        "   3  1,080.00  1,080.00  1,188.00  1,260.00  1,260.00        0\n");

    const CliRun json = Cli(args + " --json");
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"method\":\"history windows\",\"cycles\":3,\"success\":{\"count\":2,"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.find("deterministic"), std::string::npos);

    const CliRun csv = Cli(args + " --csv --raw");
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out,
              "year,10th percentile,25th percentile,median,75th percentile,90th percentile,run out\r\n"
              "1,900.0000,900.0000,1100.0000,1200.0000,1200.0000,0\r\n"
              "2,990.0000,990.0000,1080.0000,1200.0000,1200.0000,0\r\n"
              "3,1080.0000,1080.0000,1188.0000,1260.0000,1260.0000,0\r\n");
}

TEST(CliRisk, SourcesAndChoices) {
    const struct {
        std::string args;
        std::vector<std::string> mentions;
    } cases[] = {
        {"risk growth --lump 1000 --annual 0 --years 2 --trend " + kSample + " --json",
         {"\"method\":\"trend windows\"", "\"cycles\":1", "\"paths\":1,"}},
        {"risk income --capital 500000 --years 30 --percent 4 --trend " + kSample +
             " --bootstrap --paths 500 --json",
         {"\"method\":\"trend bootstrap\"", "\"withdrawals\":{\"10\":[", "\"paths\":500,"}},
        {"risk income --capital 500000 --years 3 --monthly 3000 --history " + kSemicolon +
             " --bootstrap --block 2 --paired-inflation --paths 100 --seed 9 --json",
         {"\"method\":\"history bootstrap\"", "\"seed\":9,", "\"medianFinalToday\":"}},
        {"risk income --capital 1000000 --years 30 --monthly 6000 --mean 5 --stdev 15 --tails 5 --paths 1000",
         {"student-t returns, mean 5.00 %, deviation 15.00 %, 5 degrees of freedom; 1,000 paths, seed 1",
          "The money lasts 30 years in ", "Year", "At the mean"}},
        {"risk income --capital 100000 --years 10 --percent 5 --mean 4 --stdev 10 --paths 100",
         {"The withdrawals last 10 years in every path; in year 10 they are ", "Yearly withdrawals"}},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        for (const std::string& m : c.mentions)
            EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n" << r.out;
    }
}

TEST(CliRisk, TheSameSeedGivesTheSameOutputOnOneAndTwoThreads) {
    for (const std::string args : {"risk income --capital 1000000 --years 30 --monthly 5000 --mean 5 --stdev "
                                   "12 --paths 3000 --seed 77 --json",
                                   "risk growth --lump 0 --annual 10000 --years 25 --target 500000 --mean 6 "
                                   "--stdev 18 --paths 2000 --solve "
                                   "annual --success 80 --json",
                                   "risk income --capital 1000000 --years 30 --monthly 5000 --mean 5 --stdev "
                                   "12 --paths 2000 --solve monthly "
                                   "--success 90 --json"}) {
        const CliRun one = Cli(args + " --threads 1");
        const CliRun two = Cli(args + " --threads 2");
        EXPECT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(one.out, two.out) << args;
        EXPECT_FALSE(one.out.empty());
    }
}

TEST(CliRisk, TheSolveGivesTheAmountAndItsRun) {
    const std::string args =
        "risk income --capital 1000000 --years 30 --monthly 5000 --mean 5 --stdev 12 --paths 2000 --solve "
        "monthly "
        "--success 90";
    const CliRun json = Cli(args + " --json");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"for\":\"monthly\",\"value\":\"", 0), 0u) << json.out;
    EXPECT_NE(json.out.find(",\"successTarget\":90,\"achieved\":"), std::string::npos);
    EXPECT_NE(json.out.find(",\"success\":{\"count\":"), std::string::npos);

    const CliRun text = Cli(args);
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out.rfind("Take $", 0), 0u) << text.out;
    EXPECT_NE(text.out.find(" a month to last 30 years in at least 90 % of the paths.\n"), std::string::npos);

    const CliRun none =
        Cli("risk income --capital 1000 --years 50 --monthly 1 --mean -50 --stdev 0 --paths 10 --solve "
            "monthly --success "
            "100");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "quorvane: Not even 0.01 a month lasts 50 years in 100 % of the paths.\n");
}

TEST(CliRisk, RefusalsNameTheOptionAndPrintNothing) {
    const std::string growth = "risk growth --lump 1000 --annual 100 --years 10 ";
    const std::string sim = "--mean 7 --stdev 15 ";
    const struct {
        std::string args;
        const char* mention;
        int code;
    } cases[] = {
        {growth + sim + "--paths 0", "--paths", 2},
        {growth + sim + "--paths 10000001", "--paths", 2},
        {growth + sim + "--paths many", "--paths", 2},
        {growth + "--mean 7 --stdev -1", "--stdev", 2},
        {growth + "--mean seven --stdev 15", "--mean", 2},
        {growth + "--mean 7", "--stdev", 2},
        {growth + sim + "--tails 2", "--tails", 2},
        {growth + sim + "--seed -1", "--seed", 2},
        {growth + sim + "--threads 0", "--threads", 2},
        {growth + sim + "--bootstrap", "--bootstrap", 2},
        {growth, "source", 2},
        {growth + sim + "--history " + kSemicolon, "one source", 2},
        {growth + "--history " + kData + "/risk/no_such_file.csv", "--history", 2},
        {growth + "--history " + kSemicolon, "--history", 2},  // 5 years for a plan of 10
        {growth + "--history " + kSemicolon + " --block 2", "--block", 2},
        {growth + "--history " + kSemicolon + " --paths 100", "--paths", 2},
        {growth + "--trend " + kSample + " --paired-inflation", "--paired-inflation", 2},
        {growth + sim + "--solve monthly --success 90", "--solve", 2},
        {growth + sim + "--solve annual", "--success", 2},
        {growth + sim + "--solve annual --success 0", "--success", 2},
        {growth + sim + "--success 90", "--success", 2},
        {growth + sim + "--json --csv", "--csv", 2},
        {"risk income --capital 1000 --years 10 " + sim, "--monthly", 2},
        {"risk income --capital 1000 --years 10 --monthly 10 --percent 4 " + sim, "--percent", 2},
        {"risk income --capital 1000 --years 51 --monthly 10 " + sim, "--years", 2},
        {"risk income --capital 1000 --years 10 --monthly 100 " + sim, "Cannot withdraw Annually", 1},
        {"risk savings --years 10", "savings", 2},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.code) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST(CliRisk, Help) {
    const CliRun family = Cli("risk --help");
    EXPECT_EQ(family.status, 0);
    EXPECT_NE(family.out.find("quorvane risk growth --lump L"), std::string::npos);
    EXPECT_NE(family.out.find("quorvane risk income --capital K"), std::string::npos);
    for (const char* plan : {"growth", "income"}) {
        const CliRun r = Cli(std::string("risk ") + plan + " --help");
        EXPECT_EQ(r.status, 0);
        for (const char* m :
             {"--mean R", "--stdev S", "--tails DF", "--history FILE.csv", "--trend FILE.qrx", "--bootstrap",
              "--block B", "--paths N", "--seed S", "--threads N", "--solve", "--success P"})
            EXPECT_NE(r.out.find(m), std::string::npos) << plan << " " << m;
    }
    EXPECT_NE(Cli("--help").out.find("risk growth|income"), std::string::npos);
}

}  // namespace
