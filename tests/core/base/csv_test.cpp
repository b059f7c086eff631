/*
 * Tests the CSV writer and reader as a pair: fields are quoted only when they must be, numbers are
 * written as plain decimals, and rows written with CsvLine read back unchanged through ReadCsv.
 * The reader also picks the separator from the first line, skips a leading byte order mark, keeps
 * blank lines as empty rows, records the first physical line of each row, and reports malformed
 * quotes with their line number.
 */
#include "core/base/csv.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

// Semicolons and non-ASCII text pass through unquoted; a comma, double quote, LF or CR forces
// quotes, and an inner quote is doubled.
TEST(CsvWriter, QuotesOnlyWhatMustBeQuoted) {
    const struct {
        std::string text, written;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"Acme, Inc.", "\"Acme, Inc.\""},
        {"the \"best\" fund", "\"the \"\"best\"\" fund\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\ronly", "\"cr\ronly\""},
        {"semi;colon €", "semi;colon €"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.written) << c.text;
    // Each line ends with CRLF, and an empty last field leaves a trailing comma.
    EXPECT_EQ(CsvLine({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

// A NaN is written as an empty field, doubles take their shortest form without an exponent, and
// Currency keeps four decimals: raw 15734226 is 1573.4226.
TEST(CsvWriter, NumbersArePlainDecimalsAtFullPrecision) {
    EXPECT_EQ(CsvNumber(0.1), "0.1");
    EXPECT_EQ(CsvNumber(0.10408951367381225), "0.10408951367381225");
    EXPECT_EQ(CsvNumber(99999.99999999991), "99999.99999999991");
    EXPECT_EQ(CsvNumber(1e20), "100000000000000000000");
    EXPECT_EQ(CsvNumber(-1e-5), "-0.00001");
    EXPECT_EQ(CsvNumber(4500.0), "4500");
    EXPECT_EQ(CsvNumber(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(CsvNumber(int64_t{-42}), "-42");
    EXPECT_EQ(CsvNumber(Currency::FromRaw(15734226)), "1573.4226");
    EXPECT_EQ(CsvNumber(Currency::FromRaw(-5000)), "-0.5000");
    EXPECT_EQ(IsoDate(Date::FromYmd(1997, 1, 7)), "1997-01-07");
    EXPECT_EQ(IsoDate(Date::FromYmd(2024, 12, 31)), "2024-12-31");

    // An empty cell gives an empty field, a date takes the ISO form, and CsvCellText leaves
    // "Sample, Fund" unquoted.
    const std::vector<std::pair<Cell, std::string>> cells = {
        {Cell{}, ""},
        {Cell{int16_t{7}}, "7"},
        {Cell{Currency::Units(12)}, "12.0000"},
        {Cell{12.345}, "12.345"},
        {Cell{Date::FromYmd(1997, 1, 17)}, "1997-01-17"},
        {Cell{std::string("Sample, Fund")}, "Sample, Fund"},
    };
    for (const auto& [cell, text] : cells) EXPECT_EQ(CsvCellText(cell), text);
}

TEST(CsvReader, ReadsBackWhatTheWriterWrote) {
    const std::vector<std::vector<std::string>> rows = {
        {"Name", "Note", "Value"},
        {"Acme, Inc.", "said \"hold\"", "12.5"},
        {"Fonds €", "first line\r\nsecond line\nthird", ""},
        {"", "", "-0.5000"},
        {"last", "\"", ","},
    };
    std::string text;
    for (const auto& r : rows) text += CsvLine(r);
    const CsvTable t = ReadCsv(text);
    ASSERT_FALSE(t.error) << *t.error;
    EXPECT_EQ(t.separator, ',');
    ASSERT_EQ(t.rows.size(), rows.size());
    const int lines[] = {1, 2, 3, 6, 7};  // the field with two line breaks takes three lines
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(t.rows[i].fields, rows[i]) << "row " << i;
        EXPECT_EQ(t.rows[i].line, lines[i]) << "row " << i;
    }
}

TEST(CsvReader, AnEmptyFieldAndALeadingByteOrderMarkComeBack) {
    // A mark written as part of the data must come back in the first field, so reading these
    // tables must not drop it.
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<std::vector<std::string>> tables[] = {
        {{""}},
        {{"a"}, {""}, {"b"}},
        {{bom + "Date", "Close"}, {"2024-01-05", "1"}},
        {{bom}, {bom + bom}},
    };
    for (const auto& rows : tables) {
        std::string text;
        for (const auto& r : rows) text += CsvLine(r);
        const CsvTable t = ReadCsv(text, ',');
        ASSERT_FALSE(t.error) << *t.error;
        ASSERT_EQ(t.rows.size(), rows.size()) << text;
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(t.rows[i].fields, rows[i]) << text;
    }
    // A lone empty field is written quoted, which tells it apart from a blank line, which reads
    // back as a row with no fields.
    EXPECT_EQ(CsvLine({""}), "\"\"\r\n");
}

// With no separator given, the first line decides: it holds a semicolon and no unquoted comma, so
// ';' is chosen and the quoted "1,5" stays whole.
TEST(CsvReader, SeparatorLineEndsBlankLinesAndByteOrderMark) {
    const CsvTable semi = ReadCsv(
        "\xEF\xBB\xBF"
        "Datum;Kurs\n02.01.2024;\"1,5\"\n\n03.01.2024;2,25");
    ASSERT_FALSE(semi.error);
    EXPECT_EQ(semi.separator, ';');
    ASSERT_EQ(semi.rows.size(), 4u);
    EXPECT_EQ(semi.rows[0].fields, (std::vector<std::string>{"Datum", "Kurs"}));
    EXPECT_EQ(semi.rows[1].fields, (std::vector<std::string>{"02.01.2024", "1,5"}));
    EXPECT_TRUE(semi.rows[2].fields.empty());
    EXPECT_EQ(semi.rows[3].line, 4);

    // A comma inside a quoted heading does not count; old Mac files end lines with CR alone.
    const CsvTable cr = ReadCsv("\"a,b\";c;d\r1;2;3\r");
    EXPECT_EQ(cr.separator, ';');
    ASSERT_EQ(cr.rows.size(), 2u);
    EXPECT_EQ(cr.rows[1].fields, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(cr.rows[1].line, 2);

    // A separator that is given overrides the guess, so the semicolon is ordinary text and the
    // fields are "a;b", "c" and "d".
    EXPECT_EQ(ReadCsv("a;b,c,d\n", ',').rows[0].fields.size(), 3u);
}

// On an unclosed quote, the rows read before the bad line are kept.
TEST(CsvReader, MalformedQuotesNameTheirLine) {
    const CsvTable open = ReadCsv("a,b\n1,2\n3,\"never closed\n4,5\n");
    ASSERT_TRUE(open.error);
    EXPECT_EQ(*open.error, "line 3: a quoted field has no closing quote");
    EXPECT_EQ(open.rows.size(), 2u);

    const CsvTable after = ReadCsv("a,b\n\"x\"y,2\n");
    ASSERT_TRUE(after.error);
    EXPECT_EQ(*after.error, "line 2: text after a closing quote");
}

}  // namespace
}  // namespace qv
