/*
 * Tests of the command-line front end. Each test runs a one-line invocation through qv::CliLine,
 * or once through qv::RunCli with a hand-built argv and string streams, and checks the exit
 * status, standard output and standard error. Status 0 means a result, 1 means the calculation or
 * file was refused, and 2 means the invocation itself was malformed. Before any test runs, a
 * global environment points XDG_CONFIG_HOME at a fresh per-process folder, so the settings the
 * program reads come only from files the tests write there. CliSymbol writes and removes
 * Personal.qrp there, and CliTrend writes trend files into a folder of its own.
 */
#include "core/cli/cli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace {

namespace fs = std::filesystem;

// A settings folder of our own, so that the user's Personal.qrp never changes a result.
class ConfigHome : public ::testing::Environment {
public:
    // Registered as a global environment, so this runs once before the first test; passing 1 to
    // setenv replaces any XDG_CONFIG_HOME already set in the shell.
    void SetUp() override {
        // The process id in the name keeps two test binaries running at once from sharing or
        // deleting each other's folder.
        dir_ = fs::temp_directory_path() / ("quorvane-cli-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    // Runs once after the last test and removes the folder with everything in it, including any
    // settings a fixture failed to clean up.
    void TearDown() override { fs::remove_all(dir_); }
    // Reads the variable instead of dir_, so fixtures can reach the folder without an instance; it
    // is meaningful only once SetUp has set the variable.
    static fs::path Dir() { return fs::path(std::getenv("XDG_CONFIG_HOME")); }

private:
    fs::path dir_;
};
// googletest takes ownership of the environment; the pointer is kept only so the registration
// happens during static initialisation, before main runs the tests.
const auto* const kConfigHome = ::testing::AddGlobalTestEnvironment(new ConfigHome);

using qv::CliRun;

// Shorthand used by every test here; only ValuesAreCommittedAsTheEntryFieldsCommitThem also calls
// qv::RunCli directly.
CliRun Cli(const std::string& line) {
    return qv::CliLine(line);
}

// The expected figures work out as follows. In year 1, 1000 + 100 = 1100 is invested, 10% of it is
// 110, and 1100 + 110 less 3% inflation gives 1173.70. From year 2 the annual 100 rises 5% a year,
// to 105 and then 110.25.
const char* const kGrowthExample =
    "calc growth --lump 1000 --annual 100 --rate 10 --years 3 --inflation 3 --increase 5";
// In year 1 the 5% contribution plus the 4% company share of the 50000 salary is 4500, and 10%
// return on 10000 + 4500 is 1450, giving 15950. The salary then rises 4% a year, to 52000 in year
// 2.
const char* const kPlanPresets =
    "calc 401k --balance 10000 --salary 50000 --contribution 5 --company 4 --raise 4 --return 10 --years 25";

// With --raw the JSON carries the raw rows (money as strings with four decimals) and totals next
// to the formatted grid. The totals' interest 258.1726 is the final value less all investments:
// 1573.4226 - 1315.2500.
TEST(CliCalc, GrowthWorkedExampleAsJson) {
    const CliRun r = Cli(std::string(kGrowthExample) + " --json --raw");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        r.out,
        "{\"rows\":[[1,\"1100.0000\",\"110.0000\",\"1173.7000\"],[2,\"105.0000\",\"127.8700\",\"1364.3729\"],"
        "[3,\"110.2500\",\"147.4623\",\"1573.4226\"]],\"totals\":[3,\"1315.2500\",\"258.1726\",\"1573.4226\"]"
        ","
        "\"grid\":[[\"1\",\"1,100.00\",\"110.00\",\"1,173.70\"],[\"2\",\"105.00\",\"127.87\",\"1,364.37\"],"
        "[\"3\",\"110.25\",\"147.46\",\"1,573.42\"],[\"\",\"\",\"\",\"\"],"
        "[\"Total:\",\"$1,315.25\",\"$258.17\",\"$1,573.42\"]],\"message\":null}\n");
}

// Without --json the same grid is printed as aligned text, with a blank line before the Total row.
// The symbol is $ because the settings folder starts empty.
TEST(CliCalc, GrowthWorkedExampleAsAlignedColumns) {
    const CliRun r = Cli(kGrowthExample);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Year Number  Annual Investment  Interest/Growth Compounded  Current Value\n"
              "1                     1,100.00                      110.00       1,173.70\n"
              "2                       105.00                      127.87       1,364.37\n"
              "3                       110.25                      147.46       1,573.42\n"
              "\n"
              "Total:               $1,315.25                     $258.17      $1,573.42\n");
}

// Each invocation's JSON holds every listed piece (rows, totals, grid lines).
struct JsonCase {
    // Label passed to SCOPED_TRACE so a failure names its case.
    const char* what;
    std::string args;
    // Each piece must appear verbatim somewhere in the output; neither their order nor the rest of
    // the output is checked.
    std::vector<std::string> pieces;
};

TEST(CliCalc, WorkedFiguresOfEveryCalculator) {
    // Some pieces can be traced by hand. With 5% inflation at 0% rate, 30000 × 0.95^25 ≈ 8321.69,
    // and -5% gives 30000 × 1.05^25 ≈ 101590.65. Compound 1000 → 2000 over 5 years is 2^(1/5) - 1
    // ≈ 14.870% a year and 100% in all, while 1000 → 500 gives 0.5^(1/5) - 1 ≈ -12.945%. In the
    // 50000 capital case, each year's 2852.06 plus 10% is 3137.27.
    const std::vector<JsonCase> cases = {
        {"growth without inflation or increase",
         "calc growth --lump 1000 --annual 100 --rate 10 --years 3",
         {"\"totals\":[3,\"1300.0000\",\"395.1000\",\"1695.1000\"]"}},
        {"growth with 5% inflation",
         "calc growth --lump 30000 --annual 0 --rate 0 --years 25 --inflation 5",
         {"\"$8,321.69\"]]"}},
        {"growth with -5% inflation",
         "calc growth --lump 30000 --annual 0 --rate 0 --years 25 --inflation -5",
         {"\"$101,590.65\"]]"}},
        {"capital defaults",
         "calc capital --capital 100000 --rate 20 --years 25",
         {"\"rows\":[[1,176.5607", "[\"1\",\"176.56\",\"35.31\",\"211.87\"]",
          "[\"3\",\"176.56\",\"128.54\",\"771.22\"]",
          "[\"25\",\"176.56\",\"16,666.67\",\"100,000.00\"],[\"\",\"\",\"\",\"\"],"
          "[\"Total:\",\"$4,414.02\",\"$95,585.98\",\"$100,000.00\"]]",
          "\"totals\":[26,"}},
        {"capital 50,000 at 10% for 10 years",
         "calc capital --capital 50000 --rate 10 --years 10",
         {"[\"1\",\"2,852.06\",\"285.21\",\"3,137.27\"]", "[\"10\",\"2,852.06\",\"4,545.45\",\"50,000.00\"]",
          "[\"Total:\",\"$28,520.63\",\"$21,479.37\",\"$50,000.00\"]"}},
        {"401(k) presets",
         kPlanPresets,
         {"\"rows\":[[1,\"50000.0000\",4500,\"1450.0000\",\"15950.0000\"],[2,\"52000.0000\",\"4680.0000\"",
          "\"grid\":[[\"\",\"\",\"\",\"\",\"10,000.00\"],[\"1\",\"50,000.00\",\"4,500.00\",\"1,450.00\",\"15,"
          "950.00\"]",
          "[\"3\",\"54,080.00\",\"4,867.20\",\"2,756.02\",\"30,316.22\"]",
          "[\"25\",\"128,165.21\",\"11,534.87\",\"71,116.26\",\"782,278.81\"],[\"\",\"\",\"\",\"\",\"\"],"
          "[\"Total:\",\"\",\"$197,406.58\",\"$584,872.23\",\"$782,278.81\"]]",
          "\"totals\":[25,\"197406.5836\",\"584872.2263\",\"782278.8099\"]"}},
        {"401(k) presets with 3% inflation",
         std::string(kPlanPresets) + " --inflation 3",
         {"\"15,471.50\"]", "[\"2\",\"52,000.00\",\"4,680.00\",\"2,015.15\",\"21,501.65\"]"}},
        {"401(k) without opening balance line",
         "calc 401k --balance 1 --salary 50000 --contribution 5 --company 4 --raise 4 --return 10 --years 2",
         {"\"grid\":[[\"1\",\"50,000.00\""}},
        {"income, percentage",
         "calc income --capital 100000 --rate 20 --percent 15 --years 25",
         {"[\"4\",\"23,152.50\",\"17,364.37\",\"121,550.62\"]",
          "[\"25\",\"64,501.97\",\"48,376.47\",\"338,635.34\"]",
          "[\"Total:\",\"$954,541.72\",\"$715,906.19\",\"$338,635.34\"]", "\"totals\":[25,\"954541.7204\""}},
        {"income, fixed amount",
         "calc income --capital 100000 --rate 10 --monthly 1000",
         {"[\"1\",\"9,491.53\",\"12,000.00\",\"97,491.53\"]",
          "[\"16\",\"1,473.01\",\"12,000.00\",\"9,558.44\"]", "[\"17\",\"417.21\",\"9,975.65\",\".00\"]",
          "[\"Total:\",\"$101,975.65\",\"$201,975.65\",\"$0.00\"]",
          "\"totals\":[17,\"101975.6484\",\"201975.6484\",0]"}},
        {"compound, first help example",
         "calc compound --cost 1000 --value 2000 --years 5 --name Fund",
         {"\"rows\":[[\"5.0000\",\"1000.0000\",\"2000.0000\",0.14869835", ",1]],\"totals\":null",
          "\"grid\":[[\"Fund\",\"5\",\"$1,000.00\",\"$2,000.00\",\"14.870%\",\"100.00%\"]]"}},
        {"compound, a loss",
         "calc compound --cost 1000 --value 500 --years 5",
         {"[[\"\",\"5\",\"$1,000.00\",\"$500.00\",\"-12.945%\",\"-50.00%\"]]"}},
    };
    // Every case gets --json --raw appended and must succeed with a null message; r.err is
    // streamed only to explain a failing status.
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = Cli(c.args + " --json --raw");
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& piece : c.pieces)
            EXPECT_NE(r.out.find(piece), std::string::npos) << piece << "\n" << r.out;
        EXPECT_NE(r.out.find("\"message\":null}"), std::string::npos);
    }
}

// The figures match simple periodic interest on each deposit for the periods it stays in. Monthly
// at 1% gives 1200 + 100 × 0.01 × (12+…+1) = 1278, quarterly at 3% gives 400 + 30 = 430, and
// half-yearly at 6% gives 200 + 18 = 218.
TEST(CliCalc, PeriodicDeposits) {
    const struct {
        const char* every;
        const char* shown;
        const char* raw;
    } cases[] = {{"month", "$1,278.00", "1278.0000"},
                 {"quarter", "$430.00", "430.0000"},
                 {"half-year", "$218.00", "218.0000"}};
    // Each schedule is run twice, first as plain text and then as raw JSON, checking both forms of
    // the same amount.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.every);
        const std::string args = std::string("calc deposit --deposit 100 --rate 12 --every ") + c.every;
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, std::string("Amount at end of Year: ") + c.shown + "\n");
        r = Cli(args + " --json --raw");
        // "result" is the shown text right-aligned in 13 characters. For example, "$1,278.00" has
        // 9 characters, so 4 blanks lead it.
        EXPECT_EQ(r.out, std::string("{\"yearAmount\":\"") + c.raw + "\",\"result\":\"" +
                             std::string(13 - std::string(c.shown).size(), ' ') + c.shown +
                             "\",\"message\":null}\n");
    }
    // A rate of 0 computes nothing.
    EXPECT_EQ(Cli("calc deposit --deposit 100 --rate 0 --every month --json --raw").out,
              "{\"yearAmount\":\"0.0000\",\"result\":\"\",\"message\":null}\n");
}

// A refusal of the calculation: status 1 and the program's own message.
TEST(CliCalc, RefusalsExitWithTheMessage) {
    // Each refusal below is a calculation the program declines, not a parse error. For example, a
    // monthly 1000 is 12000 a year, more than the 1000 of capital, so the income case is refused.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"calc growth --lump 900000000000000 --annual 1 --rate 100 --years 50", "Wrong entry, try again"},
        {"calc capital --capital 1 --rate 0 --years 5", "Wrong entry, try again"},
        {"calc compound --cost 0 --value 2 --years 6", "All three boxes must contain figures"},
        {"calc income --capital 1000 --rate 10 --monthly 1000",
         "Cannot withdraw Annually more than you have in Savings."},
        {"calc income --capital 1000 --rate 10 --percent 100 --years 5",
         "Cannot withdraw Annually more than you have in Savings."},
        {"calc income --capital 0 --rate 10 --monthly 0", "Wrong entry, try again"},
    };
    // Each refusal is checked twice, once as text and once with --json.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun r = Cli(c.args);
        // In text mode nothing reaches standard output and the message plus a newline is the whole
        // of standard error.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
        // With --json the status stays 1, but the message moves into the JSON on standard output
        // beside empty rows and null totals.
        r = Cli(std::string(c.args) + " --json");
        EXPECT_EQ(r.status, 1);
        // The closing brace after the message means "message" is the last key of the object.
        EXPECT_NE(r.out.find(std::string("\"message\":\"") + c.message + "\"}"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"rows\":[],\"totals\":null"), std::string::npos) << r.out;
    }
}

// A wrong invocation: status 2, nothing on the output, the error names what is wrong.
TEST(CliArgs, MalformedInvocationsAreRefused) {
    // Limits the cases establish: --years must be whole and between 1 and a limit that differs by
    // calculator (50 for growth, 401k and income, 100 for capital, 60 for compound). Exponent
    // forms such as 1e3 are read as numbers first and then range-checked. --calc accepts --json
    // but report does not, and --lines-per-page belongs to report only.
    const struct {
        const char* args;
        const char* error;
    } cases[] = {
        {"frob", "unknown command 'frob'"},
        {"calc", "usage: quorvane calc"},
        {"calc sideways --rate 1", "unknown calculator 'sideways'"},
        {"report deposit --deposit 1 --rate 1 --every month", "unknown report 'deposit'"},
        {"trend graph x.qrx", "unknown trend command 'graph'"},
        {"trend stats", "needs a FILE.qrx"},
        {"calc capital --capital 1 --rate 5 --years 5 --bogus 1", "unknown option '--bogus'"},
        {"calc capital --capital 1 --rate 5 --years", "--years needs a value"},
        // A term the windows cannot take: not whole, below 1, or past the calculator's limit.
        {"calc 401k --balance 1 --salary 1 --contribution 1 --company 1 --raise 1 --return 1 --years -2",
         "--years wants a whole number from 1 to 50, not '-2'"},
        {"calc 401k --balance 1 --salary 1 --contribution 1 --company 1 --raise 1 --return 1 --years 51",
         "--years wants a whole number from 1 to 50, not '51'"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years 2.5",
         "--years wants a whole number from 1 to 50, not '2.5'"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years 0",
         "--years wants a whole number from 1 to 50, not '0'"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years 51",
         "--years wants a whole number from 1 to 50, not '51'"},
        {"calc capital --capital 1 --rate 5 --years 0",
         "--years wants a whole number from 1 to 100, not '0'"},
        {"calc capital --capital 1 --rate 5 --years 101",
         "--years wants a whole number from 1 to 100, not '101'"},
        {"calc compound --cost 1 --value 2 --years 61",
         "--years wants a whole number from 1 to 60, not '61'"},
        {"calc income --capital 1000 --rate 10 --percent 5 --years 0",
         "--years wants a whole number from 1 to 50, not '0'"},
        {"report growth --lump 1 --annual 1 --rate 1 --years 1e3",
         "--years wants a whole number from 1 to 50"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years 2.0001",
         "--years wants a whole number from 1 to 50"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years x", "--years wants a number, not 'x'"},
        // A fall of 100 % or more each year is no rate.
        {"calc growth --lump 1 --annual 1 --rate 1 --years 3 --increase -150",
         "--increase must be above -100 (percent), not '-150'"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years 3 --increase -100",
         "--increase must be above -100 (percent), not '-100'"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years 3 --inflation -200",
         "--inflation must be above -100 (percent), not '-200'"},
        {"calc 401k --balance 1 --salary 1 --contribution 1 --company 1 --raise 1 --return 1 --years 5 "
         "--inflation -100",
         "--inflation must be above -100 (percent)"},
        {"calc capital --capital -0.01 --rate 5 --years 5", "--capital cannot be negative"},
        {"calc compound --cost -5 --value 10 --years 2", "--cost cannot be negative"},
        {"calc capital --capital 1 --rate --years 5", "--rate needs a value"},
        {"calc capital --capital 1 --rate 5", "missing option --years"},
        {"calc capital --capital 1 --rate 5 --years 5 --years 6", "--years is given twice"},
        {"calc capital --capital abc --rate 5 --years 5", "--capital wants a number, not 'abc'"},
        {"calc capital --capital 1,00,0 --rate 5 --years 5", "--capital wants a number, not '1,00,0'"},
        {"calc capital --capital $5$ --rate 5 --years 5", "--capital wants a number, not '$5$'"},
        {"calc capital --capital 12x --rate 5 --years 5", "--capital wants a number, not '12x'"},
        {"calc capital --capital 1.2.3 --rate 5 --years 5", "--capital wants a number, not '1.2.3'"},
        {"calc capital --capital 1e --rate 5 --years 5", "--capital wants a number, not '1e'"},
        {"calc capital --capital 1e300 --rate 5 --years 5", "--capital is out of range"},
        {"calc capital --capital 1 --rate 5 --years 5 stray", "unexpected argument 'stray'"},
        {"calc capital --capital 1 --rate 5 --years 5 --json=yes", "--json takes no value"},
        {"calc growth --lump 1 --annual 1 --rate 1 --years 3 --lines-per-page 5",
         "unknown option '--lines-per-page'"},
        {"calc income --capital 1 --rate 1", "give --percent W with --years Y, or --monthly M"},
        {"calc income --capital 1 --rate 1 --percent 5 --monthly 5",
         "--percent and --monthly exclude each other"},
        {"calc income --capital 1 --rate 1 --percent 5", "missing option --years"},
        {"calc income --capital 1 --rate 1 --monthly 5 --years 5", "--years goes with --percent only"},
        {"calc deposit --deposit 1 --rate 1 --every week", "--every wants month, quarter or half-year"},
        {"report capital --capital 1 --rate 5 --years 5 --lines-per-page 0",
         "--lines-per-page wants a whole number"},
        {"report capital --capital 1 --rate 5 --years 5 --lines-per-page x",
         "--lines-per-page wants a whole number"},
        {"report capital --capital 1 --rate 5 --years 5 --json", "unknown option '--json'"},
    };
    // Only a substring of standard error is matched, so usage text may follow the error, but
    // standard output must stay empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

// The plain run gives the reference JSON. Grouping commas, a leading $, a dot-grouped figure with
// decimal comma and trailing letters such as EUR must all give the same output, as must a % after
// the rate. Malformed shapes such as 1,00,0, $5$ and 12x are refused in the table above.
TEST(CliArgs, FiguresAreReadAsTheBoxesReadThem) {
    const CliRun plain = Cli("calc capital --capital 1000000 --rate 5.5 --years 5 --json");
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (const char* capital : {"1,000,000", "$1,000,000.00", "1.000.000,00", "1000000EUR"}) {
        // Only --capital and the % on --rate vary, so any difference in output comes from how
        // these two figures are read.
        const CliRun r =
            Cli(std::string("calc capital --capital ") + capital + " --rate 5.5% --years 5 --json");
        EXPECT_EQ(r.out, plain.out) << capital << r.err;
    }
}

TEST(CliArgs, MinusZeroIsZero) {
    const CliRun zero = Cli("calc growth --lump 1000 --annual 0 --rate 0 --years 2 --json");
    ASSERT_EQ(zero.status, 0) << zero.err;
    // Every spelling of minus zero must behave exactly like 0, in both status and output.
    for (const char* minus : {"-0", "-0.00", "-0e5"}) {
        const CliRun r = Cli(std::string("calc growth --lump 1000 --annual ") + minus + " --rate " + minus +
                             " --years 2 --json");
        EXPECT_EQ(r.status, zero.status) << minus << r.err;
        EXPECT_EQ(r.out, zero.out) << minus;
    }
    // Just above the -100 limit, -99.99 is still accepted as an increase.
    EXPECT_EQ(Cli("calc growth --lump 1 --annual 1 --rate 1 --years 3 --increase -99.99").status, 0);
}

TEST(CliArgs, ValuesAreCommittedAsTheEntryFieldsCommitThem) {
    // Blanks inside are dropped, the exponent letters E and D read, "=" joins a value, and
    // a negative value is a value, not an option.
    const CliRun plain =
        Cli("calc growth --lump 1000 --annual 100 --rate 10 --years 3 --inflation 3 --increase 5 --json");
    // argv is built by hand so that "1 000" reaches the parser as a single word. 1E2 reads as 100,
    // 0.3d1 as 3 and 3.0 as the whole number 3, reproducing the plain run above.
    std::vector<std::string> words = {"quorvane",    "calc",  "growth",     "--lump",  "1 000",
                                      "--annual",    "1E2",   "--rate=10",  "--years", "3.0",
                                      "--inflation", "0.3d1", "--increase", "5",       "--json"};
    std::vector<char*> argv;
    // data() gives the writable char* that argv needs; the pointers stay valid because words is
    // not resized afterwards.
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    EXPECT_EQ(qv::RunCli(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), plain.out);
    // Half a ten-thousandth rounds to even, as the conversion to Currency does.
    EXPECT_NE(Cli("calc compound --cost 1000.00005 --value 2000 --years 5 --json --raw")
                  .out.find("\"1000.0000\",\"2000"),
              std::string::npos);
    // 1000.00015 lies halfway between .0001 and .0002 and goes to the even .0002, just as .00005
    // went to .0000 above.
    EXPECT_NE(Cli("calc compound --cost 1000.00015 --value 2000 --years 5 --json --raw")
                  .out.find("\"1000.0002\",\"2000"),
              std::string::npos);
    // Here "-50" follows --increase and is taken as its value, so the annual 100 halves to 50 in
    // year 2.
    const CliRun negative =
        Cli("calc growth --lump 1000 --annual 100 --rate 10 --years 2 --increase -50 --json --raw");
    EXPECT_EQ(negative.status, 0);
    EXPECT_NE(negative.out.find("[2,\"50.0000\""), std::string::npos) << negative.out;
}

// Every help request exits 0 and prints usage to standard output. "calc capital --rate 5 --help"
// shows that help wins even after other options and without the required ones.
TEST(CliHelp, EveryVerbHasHelp) {
    const struct {
        const char* args;
        std::vector<const char*> mentions;
    } cases[] = {
        {"--help", {"calc NAME", "report NAME", "trend stats FILE.qrx"}},
        {"calc --help", {"growth", "deposit", "compound", "income", "401k", "capital"}},
        {"report --help", {"growth", "compound", "income", "401k", "capital"}},
        {"trend --help", {"trend stats FILE.qrx", "--json", "--symbol"}},
        {"trend stats --help", {"--json", "--data-values", "--symbol"}},
        {"calc growth --help",
         {"--lump L", "--annual A", "--rate R", "--years Y", "--inflation F", "--increase G", "--json",
          "--symbol S"}},
        {"calc deposit --help", {"--deposit D", "--every", "half-year"}},
        {"calc compound --help", {"--cost C", "--value V", "--years N", "--name TEXT"}},
        {"calc income --help", {"--capital K", "--percent W", "--monthly M"}},
        {"calc 401k --help",
         {"--balance B", "--salary S", "--contribution C", "--company K", "--raise G", "--return R",
          "--inflation F", "--years N"}},
        {"calc capital --rate 5 --help", {"--capital K", "--rate R", "--years N"}},
        {"report growth --help", {"--lines-per-page N", "--pdf FILE", "--symbol S"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0);
        // rfind with position 0 can match only at the start, so this tests that the output begins
        // with the usage line.
        EXPECT_EQ(r.out.rfind("usage: quorvane", 0), 0u) << r.out;
        for (const char* m : c.mentions) EXPECT_NE(r.out.find(m), std::string::npos) << m;
    }
}

// Personal.qrp is written under the quorvane folder of the test config home. TearDown removes that
// folder, so later tests see the default $ again.
class CliSymbol : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(ConfigHome::Dir() / "quorvane"); }
    void WriteSettings(const std::string& line) {
        fs::create_directories(ConfigHome::Dir() / "quorvane");
        // Binary mode keeps the \r\n exactly as given in the settings line.
        std::ofstream(ConfigHome::Dir() / "quorvane" / "Personal.qrp", std::ios::binary) << line;
    }
};

TEST_F(CliSymbol, DefaultComesFromTheSettingsAndTheOptionOverridesIt) {
    // The default $ applies before any settings file exists.
    EXPECT_NE(Cli(kGrowthExample).out.find("  $1,573.42\n"), std::string::npos);
    WriteSettings("\"DM\",0,\"Ann\"\r\n");
    EXPECT_NE(Cli(kGrowthExample).out.find("  DM1,573.42\n"), std::string::npos);
    // --symbol overrides the symbol from the settings for that one run.
    EXPECT_NE(Cli(std::string(kGrowthExample) + " --symbol E").out.find("  E1,573.42\n"), std::string::npos);
    // Body cells never carry the symbol; the compound grid does.
    EXPECT_NE(Cli("calc compound --cost 1000 --value 2000 --years 5 --json").out.find("\"DM1,000.00\""),
              std::string::npos);
    // The deposit line carries the symbol from the settings as well.
    EXPECT_EQ(Cli("calc deposit --deposit 100 --rate 12 --every month").out,
              "Amount at end of Year: DM1,278.00\n");
}

// Pages of a report as the text printer keeps them.
std::vector<std::string> Pages(const std::string& text) {
    // Starts with one empty page so that text without a form feed counts as one page. Each \f
    // opens a new page and is itself dropped, so a trailing \f yields an empty last page.
    std::vector<std::string> pages(1);
    for (char c : text) {
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back() += c;
    }
    return pages;
}

// Report text has its own heading and column spacing, and no interactive continue prompt may
// appear in it.
TEST(CliReport, PrintsTheReportAsText) {
    const CliRun r =
        Cli("report growth --lump 1000 --annual 100 --rate 10 --years 3 --inflation 3 --increase 5");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Investment Growth Calculation"), std::string::npos);
    EXPECT_NE(r.out.find("   3                    110.25               147.46              1,573.42\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Total:              $1,315.25              $258.17             $1,573.42\n"),
              std::string::npos);
    EXPECT_EQ(r.out.find("Continue with Printout."), std::string::npos);
}

// With no --lines-per-page the 25-year report comes out as a single page. With 20 lines it breaks
// into several pages marked "Page", and both forms still end on the same final value.
TEST(CliReport, LinesPerPageSetTheBreaks) {
    const std::string args = "report capital --capital 100000 --rate 20 --years 25";
    const CliRun whole = Cli(args);
    const CliRun small = Cli(args + " --lines-per-page 20");
    ASSERT_EQ(whole.status, 0);
    ASSERT_EQ(small.status, 0);
    EXPECT_EQ(Pages(whole.out).size(), 1u);
    EXPECT_GT(Pages(small.out).size(), 1u);
    EXPECT_NE(small.out.find("Page"), std::string::npos);
    for (const std::string& report : {whole.out, small.out})
        EXPECT_NE(report.find("$100,000.00"), std::string::npos);
}

// One known figure per calculator. The compound report shows the rate with four decimals
// (14.8698%), where the calc grid shows three.
TEST(CliReport, EveryCalculatorPrints) {
    const struct {
        const char* args;
        const char* figure;
    } cases[] = {
        {"report compound --cost 1000 --value 2000 --years 5 --name Fund", "14.8698%"},
        {"report income --capital 100000 --rate 10 --monthly 1000", "9,975.65"},
        {"report income --capital 100000 --rate 20 --percent 15 --years 25", "338,635.34"},
        {"report 401k --balance 10000 --salary 50000 --contribution 5 --company 4 --raise 4 --return 10 "
         "--years 25",
         "782,278.81"},
        {"report capital --capital 50000 --rate 10 --years 10", "2,852.06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.figure), std::string::npos) << r.out;
    }
}

// A report refuses the same input as the calc command does, with status 1 and the bare message on
// standard error.
TEST(CliReport, RefusalsAndNoData) {
    const CliRun r = Cli("report growth --lump 900000000000000 --annual 1 --rate 100 --years 50");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Wrong entry, try again\n");
}

TEST(CliReport, PdfNeedsTheWriterOfTheProgram) {
    // With the writer cleared, --pdf must fail with status 1 and must not create the file.
    qv::SetPdfWriter(nullptr);
    const CliRun r = Cli("report capital --capital 1 --rate 5 --years 5 --pdf /tmp/never.pdf");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write PDF"), std::string::npos);
    EXPECT_FALSE(fs::exists("/tmp/never.pdf"));
}

// Trend files go into a per-process folder that is created and removed around each test.
class CliTrend : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvane-cli-trend-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes the bytes untranslated and returns the path. Writing the same name again replaces the
    // file.
    std::string File(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path dir_;
};

// Five dated records, newest first, with values 10 to 14, preceded by a header and two yearly
// earnings lines (1996 and 1995).
const char* const kFiveRecords =
    "5,2,\"Test Fund\",10\r\n1996,2\r\n1995,1.6\r\n"
    "1,#1997-01-31#,10\r\n2,#1997-01-24#,11\r\n3,#1997-01-17#,12\r\n4,#1997-01-10#,13\r\n5,#1997-01-03#,"
    "14\r\n";

// The expected figures are traceable. The 2-week average is (10+11)/2 = 10.50, the 4-week average
// is (10+…+13)/4 = 11.50, and the 5-week average of all records is 12.00, while periods longer
// than the data show .00. High versus last is (10-14)/14 = -28.57%, and the high/low difference is
// (14-10)/10 = 40%. The earnings change is (2-1.6)/1.6 = 25%, P/E is 10/2 = 5, and ten times
// earnings gives 20.
TEST_F(CliTrend, StatsAsLines) {
    const CliRun r = Cli("trend stats " + File("five.qrx", kFiveRecords));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Test Fund\n"
              "2 Weeks                            10.50\n"
              "4 Weeks                            11.50\n"
              "6 Weeks                              .00\n"
              "8 Weeks                              .00\n"
              "26 Weeks                             .00\n"
              "52 Weeks                             .00\n"
              "104 Weeks                            .00\n"
              "5 Weeks (All)                      12.00\n"
              "Market Direction           Need 8 Points\n"
              "Last Data Value                    10.00\n"
              "Difference between:\n"
              "High and Last Data Value         -28.57%\n"
              "Low and Last Data Value             .00%\n"
              "High Value from all Data           14.00\n"
              "Low Value from all Data            10.00\n"
              "Difference =                      40.00%\n"
              "Annual Earnings 1996               $2.00\n"
              "Change 1995 - 1996                25.00%\n"
              "Price/Earnings Ratio                5.00\n"
              "Risk at 10 times Earnings        100.00%\n"
              "Could Rise to:                     20.00\n");
}

// JSON keys the averages by period with unformatted numbers. highLastDifference is the fraction
// -4/14 rather than a percentage, and --symbol DM shows on the earnings cell.
TEST_F(CliTrend, StatsAsJson) {
    const CliRun r = Cli("trend stats " + File("five.qrx", kFiveRecords) + " --json --symbol DM");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* piece :
         {"{\"name\":\"Test Fund\",\"records\":5,", "\"averages\":{\"2\":10.5,\"4\":11.5,\"6\":0,",
          "\"all\":12}", "\"direction\":\"Need 8 Points\"", "\"highLastDifference\":-0.2857142857142857",
          "\"priceEarnings\":5,", "\"earningsChanges\":[\"0.2500\",\"0.0000\",\"0.0000\",\"0.0000\"]",
          "[\"Annual Earnings 1996\",\"DM2.00\"]", "\"Label11\":\"10.50 \"", "\"riskRed\":false",
          "\"message\":null}"})
        EXPECT_NE(r.out.find(piece), std::string::npos) << piece << "\n" << r.out;
}

// --data-values must change only the period captions; the figures stay the same.
TEST_F(CliTrend, DataValuesChangeTheCaptionsNotTheFigures) {
    const std::string file = File("five.qrx", kFiveRecords);
    const CliRun weeks = Cli("trend stats " + file);
    const CliRun values = Cli("trend stats " + file + " --data-values");
    EXPECT_EQ(values.status, 0) << values.err;
    EXPECT_NE(values.out.find("\n2 Data values                      10.50\n"), std::string::npos)
        << values.out;
    // Line by line, blanks aside, only the period captions differ.
    const auto lines = [](const std::string& text) {
        // Splits the output into lines with every blank removed, so column alignment cannot cause
        // a mismatch. A final newline leaves an empty last entry in both lists alike.
        std::vector<std::string> out(1);
        for (char c : text) {
            if (c == '\n')
                out.emplace_back();
            else if (c != ' ')
                out.back() += c;
        }
        return out;
    };
    const std::vector<std::string> w = lines(weeks.out), v = lines(values.out);
    ASSERT_EQ(w.size(), v.size());
    for (size_t i = 0; i < w.size(); ++i) {
        std::string expected = w[i];
        // "Weeks(All)" is tried first because it also contains "Weeks"; the other order would
        // produce "Datavalues(All)" instead of "Values(All)".
        if (const auto at = expected.find("Weeks(All)"); at != std::string::npos)
            expected.replace(at, 5, "Values");
        else if (const auto week = expected.find("Weeks"); week != std::string::npos)
            expected.replace(week, 5, "Datavalues");
        EXPECT_EQ(v[i], expected) << i;
    }
    const CliRun json = Cli("trend stats " + file + " --json --data-values");
    // In JSON a caption naming Weeks remains even with --data-values, while the averages keep
    // their values.
    EXPECT_NE(json.out.find("\"Change to Weeks\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"averages\":{\"2\":10.5,"), std::string::npos) << json.out;
}

// Each file gives status 1, an empty standard output and a specific message on standard error. A
// single record is too few for averages, a lowest value of 0 is reported as a data error, and
// unreadable content gets the same message as a missing file.
TEST_F(CliTrend, FilesThatGiveNoFigures) {
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"one record", "1,0,\"One\",10\r\n1,#1997-01-31#,10\r\n",
         "holds 1 record; the averages need two or more"},
        {"a lowest value of 0", "2,0,\"Zero\",10\r\n1,#1997-01-31#,10\r\n2,#1997-01-24#,0\r\n",
         "Check data values for this error: "},
        {"not a trend file", "hello\r\n", "File not found or wrong format. Check Filename and/or Directory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = Cli("trend stats " + File("t.qrx", c.bytes));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
    // A path that was never written must fail the same way as a file in the wrong format.
    const CliRun missing = Cli("trend stats " + (dir_ / "none.qrx").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("File not found or wrong format."), std::string::npos);
}

}  // namespace
