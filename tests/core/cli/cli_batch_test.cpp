// calc --batch: every scenario gives what the same calc gives alone, bad lines are reported by
// number and the run goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"
#include "support/cli_run.h"

namespace qv {
namespace {

// The file is written in binary so "\r\n" endings reach the batch reader unchanged.
std::string Scenarios(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    // The unnamed stream closes at the end of this statement, so the file is flushed before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// getline drops each '\n' but would keep a '\r' before it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(CliBatch, CsvScenariosGiveTheSingleRunsJsonWithLineAndStatus) {
    const std::string file = Scenarios("growth.csv",
                                       "lump,annual,rate,years,inflation\r\n"
                                       "1000,100,7,10,\r\n"
                                       "\r\n"
                                       "5000,0,4.5,50,2\r\n"
                                       "1000,100,7,51,\r\n"
                                       "1000,abc,7,10,\r\n"
                                       "1,2\r\n");
    const CliRun batch = Cli({"calc", "growth", "--batch", file, "--symbol", "€"});
    EXPECT_EQ(batch.status, 1);
    const auto lines = Lines(batch.out);
    ASSERT_EQ(lines.size(), 5u) << batch.out;

    const CliRun first = Cli({"calc", "growth", "--lump", "1000", "--annual", "100", "--rate", "7", "--years",
                              "10", "--symbol", "€", "--json"});
    // The single run prints "{...}\n". substr(1, size - 2) drops the '{' and the newline, so the
    // batch line is the single JSON with "line" and "status" put in front.
    EXPECT_EQ(lines[0], "{\"line\":2,\"status\":0," + first.out.substr(1, first.out.size() - 2));
    const CliRun second = Cli({"calc", "growth", "--lump", "5000", "--annual", "0", "--rate", "4.5",
                               "--years", "50", "--inflation", "2", "--symbol", "€", "--json"});
    EXPECT_EQ(lines[1], "{\"line\":4,\"status\":0," + second.out.substr(1, second.out.size() - 2));
    // A term past the calculator's limit, a value that is no number and a short row: errors
    // with their lines.
    EXPECT_EQ(lines[2],
              "{\"line\":5,\"status\":2,\"error\":\"--years wants a whole number from 1 to 50, not '51'\"}");
    // Only the prefix is checked for the non-numeric value "abc".
    EXPECT_EQ(lines[3].rfind("{\"line\":6,\"status\":2,\"error\":", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "{\"line\":7,\"status\":2,\"error\":\"expected 5 fields\"}");
}

TEST(CliBatch, JsonLinesInCsvOutOneRowPerScenario) {
    const std::string file = Scenarios("capital.jsonl",
                                       "{\"capital\":100000,\"rate\":5,\"years\":3}\n"
                                       "{\"capital\": \"250000.50\", \"rate\": 6.25, \"years\": 40}\n"
                                       "{\"capital\":100000,\"rate\":5\n");
    const CliRun batch = Cli({"calc", "capital", "--batch", file, "--csv"});
    EXPECT_EQ(batch.status, 1);
    const auto lines = Lines(batch.out);
    ASSERT_EQ(lines.size(), 4u) << batch.out;

    const auto single =
        Lines(Cli({"calc", "capital", "--capital", "100000", "--rate", "5", "--years", "3", "--csv"}).out);
    ASSERT_GE(single.size(), 2u);
    // The header joins the batch columns to the single run's CSV header.
    EXPECT_EQ(lines[0], "line,status,message," + single.front());
    EXPECT_EQ(lines[1], "1,0,," + single.back());
    EXPECT_EQ(lines[2].rfind("2,0,,Total,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("3,2,", 0), 0u) << lines[3];
}

// Both failures are usage errors (status 2), not failed scenarios.
TEST(CliBatch, AMissingFileOrNameIsAnError) {
    // A file that cannot be read, or no name at all.
    const CliRun missing = Cli({"calc", "deposit", "--batch", testing::TempDir() + "none.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    const CliRun noName = Cli({"calc", "deposit", "--batch"});
    EXPECT_EQ(noName.status, 2);
}

// Generated scenarios of every kind, some refused: the batch gives each single run's JSON, in
// input order, whether one worker or two run them.
TEST(CliBatch, ManyScenariosMatchTheSingleRunsInOrderOnOneAndTwoWorkers) {
    struct Kind {
        std::string name;
        std::vector<std::string> options;
    };
    const std::vector<Kind> kinds = {
        {"growth", {"lump", "annual", "rate", "years", "inflation", "increase"}},
        {"income", {"capital", "rate", "monthly"}},
        {"401k", {"balance", "salary", "contribution", "company", "raise", "return", "years"}},
        {"capital", {"capital", "rate", "years"}},
    };
    // A linear congruential step with a fixed seed gives the same 80 scenarios on every run.
    // Shifting right by 8 drops the low 8 bits before the modulus.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (const Kind& kind : kinds) {
        std::string lines;
        std::vector<std::vector<std::string>> singles;
        for (int i = 0; i < 80; ++i) {
            std::string json = "{";
            std::vector<std::string> words = {"calc", kind.name};
            for (const std::string& option : kind.options) {
                // Terms up to 60 years, so some exceed a calculator's limit and are refused.
                const std::string value =
                    option == "years" ? std::to_string(1 + next(60))
                                      : std::to_string(next(200000)) + "." + std::to_string(next(100));
                // A comma is written only once json holds more than its opening "{".
                json += (json.size() > 1 ? "," : "") + ("\"" + option + "\":\"" + value + "\"");
                words.insert(words.end(), {"--" + option, value});
            }
            lines += json + "}\n";
            words.push_back("--json");
            singles.push_back(words);
        }
        const std::string file = Scenarios(kind.name + "-many.jsonl", lines);
        // The same file runs on one worker and on two, and the output must keep input order either
        // way.
        for (const char* threads : {"1", "2"}) {
            const CliRun batch = Cli({"calc", kind.name, "--batch", file, "--threads", threads});
            const auto got = Lines(batch.out);
            ASSERT_EQ(got.size(), singles.size()) << kind.name;
            for (size_t i = 0; i < singles.size(); ++i) {
                const CliRun one = Cli(singles[i]);
                const std::string head = "{\"line\":" + std::to_string(i + 1) + ",\"status\":";
                // A refused scenario is matched only on its line, status 2 and the start of the
                // "error" key. The message text is not compared.
                if (one.status == 2)
                    EXPECT_EQ(got[i].rfind(head + "2,\"error\":", 0), 0u) << got[i];
                else
                    EXPECT_EQ(got[i],
                              head + std::to_string(one.status) + "," + one.out.substr(1, one.out.size() - 2))
                        << kind.name << " line " << i + 1 << " on " << threads;
            }
        }
    }
}

// --threads without --batch is a usage error. Each bad count below is refused by name, with
// nothing on stdout.
TEST(CliBatch, ThreadsGoWithABatchOnly) {
    EXPECT_EQ(
        Cli({"calc", "capital", "--capital", "1", "--rate", "5", "--years", "3", "--threads", "2"}).status,
        2);
    const std::string file = Scenarios("threads.jsonl", "{\"capital\":1,\"rate\":5,\"years\":3}\n");
    for (const char* bad : {"0", "257", "two", ""}) {
        const CliRun run = Cli({"calc", "capital", "--batch", file, "--threads", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--threads"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace qv
