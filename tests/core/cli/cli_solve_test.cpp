// quorvane solve: the answer as JSON and as a sentence with the table, and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"

namespace qv {
namespace {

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
    const std::vector<std::string> base{"solve",   "growth", "--for",       "annual", "--target",
                                        "1000000", "--lump", "0",           "--rate", "7",
                                        "--years", "25",     "--inflation", "3"};
    std::vector<std::string> real = base;
    real.push_back("--real");
    const CliRun nominal = Cli(base), today = Cli(real);
    ASSERT_EQ(nominal.status, 0) << nominal.err;
    ASSERT_EQ(today.status, 0) << today.err;
    EXPECT_EQ(nominal.out.substr(0, nominal.out.find('\n')),
              "Invest 14,776.19 a year to reach 1,000,000.00 before inflation in 25 years at 7.00 %.");
    EXPECT_EQ(today.out.substr(0, today.out.find('\n')),
              "Invest 23,797.12 a year to reach 1,000,000.00 in today's money in 25 years at 7.00 %.");
    // The table at the answer follows, its totals line ending on the value reached.
    EXPECT_NE(today.out.find("Year Number"), std::string::npos);
    EXPECT_NE(today.out.find("Total:"), std::string::npos);
    const std::string lastLine = today.out.substr(today.out.rfind("Total:"));
    EXPECT_NE(lastLine.find("$1,000,00"), std::string::npos) << lastLine;
}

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
        EXPECT_EQ(r.status, 2) << c.args[3] << ": " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    }
}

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

TEST(CliSolve, HelpListsTheVerbAndTheInputsToFind) {
    const CliRun all = Cli({"solve", "--help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("quorvane solve growth --for lump|annual|rate|years|increase --target T"),
              std::string::npos)
        << all.out;
    EXPECT_NE(all.out.find("quorvane solve income --for monthly|capital|rate --years N"), std::string::npos);
    const CliRun growth = Cli({"solve", "growth", "--help"});
    EXPECT_NE(growth.out.find("--real"), std::string::npos);
    EXPECT_NE(Cli({"--help"}).out.find("quorvane solve NAME"), std::string::npos);
}

}  // namespace
}  // namespace qv
