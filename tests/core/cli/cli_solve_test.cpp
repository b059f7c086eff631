// quorvane solve: the answer as JSON and as a sentence with the table, and its refusals.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace qv {
namespace {

// Each case compares the exact JSON line: growth answers money with --raw decimals, income's
// target and achieved are years, and the 401k solve for years answers an integer.
TEST(CliSolve, JsonGivesTheInputTheTargetAndTheResultAtTheAnswer) {
    struct {
        std::vector<std::string> args;
        std::string json;
    } cases[] = {
        {{"solve", "growth", "--for", "annual", "--target", "1000000", "--lump", "0", "--rate", "7",
          "--years", "25", "--json", "--raw"},
         R"({"for":"annual","value":"14776.1900","target":"1000000.0000","achieved":"1000000.3846"})"},
        {{"solve", "income", "--for", "monthly", "--years", "30", "--capital", "1000000", "--rate", "5",
          "--json", "--raw"},
         R"({"for":"monthly","value":"5319.4000","target":30,"achieved":30})"},
        {{"solve",    "401k",  "--for",          "years", "--target",  "1000000", "--balance", "10000",
          "--salary", "50000", "--contribution", "5",     "--company", "4",       "--raise",   "4",
          "--return", "10",    "--json",         "--raw"},
         R"({"for":"years","value":28,"target":"1000000.0000","achieved":"1086548.8983"})"},
    };
    // The same checks apply to every case: status 0, an exact JSON line with a newline, and empty
    // stderr.
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.json + "\n");
        EXPECT_EQ(r.err, "");
    }
}

// With inflation set, --real meets the target with the table's own (inflation-adjusted) value;
// without it the target is the value before inflation, which a smaller amount reaches.
TEST(CliSolve, RealTargetsTodaysMoney) {
    // Both runs use the same plan; only the added --real differs.
    const std::vector<std::string> base{"solve",   "growth", "--for",       "annual", "--target",
                                        "1000000", "--lump", "0",           "--rate", "7",
                                        "--years", "25",     "--inflation", "3"};
    std::vector<std::string> real = base;
    real.push_back("--real");
    // The nominal run needs the same 14,776.19 as the plan without inflation, while today's money
    // needs a larger amount to make up for 3 % inflation.
    const CliRun nominal = Cli(base), today = Cli(real);
    ASSERT_EQ(nominal.status, 0) << nominal.err;
    ASSERT_EQ(today.status, 0) << today.err;
    // Only the first line, the sentence, is compared; the table follows it.
    EXPECT_EQ(nominal.out.substr(0, nominal.out.find('\n')),
              "Invest 14,776.19 a year to reach 1,000,000.00 nominal in 25 years at 7.00 %.");
    EXPECT_EQ(today.out.substr(0, today.out.find('\n')),
              "Invest 23,797.12 a year to reach 1,000,000.00 in today's money in 25 years at 7.00 %.");
    // The table at the answer follows, its totals line ending on the value reached.
    EXPECT_NE(today.out.find("Year Number"), std::string::npos);
    EXPECT_NE(today.out.find("Total:"), std::string::npos);
    // Everything from the last "Total:" to the end of the output is kept, so the totals line is
    // searched together with whatever follows it.
    const std::string lastLine = today.out.substr(today.out.rfind("Total:"));
    // Only the prefix "$1,000,00" is matched, because the value reached may pass the target by
    // some cents.
    EXPECT_NE(lastLine.find("$1,000,00"), std::string::npos) << lastLine;
}

// One plan, two figures: 500,150.64 nominal (the plan with no inflation step) and 365,792.01 in
// today's money. --target takes the first, --target-today (and its old spelling --real) the second.
TEST(CliSolve, TargetIsNominalAndTargetTodayIsTodaysMoney) {
    // plan ends in "--json " (7 characters), which the text runs below cut off to get sentences.
    const std::string plan =
        "solve growth --for annual --lump 10000 --rate 7 --years 25 --inflation 2 --increase 3 --json ";
    // Both targets come from one plan of 5,000 a year, so each solve must give 5000.00 back;
    // without --raw money has two decimals.
    const std::string answer = R"({"for":"annual","value":"5000.00",)";
    struct {
        std::string args;
        std::string json;
    } cases[] = {
        {"--target 500150.64", answer + R"("target":"500150.64","achieved":"500150.64"})"},
        {"--target-today 365792.01", answer + R"("target":"365792.01","achieved":"365792.01"})"},
        {"--target 365792.01 --real", answer + R"("target":"365792.01","achieved":"365792.01"})"},
    };
    for (const auto& c : cases) {
        const CliRun r = CliLine(plan + c.args);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.json + "\n") << c.args;
    }
    const CliRun text = CliLine(plan.substr(0, plan.size() - 7) + " --target-today 365792.01");
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "Invest 5,000.00 a year to reach 365,792.01 in today's money in 25 years at 7.00 %.");
    const CliRun nominal = CliLine(plan.substr(0, plan.size() - 7) + " --target 500150.64");
    EXPECT_EQ(nominal.out.substr(0, nominal.out.find('\n')),
              "Invest 5,000.00 a year to reach 500,150.64 nominal in 25 years at 7.00 %.");
    // Giving both targets, --real with --target-today, or --real with no target is refused under
    // --target.
    for (const char* both : {"--target 1 --target-today 1", "--target-today 1 --real", "--real"}) {
        const CliRun r = CliLine(plan + both);
        EXPECT_EQ(r.status, 2) << both;
        EXPECT_NE(r.err.find("--target"), std::string::npos) << both << ": " << r.err;
    }
}

// The planner works with the rate in hundredths of a percent: the answer is the one its box
// shows and its table is the table at that rate.
TEST(CliSolve, RatesAreAnsweredInTheHundredthsTheBoxShows) {
    // The rate solve recovers the 7 % of the plan whose 500,150.64 is the first value at or above
    // 500,000; the 401k contribution answer comes out in hundredths as well.
    const CliRun r = CliLine(
        "solve growth --for rate --target 500000 --lump 10000 --annual 5000 --years 25 --increase 3 --json");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"({"for":"rate","value":"7.0000","target":"500000.00","achieved":"500150.64"})"
                     "\n");
    const CliRun plan = CliLine(
        "solve 401k --for contribution --target 1000000 --balance 10000 --salary 50000 --company 4 --raise 4 "
        "--return 10 --years 25 --json");
    EXPECT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(plan.out,
              R"({"for":"contribution","value":"7.9100","target":"1000000.00","achieved":"1000183.41"})"
              "\n");
}

// Where any value down to the input's edge meets the target, the answer says so instead of
// answering the edge.
TEST(CliSolve, TargetMetAtEveryIncreaseNamesTheEdge) {
    // The lump alone, grown at 5 % for 10 years, already passes 100,000, so every increase down to
    // the -99.99 % edge meets the target.
    const std::string args =
        "solve growth --for increase --target 100000 --lump 100000 --annual 1000 --rate 5 --years 10";
    const CliRun r = CliLine(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "Any yearly increase from -99.99 % meets 100,000.00 in 10 years at 5.00 %.");
    const CliRun json = CliLine(args + " --json");
    EXPECT_EQ(json.status, 0) << json.err;
    // JSON gives a null value and names the edge under "from".
    EXPECT_EQ(json.out.rfind(R"({"for":"increase","value":null,"from":"-99.9900",)", 0), 0u) << json.out;
}

// The sentence is followed by a blank line and the table; a year-20 row and a 60,000.00 figure, 12
// * 5,000, are expected in it.
TEST(CliSolve, TextIsOneSentenceThenTheTableAtTheAnswer) {
    const CliRun r = Cli({"solve", "income", "--for", "capital", "--years", "20", "--rate", "5", "--monthly",
                          "5000", "--symbol", "$"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string sentence = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(sentence.rfind("A capital of ", 0), 0u) << sentence;
    EXPECT_NE(sentence.find(" pays 5,000.00 a month for 20 full years at 5.00 %."), std::string::npos)
        << sentence;
    EXPECT_EQ(r.out.substr(sentence.size(), 2), "\n\n");
    EXPECT_NE(r.out.find("\n20 "), std::string::npos);
    EXPECT_NE(r.out.find("60,000.00"), std::string::npos);
}

// Every case exits 2, prints nothing on stdout and names the offending option, the missing option
// or the unknown calculator.
TEST(CliSolve, BadInputIsRefusedWithStatus2NamingTheOption) {
    struct {
        std::vector<std::string> args;
        std::string names;
    } cases[] = {
        {{"solve", "growth", "--for", "bogus", "--target", "1", "--lump", "0", "--annual", "1", "--rate", "1",
          "--years", "1"},
         "--for"},
        {{"solve", "growth", "--for", "annual", "--lump", "0", "--rate", "7", "--years", "25"}, "--target"},
        {{"solve", "growth", "--for", "annual", "--target", "-5", "--lump", "0", "--rate", "7", "--years",
          "25"},
         "--target"},
        {{"solve", "growth", "--for", "annual", "--target", "abc", "--lump", "0", "--rate", "7", "--years",
          "25"},
         "--target"},
        {{"solve", "growth", "--for", "annual", "--target", "1000", "--rate", "7", "--years", "25"},
         "--lump"},
        {{"solve", "growth", "--for", "annual", "--target", "1000", "--lump", "0", "--rate", "7", "--years",
          "2.5"},
         "--years"},
        {{"solve", "income", "--for", "monthly", "--years", "51", "--capital", "1", "--rate", "1"},
         "--years"},
        {{"solve", "income", "--for", "capital", "--years", "20", "--rate", "5"}, "--monthly"},
        {{"solve", "401k", "--for", "salary", "--target", "1"}, "--for"},
        {{"solve", "401k", "--for", "years", "--target", "1", "--real"}, "--real"},
        {{"solve", "capital", "--for", "capital"}, "capital"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        // c.args[3] is the --for value, present in every case, which tells the failing case apart.
        EXPECT_EQ(r.status, 2) << c.args[3] << ": " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    }
}

// Paying 1 a year and doubling, the years end at 2, 6, 14, 30 and 62, so even the 100 % upper
// bound stays far from the target and the solve exits 1.
TEST(CliSolve, NoValueReachingTheTargetIsStatus1NamingTheLimit) {
    const CliRun r = Cli({"solve", "growth", "--for", "rate", "--target", "1000000", "--lump", "0",
                          "--annual", "1", "--years", "5", "--json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(
        r.err,
        "quorvane: No rate from 0.00 % to 100.00 % reaches 1,000,000.00: at 100.00 % the final value is "
        "62.00.\n");
}

// A JSON string field of a solve's answer ("value", "achieved"), or its bare number.
std::string Field(const std::string& json, const std::string& key) {
    // Returns an empty string when the key is absent.
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    // Skips the key plus its two quotes and colon, and then an opening quote if the value is a
    // string; the value ends at the next quote, comma or brace, so 28 and null come back bare.
    size_t from = at + key.size() + 3;
    if (json[from] == '"') ++from;
    return json.substr(from, json.find_first_of("\",}", from) - from);
}

// The figures of calc's printed table: the last figure of its totals line, and the years whose
// withdrawal is at least `yearly`.
double Figure(std::string text) {
    // Removes the currency sign and thousands separators before parsing; std::stod throws on text
    // that is not a number.
    std::erase(text, '$');
    std::erase(text, ',');
    return std::stod(text);
}
// Takes the last word of the last "Total:" line, the final value in calc's growth and 401k tables.
double TotalOf(const std::string& table) {
    const std::string line = table.substr(table.rfind("Total:"));
    const std::string last = Words(line.substr(0, line.find('\n'))).back();
    return Figure(last);
}
// A row counts when it has exactly four words, begins with a digit and its third word is at least
// `yearly`; header and total lines fail these tests.
int FullYearsOf(const std::string& table, double yearly) {
    int full = 0;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> cells = Words(line);
        if (cells.size() == 4 && std::isdigit(static_cast<unsigned char>(cells[0][0])) &&
            Figure(cells[2]) >= yearly)
            ++full;
    }
    return full;
}

// Every solve runs the calculation calc runs with the same options: calc at the answer prints
// the figure the solve achieved, under every plan rule of the 401(k) too.
TEST(CliSolve, CalcAtTheAnswerPrintsWhatTheSolveAchieved) {
    // Each option string is strict flag/value pairs, which the rebuild of the calc line below
    // depends on.
    const std::string growth = "--lump 10000 --annual 5000 --rate 7 --years 25 --inflation 2 --increase 3";
    const std::string income = "--capital 1000000 --rate 5 --monthly 5000";
    const std::string plan =
        "--balance 10000 --salary 100000 --contribution 5 --company 4 --raise 3 --return 7 --years 25";
    struct Goal {
        std::string calculator, target, options;
        std::vector<std::string> inputs;
    };
    std::vector<Goal> goals = {
        {"growth", "--target 800000", growth, {"lump", "annual", "rate", "years", "increase"}},
        {"growth", "--target-today 600000", growth, {"lump", "annual", "rate", "years", "increase"}},
        {"income", "--years 30", income, {"monthly", "capital", "rate"}},
    };
    // Each set of plan rules is appended to the 401k options as one more goal, so every input is
    // solved and checked under every rule set.
    for (const char* rules :
         {"", " --match basic", " --match enhanced --match-cap 3", " --match-cap 2", " --limits 2026",
          " --age 55 --limits 2026", " --age 61 --limits 2025", " --limits 2026 --limit-growth 3",
          " --match qaca --match-cap 4 --age 58 --limits 2025 --limit-growth 2"})
        goals.push_back({"401k", "--target 1500000", plan + rules, {"contribution", "years", "balance"}});

    for (const Goal& g : goals)
        for (const std::string& input : g.inputs) {
            // `what` is both the solve's arguments and the label on every failure.
            const std::string what = g.calculator + " --for " + input + " " + g.target + " " + g.options;
            const CliRun solved = CliLine("solve " + what + " --json");
            ASSERT_EQ(solved.status, 0) << what << "\n" << solved.err;
            const std::string value = Field(solved.out, "value");
            const double achieved = std::stod(Field(solved.out, "achieved"));

            // calc with the answer in the input's place, the rest as given.
            std::vector<std::string> calc{"calc", g.calculator, "--symbol", "$"};
            // Walks the options two at a time and drops the solved input's flag and value, then
            // adds the answer in its place.
            const std::vector<std::string> options = Words(g.options);
            for (size_t i = 0; i < options.size(); i += 2)
                if (options[i] != "--" + input) calc.insert(calc.end(), {options[i], options[i + 1]});
            calc.insert(calc.end(), {"--" + input, value});
            // The nominal value is the plan without its inflation step.
            if (g.target.rfind("--target ", 0) == 0 && g.calculator == "growth")
                for (size_t i = 0; i + 1 < calc.size(); ++i)
                    if (calc[i] == "--inflation") calc[i + 1] = "0";
            const CliRun table = Cli(calc);
            ASSERT_EQ(table.status, 0) << what << "\n" << table.err;
            // For income, achieved is a number of years: it must equal the table's rows whose
            // withdrawal reaches a full year's amount, 12 times the monthly figure.
            if (g.calculator == "income") {
                const double monthly = input == "monthly" ? std::stod(value) : 5000;
                EXPECT_EQ(FullYearsOf(table.out, 12 * monthly), achieved) << what << "\n" << table.out;
            } else {
                // Money totals must agree within half a cent, the rounding of the printed figure.
                EXPECT_NEAR(TotalOf(table.out), achieved, 0.005) << what << "\n" << table.out;
            }
        }
}

// Where the plan's rules cap the result below the target, no value reaches it and the answer
// names the limit that binds.
TEST(CliSolve, TargetBeyondThePlanRulesCapIsRefusedNamingTheLimit) {
    // Under the 2026 limits the deferral cap holds the result at 1,659,805.21, so a 3,000,000
    // target exits 1 and names that limit.
    const CliRun r = CliLine(
        "solve 401k --for contribution --target 3000000 --balance 10000 --salary 200000 --company 3 --raise "
        "3 "
        "--return 7 --years 20 --limits 2026");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("1,659,805.21"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("deferral limit"), std::string::npos) << r.err;
}

// The help must show each calculator's --for inputs and target options, the 401k --limits option
// and the top-level solve usage.
TEST(CliSolve, HelpListsTheVerbAndTheInputsToFind) {
    const CliRun all = Cli({"solve", "--help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(
        all.out.find(
            "quorvane solve growth --for lump|annual|rate|years|increase (--target T | --target-today T)"),
        std::string::npos)
        << all.out;
    EXPECT_NE(all.out.find("quorvane solve income --for monthly|capital|rate --years N"), std::string::npos);
    const CliRun growth = Cli({"solve", "growth", "--help"});
    EXPECT_NE(growth.out.find("--real"), std::string::npos);
    EXPECT_NE(growth.out.find("--target-today T"), std::string::npos);
    EXPECT_NE(growth.out.find("nominal"), std::string::npos);
    EXPECT_NE(Cli({"solve", "401k", "--help"}).out.find("--limits YEAR"), std::string::npos);
    EXPECT_NE(Cli({"--help"}).out.find("quorvane solve NAME"), std::string::npos);
}

}  // namespace
}  // namespace qv
