// risk growth|income on the command line: the JSON keys, the text, the CSV, the sources, the
// solve at a success rate, and the refusals (exit 2, the option named, nothing on stdout).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/safe_file.h"
#include "support/cli_run.h"

namespace {

using qv::CliRun;

// No settings of the user's change the currency symbol.
[[maybe_unused]] const bool kNoSettings = ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1) == 0;

// Runs one whole command line through qv::CliLine; every test here reads only the returned
// CliRun's status, out and err.
CliRun Cli(const std::string& line) {
    return qv::CliLine(line);
}

// QUORVANE_TEST_DATA is a preprocessor macro, so the data directory is fixed when the test is
// built; kSample climbs two directories above it to data/Sample.qrx.
const std::string kData = QUORVANE_TEST_DATA;
const std::string kSemicolon = kData + "/risk/returns_semicolon.csv";
const std::string kSample = kData + "/../../data/Sample.qrx";

// With --stdev 0 every path is the deterministic plan, so all five percentiles, the deterministic
// row and the success count (2 of 2) must agree; the nominal row fits a contribution added before
// each year's growth: (1000 + 100) * 1.1 = 1210, then (1210 + 105) * 1.1 = 1446.5.
TEST(CliRisk, WithoutSpreadEveryPercentileIsThePlannersTable) {
    // The planner's worked example: 1,173.70, 1,364.3729 and 1,573.4226 in today's money; the
    // nominal value is the plan without inflation: 1,210, 1,446.50 and 1,712.425.
    const CliRun r =
        Cli("risk growth --lump 1000 --annual 100 --years 3 --inflation 3 --increase 5 --mean 10 --stdev 0 "
            "--paths 2 "
            "--json --raw");
    // A zero status alone would not catch warnings, so the empty stderr is checked next.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // One JSON array serves every percentile and the deterministic key, because zero spread leaves
    // nothing to separate them; --raw gives four decimals with no thousands separators.
    const std::string years = "[\"1173.7000\",\"1364.3729\",\"1573.4226\"]";
    // The whole line is compared, so key order, the default seed of 1 and the default target (the
    // median final value in today's money) are all fixed by this one expectation.
    EXPECT_EQ(
        r.out,
        "{\"paths\":2,\"years\":3,\"seed\":1,\"method\":\"lognormal\",\"success\":{\"count\":2,\"rate\":1},"
        "\"target\":\"1573.4226\",\"percentiles\":{\"10\":" +
            years + ",\"25\":" + years + ",\"50\":" + years + ",\"75\":" + years + ",\"90\":" + years +
            "},\"runOut\":{\"1\":0,\"2\":0,\"3\":0},\"deterministic\":" + years +
            ",\"medianFinal\":\"1712.4250\",\"medianFinalToday\":\"1573.4226\",\"verdict\":\"The plan "
            "reaches 1,573.42 in today's money after 3 years in 2 of 2 paths (100.0 %); in the worst 10 % it "
            "ends at "
            "1,573.42 or less.\"}\n");
}

// Zero spread makes all ten paths identical, so a target is met by all of them or by none, and one
// cent either side of each figure shows which value each option compares against.
TEST(CliRisk, NominalIsThePlanWithoutInflationAndTodaysMoneyThePlanners) {
    // Lump 10,000, 5,000 a year rising 3 %, 7 %, 25 years, inflation 2 %: the planner shows
    // 365,792.01; with inflation 0 it shows 500,150.64.
    const std::string plan =
        "risk growth --lump 10000 --annual 5000 --years 25 --inflation 2 --increase 3 --mean 7 --stdev 0 "
        "--paths 10";
    // Without --target or --target-today the text still prints both median figures, nominal first.
    const CliRun text = Cli(plan);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\nMedian final value: nominal $500,150.64, in today's money $365,792.01\n\n"
                            "Values at the end of each year, in today's money:\nYear "),
              std::string::npos)
        << text.out;
    // Each case appends one option to the plan; the empty case checks that the default target is
    // the median in today's money, 365,792.01.
    const struct {
        std::string option;
        const char* verdict;
    } cases[] = {
        {"--target 500150.64", "The plan reaches a nominal 500,150.64 after 25 years in 10 of 10 paths"},
        {"--target 500150.65", "The plan reaches a nominal 500,150.65 after 25 years in 0 of 10 paths"},
        {"--target-today 365792.01",
         "The plan reaches 365,792.01 in today's money after 25 years in 10 of 10 paths"},
        {"--target-today 365792.02",
         "The plan reaches 365,792.02 in today's money after 25 years in 0 of 10 paths"},
        {"", "The plan reaches 365,792.01 in today's money after 25 years in 10 of 10 paths"},
    };
    // An empty option leaves a trailing space on the line, which the run must accept.
    for (const auto& c : cases) {
        const CliRun r = Cli(plan + " " + c.option);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\n" + std::string(c.verdict)), std::string::npos) << r.out;
    }
    // A nominal target above the plan's 500,150.64 forces a larger annual amount; with zero
    // spread, --success 100 is met exactly when the plan itself reaches the target.
    const CliRun solve = Cli(plan + " --target 600000 --solve annual --success 100");
    EXPECT_EQ(solve.status, 0) << solve.err;
    EXPECT_NE(
        solve.out.find(" a year to reach a nominal $600,000.00 in 25 years in at least 100 % of the paths."),
        std::string::npos)
        << solve.out;
}

// The capital is chosen so that year 1 at 0 % leaves 125,250.224 - 12 * 5,500 = 59,250.224, short
// of a full year's payments, while the second year's growth covers them.
TEST(CliRisk, AFixedIncomePaysEveryMonthItsGrowthAllows) {
    // Year 1 at 0 % leaves 59,250.22, less than twelve payments of 5,500; year 2's 30 % pays them.
    const CliRun r = Cli("risk income --capital 125250.224 --monthly 5500 --years 2 --history " + kData +
                         "/risk/returns_two_years.csv");
    // A two-year file for a two-year plan yields a single history window, hence "1 of 1 paths".
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nThe money lasts 2 years in 1 of 1 paths (100.0 %);"), std::string::npos) << r.out;
    // With one path the five percentile columns of year 2 are equal and its run-out count is 0.
    EXPECT_NE(r.out.find("\n   2   2,377.54   2,377.54   2,377.54   2,377.54   2,377.54        0\n"),
              std::string::npos)
        << r.out;
}

// Five years of returns (2001-2005) under a 3-year plan give 5 - 3 + 1 = 3 windows, and without
// --bootstrap each window is one path.
TEST(CliRisk, AHistoryFilesCyclesAsTextJsonAndCsv) {
    const std::string args = "risk growth --lump 1000 --annual 0 --years 3 --history " + kSemicolon;
    const CliRun text = Cli(args);
    EXPECT_EQ(text.status, 0) << text.err;
    // With three paths the 10 % and 25 % columns coincide, as do the 75 % and 90 %, and only 2 of
    // the 3 paths reach the target.
    EXPECT_EQ(
        text.out,
        "Growth plan over history returns 2001-2005 (3 cycles, mean 5.00 %), every window; 3 paths\n"
        "The plan reaches 1,157.63 after 3 years in 2 of 3 paths (66.7 %); in the worst 10 % it ends at "
        "1,080.00 or less.\n"
        "Median final value: $1,188.00\n"
        "\n"
        "Year      10 %      25 %    Median      75 %      90 %  Run out\n"
        "   1    900.00    900.00  1,100.00  1,200.00  1,200.00        0\n"
        "   2    990.00    990.00  1,080.00  1,200.00  1,200.00        0\n"
        "   3  1,080.00  1,080.00  1,188.00  1,260.00  1,260.00        0\n");

    // History windows report "cycles" in JSON and, unlike the lognormal run, carry no
    // "deterministic" row.
    const CliRun json = Cli(args + " --json");
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"method\":\"history windows\",\"cycles\":3,\"success\":{\"count\":2,"),
              std::string::npos)
        << json.out;
    // Absence is tested by npos: the key must not appear anywhere in the output.
    EXPECT_EQ(json.out.find("deterministic"), std::string::npos);

    // CSV rows end in CRLF, and --raw keeps the four-decimal unformatted figures.
    const CliRun csv = Cli(args + " --csv --raw");
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out,
              "year,10th percentile,25th percentile,median,75th percentile,90th percentile,run out\r\n"
              "1,900.0000,900.0000,1100.0000,1200.0000,1200.0000,0\r\n"
              "2,990.0000,990.0000,1080.0000,1200.0000,1200.0000,0\r\n"
              "3,1080.0000,1080.0000,1188.0000,1260.0000,1260.0000,0\r\n");
}

// Each case picks a return source (trend file, history file or mean with spread) and a way of
// drawing from it, and lists substrings that the output must contain.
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
    // The failing arguments and stderr go into the message so a broken case can be told apart from
    // the others.
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        for (const std::string& m : c.mentions)
            EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n" << r.out;
    }
}

// The same seed must give byte-identical output whatever the thread count, including the two
// solves, which run many simulations.
TEST(CliRisk, TheSameSeedGivesTheSameOutputOnOneAndTwoThreads) {
    // Declaring the loop variable as std::string copies each literal, so the " --threads N" suffix
    // can be appended with +.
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
        // Two empty outputs would compare equal, so non-empty output is required as well.
        EXPECT_FALSE(one.out.empty());
    }
}

// The solve answers the monthly amount that lasts 30 years in at least 90 % of 2000 paths, in JSON
// and as a sentence.
TEST(CliRisk, TheSolveGivesTheAmountAndItsRun) {
    const std::string args =
        "risk income --capital 1000000 --years 30 --monthly 5000 --mean 5 --stdev 12 --paths 2000 --solve "
        "monthly "
        "--success 90";
    const CliRun json = Cli(args + " --json");
    EXPECT_EQ(json.status, 0) << json.err;
    // rfind with position 0 is a prefix test: it returns 0 only if the output starts with the
    // string.
    EXPECT_EQ(json.out.rfind("{\"for\":\"monthly\",\"value\":\"", 0), 0u) << json.out;
    EXPECT_NE(json.out.find(",\"successTarget\":90,\"achieved\":"), std::string::npos);
    EXPECT_NE(json.out.find(",\"success\":{\"count\":"), std::string::npos);

    const CliRun text = Cli(args);
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out.rfind("Take $", 0), 0u) << text.out;
    EXPECT_NE(text.out.find(" a month to last 30 years in at least 90 % of the paths.\n"), std::string::npos);

    // The search starts from the lowest amount whatever --monthly says, so it needs none.
    std::string bare = args;
    // "--monthly 5000 " is exactly 15 characters, so this removes the option and its value and
    // leaves the rest of the line as it was.
    bare.erase(bare.find("--monthly 5000 "), 15);
    // The JSON must match the run that had --monthly; the error of a plain run is printed to show
    // why if it does not.
    EXPECT_EQ(Cli(bare + " --json").out, json.out) << Cli(bare).err;

    // A mean of -50 % with no spread shrinks the capital each year, so no amount passes the
    // search's lower bound; that is exit 1, a result, not exit 2, a refusal.
    const CliRun none =
        Cli("risk income --capital 1000 --years 50 --monthly 1 --mean -50 --stdev 0 --paths 10 --solve "
            "monthly --success "
            "100");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "quorvane: Not even 0.01 a month lasts 50 years in 100 % of the paths.\n");
}

// Every bad option exits 2 with nothing on stdout and the option, or the missing source, named on
// stderr; only the income case that cannot withdraw exits 1, since its options are valid and the
// calculation fails.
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
        {growth + sim + "--target 1 --target-today 1", "--target-today", 2},
        {growth + sim + "--target -1", "--target", 2},
        {growth + sim + "--target-today -1", "--target-today", 2},
        {growth + sim + "--target lots", "--target", 2},
        {growth + sim + "--target-today lots", "--target-today", 2},
    };
    // Status, an empty stdout and the mention are checked for each case, and the arguments are
    // attached to every failure message.
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.code) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << c.args << "\n" << r.err;
    }
}

// The history path is rejected by its kind before any read: a directory, a FIFO with no writer and
// an endless device; control bytes in a file's text come back escaped in the message.
TEST(CliRisk, AHistoryFileIsCheckedBeforeItIsReadAndItsTextEscaped) {
    namespace fs = std::filesystem;
    // The process id makes the directory unique, so concurrent runs of the test do not share the
    // FIFO.
    const fs::path dir = fs::path(::testing::TempDir()) / ("qv-risk-history-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe.csv").string();
    // mkfifo creates a named pipe that nothing ever writes to.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string escaped = (dir / "escaped.csv").string();
    std::ofstream(escaped) << "1990,7\n1991,\x1b]0;pwned\x07\n";
    const std::string income = "risk income --capital 100000 --monthly 500 --years 2 --history ";
    const struct {
        std::string path, says;
    } cases[] = {
        {dir.string(), dir.string() + ": is a directory, not a file of yearly returns"},
        // A pipe with no writer and an endless device: refused at once.
        {fifo, fifo + ": is a pipe (FIFO), not a file of yearly returns"},
        {"/dev/zero", "/dev/zero: is a device, not a file of yearly returns"},
        {escaped, escaped + ": line 2: the return \"\\x1B]0;pwned\\x07\" is no number"},
    };
    for (const auto& c : cases) {
        // The path is appended as its own argument word rather than joined into the command line.
        std::vector<std::string> words = qv::Words(income);
        words.push_back(c.path);
        const CliRun run = qv::Cli(words);
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_EQ(run.out, "");
        // Each refusal has one fixed form: program name, option, path, reason, then the "(try
        // --help)" hint.
        EXPECT_EQ(run.err, "quorvane: --history: " + c.says + " (try --help)\n");
    }
    // remove_all is not reached if the mkfifo assertion fails, so the directory then stays behind.
    fs::remove_all(dir);
}

// Returns of 0.05 and -0.02 are refused as likely fractions; --fractions must make them act like
// percents of 5 and -2, and "-" must read the same data from standard input.
TEST(CliRisk, HistoryFractionsAreRefusedUnlessSaidSoAndStandardInputIsRead) {
    const std::string file = ::testing::TempDir() + "risk_fractions.csv";
    // The file starts with a "year,return" header, which the reader has to skip.
    std::ofstream(file) << "year,return\n2001,0.05\n2002,-0.02\n";
    const std::string run = "risk income --capital 100000 --monthly 500 --years 2 --csv --history ";
    const CliRun refused = Cli(run + file);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "quorvane: --history: " + file +
                               ": the returns look like fractions (0.05 = 5 %); write percents, or pass "
                               "--fractions (try --help)\n");
    // The fraction file with --fractions must print exactly what the percent file prints.
    const CliRun fractions = Cli(run + file + " --fractions");
    EXPECT_EQ(fractions.status, 0) << fractions.err;
    const std::string percents = ::testing::TempDir() + "risk_percents.csv";
    std::ofstream(percents) << "year,return\n2001,5\n2002,-2\n";
    const CliRun same = Cli(run + percents);
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(fractions.out, same.out);
    // --fractions is refused without --history; only the message is checked.
    EXPECT_NE(Cli("risk income --capital 1000 --monthly 5 --years 2 --mean 7 --stdev 1 --fractions")
                  .err.find("--fractions goes with --history"),
              std::string::npos);

    // "-" reads standard input.
    int fds[2];
    // The data is written and the write end closed before the run, so the reader sees end of input
    // after the two lines; the text is small enough that write returns without a reader.
    ASSERT_EQ(::pipe(fds), 0);
    const std::string text = "2001,5\n2002,-2\n";
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    // Standard input is replaced for the run only and restored with -1 before the read end is
    // closed.
    qv::SetStandardInputForTests(fds[0]);
    const CliRun piped = Cli(run + "-");
    qv::SetStandardInputForTests(-1);
    ::close(fds[0]);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, same.out);
}

// Path counts whose results do not fit in memory are refused under --paths with a count that fits,
// instead of failing with a leaked bad_alloc, for growth, income and a solve.
TEST(CliRisk, ARunTooLargeForMemoryNamesThePathsThatFit) {
    for (const std::string line :
         {"risk growth --lump 1000 --annual 100 --years 50 --mean 7 --stdev 15 --paths 10000000",
          "risk income --capital 1000000 --percent 4 --years 50 --mean 7 --stdev 15 --paths 10000000",
          "risk growth --lump 1000 --annual 100 --years 50 --mean 7 --stdev 15 --paths 5000000 --solve "
          "annual "
          "--success 80"}) {
        const CliRun r = Cli(line);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.out, "");
        // The message must begin with the --paths prefix, in the same form as the other refusals.
        EXPECT_EQ(r.err.rfind("quorvane: --paths: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("paths fit"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
    }
}

// The family help lists both plans, each plan's help lists every simulation option, and the
// top-level help names the risk family.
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
