/*
 * Tests the compound-rate finder. CompoundRate turns a cost C, a value V and a term N of years
 * into an annual rate and a total gain. CompoundCalculate reads the same three figures from
 * InputValues slots 1 to 3 and checks them. For each accepted entry it writes one six-column grid
 * row, stores the rate in CompareValues and a row label in CompareNames, and appends a text record
 * to ReportTitles. Entries build up by calling CompoundCalculate again on the same AppState and
 * the same float row counter, so several tests depend on call order. A refused or failing entry
 * comes back as a Message and leaves the state, the counter and the report unchanged.
 */
#include "core/growth/compound_growth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The tests give every amount as a decimal string and parse it into Currency.
Currency Cy(const char* text) {
    return Currency::Parse(text);
}

constexpr const char* kCaption = "Find Annual Compound Rate";

// The shared record as the finder's load leaves it.
AppState FinderState() {
    // These sizes match what the finder expects: CompareValues and CompareNames take a row per
    // entry, InputValues uses slots 1 to 3, and ReportTitles uses blocks 1 and 2.
    AppState s;
    s.CurrencySymbol = "$";
    s.CompareValues.Redim(6, 28);
    s.CompareNames.Redim(1, 28);
    s.InputValues.Redim(3);
    s.ReportTitles.Redim(3);
    return s;
}

// The order is cost, value, term, in slots 1, 2 and 3.
void SetInputs(AppState& s, const char* C, const char* V, const char* N) {
    s.InputValues[1] = Cy(C);
    s.InputValues[2] = Cy(V);
    s.InputValues[3] = Cy(N);
}

std::vector<std::string> RowTexts(const CalcOutcome& out, int row) {
    std::vector<std::string> cells(6, "<none>");
    for (const GridWrite& w : out.writes)
        if (w.row == row && w.col >= 0 && w.col < 6) cells[static_cast<size_t>(w.col)] = w.text;
    return cells;
}

TEST(CompoundRateTest, RateAndGain) {
    struct Case {
        const char *C, *V, *N;
        double rate, gain;
    };
    // The expected figures fit rate = (V/C)^(1/N) - 1 and gain = V/C - 1. For example, 2000/1000
    // over 5 years gives 2^0.2 - 1 = 0.14869835 and a gain of 1.0. For 25000 to 200000 over 20
    // years, 8^(1/20) - 1 = 0.10956947 and the gain is 7. A loss of half over 5 years gives
    // 0.5^0.2 - 1 = -0.12944944.
    for (const Case& c :
         {Case{"1000", "2000", "5", 0.14869835, 1.0}, Case{"25000", "200000", "20", 0.10956947, 7.0},
          Case{"500", "1000", "6", 0.12246205, 1.0}, Case{"1000", "500", "5", -0.12944944, -0.5},
          Case{"1000", "1000", "5", 0.0, 0.0}}) {
        SCOPED_TRACE(std::string(c.C) + " " + c.V + " " + c.N);
        const CompoundResult r = CompoundRate(Cy(c.C), Cy(c.V), Cy(c.N));
        // The expected rates have eight decimals, so a tolerance of 5e-9 allows for their
        // rounding.
        EXPECT_NEAR(r.rate, c.rate, 5e-9);
        EXPECT_DOUBLE_EQ(r.gain, c.gain);
    }
}

// A negative or zero cost or value, or a zero term, must raise RuntimeError rather than return a
// result.
TEST(CompoundRateTest, ValueOfWrongSignOrZeroDivisorThrows) {
    EXPECT_THROW(CompoundRate(Cy("1000"), Cy("-500"), Cy("5")), RuntimeError);
    EXPECT_THROW(CompoundRate(Cy("-1000"), Cy("500"), Cy("5")), RuntimeError);
    EXPECT_THROW(CompoundRate(Cy("1000"), Cy("0"), Cy("5")), RuntimeError);
    EXPECT_THROW(CompoundRate(Cy("0"), Cy("500"), Cy("5")), RuntimeError);
    EXPECT_THROW(CompoundRate(Cy("1000"), Cy("500"), Cy("0")), RuntimeError);
}

TEST(CompoundCalculateTest, GridRowsOfEntries) {
    struct Case {
        const char *C, *V, *N, *name;
        std::vector<std::string> row;
    };
    // A grid row shows the name, the years, cost and value with the symbol and thousands
    // separators, the rate with three decimals and the gain with two. A zero prints without a
    // leading digit, as ".000%" and ".00%". An empty name leaves the first cell empty.
    const std::vector<Case> cases = {
        {"1000", "2000", "5", "Fund", {"Fund", "5", "$1,000.00", "$2,000.00", "14.870%", "100.00%"}},
        {"25000",
         "200000",
         "20",
         "House",
         {"House", "20", "$25,000.00", "$200,000.00", "10.957%", "700.00%"}},
        {"1000", "500", "5", "", {"", "5", "$1,000.00", "$500.00", "-12.945%", "-50.00%"}},
        {"1000", "1000", "5", "", {"", "5", "$1,000.00", "$1,000.00", ".000%", ".00%"}},
    };
    // One state serves all cases, so case i becomes entry i + 1 and lands on grid row i + 1.
    AppState s = FinderState();
    // CompoundCalculate adds one to this counter, passed by reference, for each accepted entry.
    float gridRowCount = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        SetInputs(s, c.C, c.V, c.N);
        const CalcOutcome out = CompoundCalculate(s, gridRowCount, c.name, kCaption);
        ASSERT_FALSE(out.message);
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(RowTexts(out, row), c.row);
        // Only the first entry sizes and clears the grid.
        EXPECT_EQ(out.gridRows.has_value(), i == 0);
        EXPECT_EQ(out.clearGrid, i == 0);
        if (i == 0) {
            EXPECT_EQ(*out.gridRows, 24);
        }
        EXPECT_EQ(s.ResultRows, row);
        EXPECT_EQ(gridRowCount, static_cast<float>(row));
        // The label is "Row", two spaces, then the entry number.
        EXPECT_EQ(s.CompareNames(0, row), "Row  " + std::to_string(row));
    }
    // Column 5 holds the rate in percent at Currency's four decimals: 14.869835 % becomes 14.8698,
    // -12.944944 % becomes -12.9449, and a zero rate stores 0.
    EXPECT_EQ(s.CompareValues(5, 1), Cy("14.8698"));
    EXPECT_EQ(s.CompareValues(5, 3), Cy("-12.9449"));
    EXPECT_EQ(s.CompareValues(5, 4), Cy("0"));
}

// Each record is a blank CRLF line, then a name line only when a name was given, then the figure
// line, then a rule. The second entry has no name, so it has no name line.
TEST(CompoundCalculateTest, ReportRecords) {
    AppState s = FinderState();
    float gridRowCount = 0;
    SetInputs(s, "1000", "2000", "5");
    CompoundCalculate(s, gridRowCount, "Fund", kCaption);
    SetInputs(s, "500", "1000", "6");
    CompoundCalculate(s, gridRowCount, "", kCaption);

    const std::string rule = " " + std::string(78, '_') + " \r\n";
    const std::string first =
        "\r\n Fund\r\n    5           $1,000.00          $2,000.00           14.8698%       100.0000%\r\n" +
        rule;
    const std::string second =
        "\r\n    6             $500.00          $1,000.00           12.2462%       100.0000%\r\n" + rule;
    // The report figures carry four decimals for the rate and the gain, where the grid shows three
    // and two.
    EXPECT_EQ(s.ReportTitles[1], first + second);
    // Right ends of cost, value, rate and gain at columns 25, 44, 63 and 79.
    const std::string figures = second.substr(2, second.find("\r\n", 2) - 2);
    EXPECT_EQ(figures.size(), 79u);
    // A column ends where its last character is not a space and the next one, if any, is a space,
    // so each figure is right-aligned to that column.
    for (size_t end : {25u, 44u, 63u, 79u}) {
        EXPECT_NE(figures[end - 1], ' ') << end;
        if (end < figures.size()) {
            EXPECT_EQ(figures[end], ' ') << end;
        }
    }
    // With only two entries, block 2 stays empty.
    EXPECT_EQ(s.ReportTitles[2], "");
}

TEST(CompoundCalculateTest, ChecksInOrderChangeNothing) {
    struct Case {
        const char *C, *V, *N;
        int16_t entries;
        Message message;
    };
    // The cases show the order of the checks. A term over 60 years is reported before a zero
    // figure and before the entry limit, and a zero figure before the limit. The year message
    // carries the caller's caption; the others use "Help".
    const std::vector<Case> cases = {
        {"0", "2000", "61", 0, {"Wrong entry, 60 Years limit.", kCaption}},
        {"1000", "2000", "61", 22, {"Wrong entry, 60 Years limit.", kCaption}},
        {"0", "2000", "5", 22, {"All three boxes must contain figures", "Help"}},
        {"1000", "0", "5", 0, {"All three boxes must contain figures", "Help"}},
        {"1000", "2000", "0", 0, {"All three boxes must contain figures", "Help"}},
        {"1000", "2000", "5", 22, {"Limit of 22 entries", "Help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.text);
        AppState s = FinderState();
        SetInputs(s, c.C, c.V, c.N);
        // The counters start at the case's entry count, so the checks can show that a refusal
        // leaves them as they were.
        s.ResultRows = c.entries;
        float gridRowCount = c.entries;
        const CalcOutcome out = CompoundCalculate(s, gridRowCount, "x", kCaption);
        ASSERT_TRUE(out.message);
        EXPECT_EQ(*out.message, c.message);
        EXPECT_TRUE(out.writes.empty());
        EXPECT_FALSE(out.clearGrid);
        EXPECT_EQ(s.ResultRows, c.entries);
        EXPECT_EQ(gridRowCount, c.entries);
        EXPECT_EQ(s.ReportTitles[1], "");
    }
}

// A term of exactly 60 is accepted. Entries 1 to 12 go to report block 1 and 13 to 22 to block 2.
// The refused 23rd entry appends nothing.
TEST(CompoundCalculateTest, SixtyYearsAcceptedAndPagesSplitAtThirteen) {
    AppState s = FinderState();
    float gridRowCount = 0;
    SetInputs(s, "1000", "2000", "60");
    for (int k = 1; k <= 22; ++k) ASSERT_FALSE(CompoundCalculate(s, gridRowCount, "", kCaption).message) << k;
    const std::string rule = " " + std::string(78, '_') + " \r\n";
    auto records = [&](const std::string& text) {
        size_t n = 0;
        // Counts the records by counting their rules, restarting each search one character past
        // the last match.
        for (size_t at = text.find(rule); at != std::string::npos; at = text.find(rule, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(records(s.ReportTitles[1]), 12u);
    EXPECT_EQ(records(s.ReportTitles[2]), 10u);
    EXPECT_EQ(s.ResultRows, 22);
    const CalcOutcome out = CompoundCalculate(s, gridRowCount, "", kCaption);
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->text, "Limit of 22 entries");
    EXPECT_EQ(records(s.ReportTitles[2]), 10u);
}

// Each case first makes one good entry, then gives inputs that pass the entry checks but make the
// arithmetic fail. The failure must leave row 1, the counter and the report as they were, and must
// leave row 2 empty.
TEST(CompoundCalculateTest, ArithmeticFailureAddsNoEntry) {
    struct Case {
        const char* C;
        const char* V;
        const char* N;
    };
    const Case cases[] = {
        {"1000", "-500", "5"},               // no logarithm of a negative ratio
        {"0.0001", "900000000000000", "1"},  // the rate in percent leaves the Currency range
        {"2850", "900000000000000", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.C) + " " + c.V + " " + c.N);
        AppState s = FinderState();
        float gridRowCount = 0;
        SetInputs(s, "1000", "2000", "5");
        ASSERT_FALSE(CompoundCalculate(s, gridRowCount, "first", kCaption).message);
        const std::string report = s.ReportTitles[1];

        SetInputs(s, c.C, c.V, c.N);
        const CalcOutcome out = CompoundCalculate(s, gridRowCount, "second", kCaption);
        ASSERT_TRUE(out.message);
        EXPECT_EQ(*out.message, (Message{"Wrong entry, try again", "Help"}));
        EXPECT_TRUE(out.writes.empty());
        EXPECT_EQ(s.ResultRows, 1);
        EXPECT_EQ(gridRowCount, 1.0f);
        EXPECT_EQ(s.CompareNames(0, 2), "");
        // A default Currency is the value of a CompareValues slot that was never written.
        EXPECT_EQ(s.CompareValues(5, 2), Currency{});
        EXPECT_EQ(s.ReportTitles[1], report);
    }
}

}  // namespace
}  // namespace qv
