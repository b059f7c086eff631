// calc 401k and report 401k under the plan rules: the two parts in every row, the limits that
// bound, and the refusals of bad rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/csv.h"
#include "support/cli_run.h"

namespace qv {
namespace {

// Splits on whitespace, so it can never produce an empty word. Tests that need an empty value
// append one after splitting.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A three-year base plan. Tests that need the report verb overwrite the first four characters,
// "calc", with "report".
const std::string kPlan =
    "calc 401k --balance 10000 --salary 400000 --contribution 10 --company 4 --raise 4 --return 10 --years 3";

TEST(CliPlanRules, JsonRowsGainTheTwoPartsAndTheLimitsThatBound) {
    // --raw gives figures with four decimals. Under the plan rules each row gains two fields after
    // the current value: the employee's part and the employer's part.
    const CliRun r = Cli(Words(kPlan + " --match basic --age 58 --json --raw"));
    ASSERT_EQ(r.status, 0) << r.err;
    // Year 1: 46,900 = 32,500 from the employee and 14,400 from the employer (worked in
    // plan_rules_test.cpp).
    EXPECT_NE(r.out.find("\"rows\":[[1,\"400000.0000\",\"46900.0000\",\"5690.0001\",\"62590.0001\","
                         "\"32500.0000\",\"14400.0000\"],"),
              std::string::npos)
        << r.out;
    // The first total is 3, the number of year rows.
    EXPECT_NE(r.out.find("\"totals\":[3,\"156500.0000\","), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(",\"102500.0000\",\"44000.0000\"],\"grid\""), std::string::npos) << r.out;
    // limitsApplied lists, for each year, the IRS limits that bound it. Here both limits bind in
    // all three years, and the list ends the JSON object.
    EXPECT_NE(r.out.find("\"limitsApplied\":[{\"year\":1,\"limits\":[\"401(a)(17)\",\"402(g)\"]},"
                         "{\"year\":2,\"limits\":[\"401(a)(17)\",\"402(g)\"]},"
                         "{\"year\":3,\"limits\":[\"401(a)(17)\",\"402(g)\"]}]}\n"),
              std::string::npos)
        << r.out;
    // The grid's contribution column shows the year's total.
    EXPECT_NE(r.out.find("[\"1\",\"400,000.00\",\"46,900.00\",\"5,690.00\",\"62,590.00\"]"),
              std::string::npos);

    // Without any plan rule there is no limitsApplied key, and the rows keep their earlier shape.
    const CliRun old = Cli(Words(kPlan + " --json --raw"));
    ASSERT_EQ(old.status, 0);
    EXPECT_EQ(old.out.find("limitsApplied"), std::string::npos);
    EXPECT_NE(old.out.find("\"rows\":[[1,\"400000.0000\","), std::string::npos) << old.out;
}

TEST(CliPlanRules, CsvGainsTwoColumns) {
    const CliRun r = Cli(Words(kPlan + " --match basic --age 58 --csv --raw"));
    ASSERT_EQ(r.status, 0) << r.err;
    const CsvTable t = ReadCsv(r.out);
    // Five rows: the header, three years and Total.
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].fields, (std::vector<std::string>{
                                    "Year Number", "Annual Salary", "Combined Contributions",
                                    "Interest/Growth Compounded", "Current Value", "Employee", "Employer"}));
    EXPECT_EQ(t.rows[1].fields.size(), 7u);
    EXPECT_EQ(t.rows[1].fields[5], "32500.0000");
    EXPECT_EQ(t.rows[1].fields[6], "14400.0000");
    EXPECT_EQ(t.rows[4].fields[0], "Total");
    EXPECT_EQ(t.rows[4].fields[5], "102500.0000");
    EXPECT_EQ(t.rows[4].fields[6], "44000.0000");
}

// Any one of these options turns on the plan rules, which the presence of the limitsApplied key
// shows.
TEST(CliPlanRules, EachOptionAloneIsARule) {
    for (const char* rule : {"--match basic", "--match 100:4", "--match flat", "--match-cap 3", "--age 40",
                             "--limits 2025", "--limit-growth 3"}) {
        SCOPED_TRACE(rule);
        const CliRun r = Cli(Words(kPlan + " " + rule + " --json"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"limitsApplied\":"), std::string::npos);
    }
    // The limits without an age: no catch-up, the employee's part stops at 402(g).
    const CliRun limits = Cli(Words(kPlan + " --limits 2026 --csv --raw"));
    EXPECT_EQ(ReadCsv(limits.out).rows[1].fields[5], "24500.0000");
    // The match alone applies no IRS limit: 10 % of 400,000, and 4 % from the basic match.
    const CliRun match = Cli(Words(kPlan + " --match basic --csv --raw"));
    EXPECT_EQ(ReadCsv(match.out).rows[1].fields[5], "40000.0000");
    EXPECT_EQ(ReadCsv(match.out).rows[1].fields[6], "16000.0000");
}

TEST(CliPlanRules, BadRulesAreRefusedByName) {
    const struct {
        const char* rule;
        const char* says;
    } cases[] = {
        {"--match 100:3,50", "--match wants tiers such as 100:3,50:2"},
        {"--match 100:60,50:50", "--match tiers cover more than 100 % of pay"},
        {"--match-cap 150", "--match-cap wants a percent of pay from 0 to 100"},
        {"--age 121", "--age wants an age, a whole number from 0 to 120, not '121'"},
        {"--age -3", "--age wants an age"},
        {"--limits 2024", "--limits wants the year of the IRS limits, 2025 or 2026, not '2024'"},
        {"--limit-growth fast", "--limit-growth wants a yearly growth in percent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each bad rule must be refused in the same way by calc and by report: status 2, nothing
        // on standard output, and a message naming the option.
        for (const char* verb : {"calc", "report"}) {
            std::string line = kPlan + " " + c.rule;
            line.replace(0, 4, verb);
            const CliRun r = Cli(Words(line));
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
    }
}

// Worked example: 100,000 % of 1e12 is 1e15, which is more than the program's money can hold. This
// must be refused as a wrong entry with exit 1, both without any rule and under each match rule.
TEST(CliPlanRules, AProductOutOfRangeIsAWrongEntryUnderEveryRule) {
    // 100,000 % of a salary of a trillion is more than the program's money can hold.
    const std::string plan =
        "calc 401k --balance 0 --salary 1e12 --contribution 100000 --company 0 --raise 0 --return 0 --years "
        "1 "
        "--csv";
    for (const char* rule :
         {"", " --match flat", " --match basic", " --match 1000:100", " --match-cap 100"}) {
        SCOPED_TRACE(rule);
        const CliRun r = Cli(Words(plan + rule));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Wrong entry"), std::string::npos) << r.err;
    }
    // Under the IRS limits only the compensation limit's pay counts: the same plan has figures.
    const CliRun limited = Cli(Words(plan + " --match flat --limits 2025 --age 55"));
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_NE(limited.out.find("\r\n1,1000000000000.00,31000.00,"), std::string::npos) << limited.out;
}

// An empty value is refused with a message naming its option. The separate-word form and the
// "--option=" form must give identical messages.
TEST(CliPlanRules, AnEmptyValueIsRefusedNamingItsOption) {
    for (const char* option : {"--match", "--match-cap", "--age", "--limits", "--limit-growth"}) {
        SCOPED_TRACE(option);
        std::vector<std::string> words = Words(kPlan);
        words.insert(words.end(), {option, ""});
        const CliRun r = Cli(words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(std::string(option) + " needs a value"), std::string::npos) << r.err;
        // The same as "--name=".
        words.erase(words.end() - 2, words.end());
        words.push_back(std::string(option) + "=");
        EXPECT_EQ(Cli(words).err, r.err);
    }
    // Any option of any verb, not only the plan rules.
    for (const std::string line :
         {"calc growth --annual 100 --rate 5 --years 10 --lump",
          "solve growth --for rate "
          "--target 5000 --lump 1000 --annual 100 --years 10 --rate",
          "risk growth --lump 1000 --annual 100 --years 10 --mean 7 --stdev 15 --paths"}) {
        std::vector<std::string> words = Words(line);
        words.push_back("");
        const CliRun r = Cli(words);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.err.find("--" + Words(line).back().substr(2) + " needs a value"), std::string::npos)
            << r.err;
    }

    // In a batch line, an empty string for match-cap is refused with the same message on that
    // line's output. One refused line makes the run exit 1.
    const std::string file = ::testing::TempDir() + "plan_rules_empty.jsonl";
    std::ofstream(file)
        << "{\"balance\":0,\"salary\":100000,\"contribution\":6,\"company\":4,\"raise\":0,\"return\":0,"
           "\"years\":1,\"match\":\"basic\",\"match-cap\":\"\"}\n";
    const CliRun batch = Cli({"calc", "401k", "--batch", file});
    EXPECT_EQ(batch.status, 1);
    EXPECT_NE(batch.out.find("{\"line\":1,\"status\":2,\"error\":\"--match-cap needs a value"),
              std::string::npos)
        << batch.out;
}

TEST(CliPlanRules, ReportPrintsTheRulesAndMarksTheYears) {
    std::string line = kPlan + " --match basic --age 58";
    line.replace(0, 4, "report");
    const CliRun r = Cli(Words(line));
    ASSERT_EQ(r.status, 0) << r.err;
    // The rules under the inputs, their values ending where the rates end.
    EXPECT_NE(r.out.find("\n Employer match formula" + std::string(27, ' ') + "basic 100:3,50:2\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n Yearly growth of the IRS limits" + std::string(29, ' ') + "2.50%\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(" Your age in the first year"), std::string::npos);
    EXPECT_NE(r.out.find(" IRS limits of the year"), std::string::npos);
    EXPECT_NE(r.out.find("2.50%"), std::string::npos);
    EXPECT_NE(r.out.find("Current Value Limit"), std::string::npos) << r.out;
    // The Limit column marks year 1 with P and D, the two limits named in limitsApplied; the
    // legend follows the table.
    EXPECT_NE(r.out.find("   1        400,000.00      46,900.00           5,690.00        62,590.00  PD\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Limit: P 401(a)(17) pay counted, D 402(g) deferral"), std::string::npos);
}

TEST(CliPlanRules, BatchLinesTakeTheRules) {
    const std::string file = ::testing::TempDir() + "plan_rules_batch.jsonl";
    {
        std::ofstream out(file);
        out << "{\"balance\":0,\"salary\":100000,\"contribution\":6,\"company\":0,\"raise\":0,\"return\":0,"
               "\"years\":1,\"match\":\"basic\"}\n"
               "{\"balance\":0,\"salary\":100000,\"contribution\":6,\"company\":0,\"raise\":0,\"return\":0,"
               "\"years\":1,\"age\":\"130\"}\n";
    }
    const CliRun r = Cli({"calc", "401k", "--batch", file, "--raw"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("{\"line\":1,\"status\":0,\"rows\":[[1,\"100000.0000\",\"10000.0000\",\"0.0000\","
                         "\"10000.0000\",\"6000.0000\",\"4000.0000\"]]"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"line\":2,\"status\":2,\"error\":\"--age wants an age"), std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace qv
