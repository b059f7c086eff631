// What --json and --csv write: the figures as the grid shows them, one type a field, every key of
// an object once; --raw keeps the calculators' own values. And how option values are read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/base/csv.h"
#include "core/base/figures.h"
#include "core/cli/json_writer.h"
#include "support/cli_run.h"

namespace qv {
namespace {

[[maybe_unused]] const bool kNoSettings = setenv("XDG_CONFIG_HOME", "/nonexistent", 1) == 0;

// One case of each calculator's kinds of cells: the percentage income's 0.0005 withdrawals, the
// capital's double rows and its totals' counter, the fixed income's last row, the 401(k)'s first
// contribution and the plan rules' extra columns, the compound finder's rates.
const char* const kCalcCases[] = {
    "growth --lump 1000 --annual 100 --rate 10 --years 3 --inflation 3 --increase 5",
    "income --capital 1000000 --rate 4 --percent 4 --years 2",
    "income --capital 100000 --rate 5 --percent 6 --years 3",
    "income --capital 100000 --rate 5 --monthly 3000",
    "capital --capital 100000 --rate 5 --years 3",
    "401k --balance 10000 --salary 50000 --contribution 5 --company 4 --raise 4 --return 10 --years 3",
    "401k --balance 0 --salary 400000 --contribution 10 --company 4 --raise 4 --return 10 --years 2 --match "
    "basic --age 58",
    "compound --cost 1000 --value 2000 --years 7 --name Fund",
    "compound --cost 1000 --value 500 --years 5 --name Loss",
};

// A grid text as a plain figure: no symbol, no grouping, no "%", a zero before a bare point.
std::string Plain(std::string text, const std::string& symbol) {
    if (const size_t at = text.find(symbol); at != std::string::npos) text.erase(at, symbol.size());
    std::string out;
    for (char c : text)
        if (c != ',' && c != '%' && c != ' ') out += c;
    if (out.rfind(".", 0) == 0) out.insert(0, "0");
    if (out.rfind("-.", 0) == 0) out.insert(1, "0");
    return out;
}

// The grid's rows that hold a year (or a compound entry's name) and the totals line, in order.
std::vector<std::vector<std::string>> GridLines(const std::string& args) {
    // The grid as the window shows it, read back from the aligned columns would lose blanks: the
    // JSON's "grid" holds it cell by cell.
    const CliRun r = CliLine("calc " + args + " --symbol DM --json");
    EXPECT_EQ(r.status, 0) << args << r.err;
    const size_t from = r.out.find("\"grid\":[") + 8;
    const size_t to = r.out.find("]],\"message\"");
    std::vector<std::vector<std::string>> lines;
    const std::string grid = r.out.substr(from, to + 1 - from);
    const std::regex row(R"re(\[((?:"[^"]*",?)*)\])re"), cell(R"re("([^"]*)")re");
    for (auto m = std::sregex_iterator(grid.begin(), grid.end(), row); m != std::sregex_iterator(); ++m) {
        std::vector<std::string> cells;
        const std::string body = (*m)[1];
        for (auto c = std::sregex_iterator(body.begin(), body.end(), cell); c != std::sregex_iterator(); ++c)
            cells.push_back((*c)[1]);
        if (!cells.empty() && !cells.front().empty()) lines.push_back(cells);
    }
    return lines;
}

TEST(CliExport, CsvWritesEveryFigureAsTheGridShowsIt) {
    for (const char* args : kCalcCases) {
        SCOPED_TRACE(args);
        const CliRun csv = CliLine(std::string("calc ") + args + " --symbol DM --csv");
        ASSERT_EQ(csv.status, 0) << csv.err;
        const CsvTable table = ReadCsv(csv.out);
        const auto grid = GridLines(args);
        ASSERT_EQ(table.rows.size(), grid.size() + 1);
        for (size_t i = 0; i < grid.size(); ++i) {
            const std::vector<std::string>& fields = table.rows[i + 1].fields;
            // The plan rules' extra columns are past the grid's.
            ASSERT_GE(fields.size(), grid[i].size());
            EXPECT_EQ(fields[0], grid[i][0] == "Total:" ? "Total" : grid[i][0]);
            for (size_t col = 1; col < grid[i].size(); ++col)
                EXPECT_EQ(fields[col], Plain(grid[i][col], "DM")) << "row " << i + 1 << " column " << col;
            for (size_t col = grid[i].size(); col < fields.size(); ++col)
                EXPECT_TRUE(std::regex_match(fields[col], std::regex(R"(-?\d+\.\d\d)"))) << fields[col];
        }
    }
}

// The items of the JSON's "rows" and "totals" arrays, row by row.
std::vector<std::vector<std::string>> JsonRows(const std::string& json, const std::string& key) {
    const size_t from = json.find("\"" + key + "\":[");
    EXPECT_NE(from, std::string::npos) << key << " in " << json;
    std::vector<std::vector<std::string>> rows;
    if (from == std::string::npos) return rows;
    size_t i = from + key.size() + 4;
    const bool nested = key == "rows";
    std::vector<std::string>* row = nullptr;
    if (!nested) row = &rows.emplace_back();
    const std::regex item(R"("(?:[^"\\]|\\.)*"|-?[0-9][0-9.eE+-]*|null)");
    for (int depth = 1; depth > 0 && i < json.size();) {
        const char c = json[i];
        if (c == '[') {
            ++depth, ++i;
            row = &rows.emplace_back();
        } else if (c == ']') {
            --depth, ++i;
        } else if (c == ',') {
            ++i;
        } else {
            std::smatch m;
            const std::string rest = json.substr(i, 64);
            EXPECT_TRUE(std::regex_search(rest, m, item, std::regex_constants::match_continuous)) << rest;
            if (m.empty()) break;
            row->push_back(m.str());
            i += static_cast<size_t>(m.length());
        }
    }
    return rows;
}

TEST(CliExport, JsonHasOneTypeAFieldAndTheTotalsCountTheYears) {
    const std::regex whole(R"(\d+)"), figure(R"("-?\d+\.\d{2,3}")");
    for (const char* args : kCalcCases) {
        SCOPED_TRACE(args);
        const CliRun r = CliLine(std::string("calc ") + args + " --json");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = JsonRows(r.out, "rows");
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            // The year (or the compound finder's term) a whole number, every other figure text
            // with the grid's decimals: cents, or a rate's two or three.
            ASSERT_FALSE(row.empty());
            EXPECT_TRUE(std::regex_match(row[0], whole)) << row[0];
            for (size_t k = 1; k < row.size(); ++k) EXPECT_TRUE(std::regex_match(row[k], figure)) << row[k];
        }
        if (r.out.find("\"totals\":null") != std::string::npos) continue;
        const auto totals = JsonRows(r.out, "totals");
        ASSERT_EQ(totals.size(), 1u);
        EXPECT_EQ(totals[0][0], std::to_string(rows.size()));
        for (size_t k = 1; k < totals[0].size(); ++k)
            EXPECT_TRUE(std::regex_match(totals[0][k], figure)) << totals[0][k];
    }
}

TEST(CliExport, RawKeepsTheCalculatorsValues) {
    const struct {
        std::string args, shown, raw;
    } cases[] = {
        {"calc income --capital 1000000 --rate 4 --percent 4 --years 2 --csv",
         "1,40000.00,40000.00,999999.99", "1,40000.0000,40000.0005,999999.9905"},
        {"calc capital --capital 100000 --rate 5 --years 3 --json", "\"totals\":[3,\"90631.02\"",
         "\"totals\":[4,90631.01846606993,"},
        {"calc income --capital 100000 --rate 5 --monthly 3000 --json",
         "[3,\"918.04\",\"35737.15\",\"0.00\"]", "[3,\"918.0433\",\"35737.1503\",0]"},
        {"calc deposit --deposit 100 --rate 5 --every month --json", "{\"yearAmount\":\"1232.50\"",
         "{\"yearAmount\":\"1232.5000\""},
        {"calc deposit --deposit 100 --rate 5 --every month --csv", "\r\n1232.50\r\n", "\r\n1232.5000\r\n"},
        {"risk income --capital 1000000 --years 2 --percent 4 --mean 5 --stdev 0 --paths 2 --csv",
         "1,1010000.00,1010000.00,1010000.00,1010000.00,1010000.00,0,1010000.00,40000.00,",
         "1,1010000.0005,1010000.0005,1010000.0005,1010000.0005,1010000.0005,0,1010000.0005,40000.0005,"},
        {"risk income --capital 1000000 --years 2 --percent 4 --mean 5 --stdev 0 --paths 2 --json",
         "\"withdrawals\":{\"10\":[\"40000.00\",\"40400.00\"]", "\"withdrawals\":{\"10\":[\"40000.0005\","},
        {"solve growth --for annual --target 1000000 --lump 0 --rate 7 --years 25 --json",
         "\"achieved\":\"1000000.38\"}", "\"achieved\":\"1000000.3846\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun shown = CliLine(c.args);
        const CliRun raw = CliLine(c.args + " --raw");
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(raw.status, 0) << raw.err;
        EXPECT_NE(shown.out.find(c.shown), std::string::npos) << shown.out;
        EXPECT_NE(raw.out.find(c.raw), std::string::npos) << raw.out;
    }
    // A batch passes --raw to every scenario.
    const std::string file = testing::TempDir() + "export_raw.jsonl";
    std::ofstream(file) << "{\"capital\":100000,\"rate\":5,\"years\":3}\n";
    EXPECT_NE(Cli({"calc", "capital", "--batch", file}).out.find("\"totals\":[3,\"90631.02\""),
              std::string::npos);
    EXPECT_NE(Cli({"calc", "capital", "--batch", file, "--raw"}).out.find("\"totals\":[4,90631.01846606993,"),
              std::string::npos);
    const CliRun alone = CliLine("calc capital --capital 100000 --rate 5 --years 3 --raw");
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--raw goes with --json or --csv"), std::string::npos);
}

// The keys of a JSON object's outermost level.
std::vector<std::string> TopKeys(const std::string& json) {
    std::vector<std::string> keys;
    int depth = 0;
    bool inString = false, expectKey = false;
    std::string current;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                if (expectKey) keys.push_back(current);
                expectKey = false;
            } else if (expectKey) {
                current += c;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
            expectKey = depth == 1 && (json[i - 1] == '{' || json[i - 1] == ',');
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

TEST(CliExport, AnObjectNamesEachKeyOnce) {
    cli::JsonObject object;
    object.Add("target", "1");
    EXPECT_THROW(object.Add("target", "2"), cli::RepeatedJsonKey);
    EXPECT_EQ(object.Text(), "{\"target\":1}");

    // The growth plan's solve names the success rate sought apart from the plan's final value.
    const CliRun r = CliLine(
        "risk growth --lump 1000 --annual 5000 --years 5 --mean 7 --stdev 10 --paths 100 --solve annual "
        "--success 80 --target 200000 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> keys = TopKeys(r.out);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << r.out;
    EXPECT_NE(r.out.find("\"successTarget\":80,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"target\":\"200000.00\""), std::string::npos) << r.out;
}

// The JSON keys every verb writes are the ones the manual page lists.
TEST(CliExport, TheManualPageListsEveryJsonKey) {
    std::ifstream in(std::string(QUORVANE_TEST_DATA) + "/../../data/quorvane.1");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(page.empty());
    for (const std::string& args : std::vector<std::string>{
             "calc 401k --balance 0 --salary 400000 --contribution 10 --company 4 --raise 4 --return 10 "
             "--years 2 "
             "--match basic --json",
             "calc deposit --deposit 100 --rate 5 --every month --json",
             "risk income --capital 1000000 --years 2 --percent 4 --mean 5 --stdev 1 --paths 2 --json",
             "risk growth --lump 1000 --annual 0 --years 3 --history " + std::string(QUORVANE_TEST_DATA) +
                 "/risk/returns_semicolon.csv --json",
             "risk growth --lump 1000 --annual 5000 --years 5 --mean 7 --stdev 10 --paths 20 --solve annual "
             "--success 80 --json",
             "solve income --for monthly --years 30 --capital 1000000 --rate 5 --json"}) {
        SCOPED_TRACE(args);
        const CliRun r = CliLine(args);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string& key : TopKeys(r.out))
            EXPECT_NE(page.find(".B " + key + "\n"), std::string::npos) << key;
    }
}

TEST(CliNumbers, ARateReadsTheSameOnEveryDesktopOrIsRefusedByName) {
    const std::string growth = "calc growth --lump 1000 --annual 0 --years 1 --json --rate ";
    const CliRun point = CliLine(growth + "7.5");
    ASSERT_EQ(point.status, 0) << point.err;
    // A calculator's rate has no cap of its own, as in its window; the risk view's boxes do.
    EXPECT_EQ(CliLine(growth + "7500").status, 0);
    // A desktop with a decimal comma changes nothing: the command line has one reading.
    for (const NumberLocale& desktop : {NumberLocale{}, NumberLocale{",", "."}}) {
        const NumberLocale before = DesktopNumbers();
        SetDesktopNumbers(desktop);
        for (const char* same : {"7,5", "7,50", "7.500", "7.5%", "7,5%"}) {
            SCOPED_TRACE(same);
            EXPECT_EQ(CliLine(growth + same).out, point.out);
        }
        const struct {
            std::string args, says;
        } refused[] = {
            {growth + "7,500", "--rate '7,500' is ambiguous"},
            {growth + "7,500%", "--rate '7,500%' is ambiguous"},
            {"calc growth --lump 1000 --annual 0 --years 1 --rate 5 --inflation 2,500",
             "--inflation '2,500'"},
            {"calc 401k --balance 1 --salary 1 --contribution 5 --company 1,000 --raise 1 --return 1 --years "
             "1",
             "--company '1,000' is ambiguous"},
            {"calc deposit --deposit 100 --rate 1,250 --every month", "--rate '1,250' is ambiguous"},
            {"solve growth --for annual --target 1000000 --lump 0 --rate 7,000 --years 25", "--rate '7,000'"},
            {"risk growth --lump 1000 --annual 0 --years 2 --mean 7,500 --stdev 1", "--mean '7,500'"},
            {"risk growth --lump 1000 --annual 0 --years 2 --mean 7 --stdev 1001", "--stdev wants a percent"},
            {"risk income --capital 1000 --years 2 --monthly 10 --mean 5 --stdev 1 --solve monthly --success "
             "90,000",
             "--success '90,000'"},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.args);
            const CliRun r = CliLine(c.args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
        SetDesktopNumbers(before);
    }
    EXPECT_EQ(CliLine(growth + "1000").status, 0);
}

TEST(CliNumbers, MoneyGroupsThousandsAsTheWindowsDo) {
    // A comma with three digits after it groups in money, as the boxes read it on an en_US desktop:
    // money is kept in cents, and no one types a tenth of a cent.
    const std::string capital = "calc capital --rate 5 --years 3 --json --capital ";
    const CliRun plain = CliLine(capital + "1234");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(CliLine(capital + "1,234").out, plain.out);
    EXPECT_EQ(CliLine(capital + "$1,234.00").out, plain.out);
    EXPECT_EQ(CliLine(capital + "1.234,00").out, plain.out);
    EXPECT_EQ(CliLine(capital + "1234,5").out, CliLine(capital + "1234.5").out);
}

}  // namespace
}  // namespace qv
