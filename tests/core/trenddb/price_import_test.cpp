/*
 * Tests turning price files into weekly trend values and handing them to the trend database.
 * ImportPrices takes the raw text with an optional column name or number and an optional day-month
 * order. It reports a status, the column used, whether the rows were daily or weekly, the rows
 * read, one point per week newest first, the skipped lines with reasons and how many old weeks
 * were dropped. An undecided slash date stops the import so the caller can ask and run it again
 * with an order. Other tests cover the summary, the title from the path, the guarded file read,
 * merging into held records, applying results to AppState and writing CSV.
 */
#include "core/trenddb/price_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/base/csv.h"

namespace qv {
namespace {

// Reads a fixture byte for byte in binary mode, so byte-order marks and line endings reach the
// parser unchanged. A missing file fails the test and returns an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QUORVANE_TEST_DATA) + "/prices/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Date D(int y, int m, int d) {
    return Date::FromYmd(y, m, d);
}

// Points as "YYYY-MM-DD value" for readable failures.
std::vector<std::string> Shown(const std::vector<PricePoint>& points) {
    std::vector<std::string> out;
    // CsvNumber prints each value in its shortest form, so the expected strings read "104.518" or
    // "7800" with no padding.
    for (const PricePoint& p : points) out.push_back(IsoDate(p.date) + " " + CsvNumber(p.value));
    return out;
}

// One fixture run: the column asked for, the heading actually used, the interval detected, the
// count of data rows read before the weekly reduction, the weekly points and the skipped lines.
struct FixtureCase {
    std::string file;
    std::string column;  // asked for; empty for the default
    std::string used;
    PriceInterval interval;
    int rowsRead;
    std::vector<std::string> points;  // newest first
    std::vector<SkippedLine> skipped;
};

TEST(PriceImport, RealWorldShapesGiveTheWeeklyValues) {
    // In a daily file each week gives one point, dated on its last row and carrying that row's
    // price. A week missing its Friday ends on Thursday, and the short last week ends on its
    // Tuesday. Weekly files keep each row, and no case drops older weeks.
    const FixtureCase cases[] = {
        // Holidays, a missing Friday, a missing week, a Sunday row (it closes the week that began
        // on Monday the 15th) and a last week of two days.
        {"daily_gaps.csv",
         "",
         "Close",
         PriceInterval::Daily,
         19,
         {"2024-01-30 104.518", "2024-01-21 104.016", "2024-01-11 102.761", "2024-01-05 101.757",
          "2023-12-29 100.753"},
         {}},
        {"daily_gaps.csv",
         "adj close",
         "Adj Close",
         PriceInterval::Daily,
         19,
         {"2024-01-30 102.518", "2024-01-21 102.016", "2024-01-11 100.761", "2024-01-05 99.757",
          "2023-12-29 98.753"},
         {}},
        {"weekly_newest_first.csv",
         "",
         "Close",
         PriceInterval::Weekly,
         5,
         {"2024-03-04 51.2", "2024-02-26 50.75", "2024-02-19 49.9", "2024-02-12 50.05", "2024-02-05 48.6"},
         {}},
        // Semicolons, a byte-order mark, d.m.y dates (15.01 decides) and decimal commas with
        // grouping dots.
        {"semicolon_decimal_comma.csv",
         "Schlusskurs",
         "Schlusskurs",
         PriceInterval::Daily,
         6,
         {"2024-01-15 1288.1", "2024-01-12 1279.95", "2024-01-05 1258.25"},
         {}},
        {"semicolon_decimal_comma.csv",
         "",
         "Schlusskurs",
         PriceInterval::Daily,
         6,
         {"2024-01-15 1288.1", "2024-01-12 1279.95", "2024-01-05 1258.25"},
         {}},
        // A column by its number.
        {"semicolon_decimal_comma.csv",
         "6",
         "Stücke",
         PriceInterval::Daily,
         6,
         {"2024-01-15 7800", "2024-01-12 11300", "2024-01-05 10100"},
         {}},
        // A German broker's file: the closing price, never the volume (1.250.300).
        {"german_broker.csv",
         "",
         "Schlusskurs",
         PriceInterval::Daily,
         5,
         {"2024-01-15 1288.1", "2024-01-12 1279.95", "2024-01-05 1258.25"},
         {}},
        // Nasdaq's: Close/Last with dollar signs, the volume before it.
        {"nasdaq_close_last.csv",
         "",
         "Close/Last",
         PriceInterval::Daily,
         6,
         {"2024-01-19 73.23", "2024-01-12 71.15", "2024-01-05 69.87"},
         {}},
        {"nasdaq_close_last.csv",
         "close/last",
         "Close/Last",
         PriceInterval::Daily,
         6,
         {"2024-01-19 73.23", "2024-01-12 71.15", "2024-01-05 69.87"},
         {}},
        {"nasdaq_close_last.csv",
         "4",
         "Open",
         PriceInterval::Daily,
         6,
         {"2024-01-19 72.1", "2024-01-12 70.8", "2024-01-05 70.1"},
         {}},
        // Yahoo's: Close before Adj Close.
        {"yahoo_daily.csv",
         "",
         "Close",
         PriceInterval::Daily,
         6,
         {"2024-01-09 185.14", "2024-01-05 181.18"},
         {}},
        {"yahoo_daily.csv",
         "Adj Close",
         "Adj Close",
         PriceInterval::Daily,
         6,
         {"2024-01-09 184.45", "2024-01-05 180.5"},
         {}},
        // m/d/y (03/25 decides), every field quoted, grouping commas, no Close column.
        {"mdy_investing.csv",
         "",
         "Price",
         PriceInterval::Weekly,
         4,
         {"2024-03-25 1234.5", "2024-03-18 1230.1", "2024-03-11 1220.05", "2024-03-04 1225"},
         {}},
        {"garbage.csv",
         "",
         "Close",
         PriceInterval::Weekly,
         3,
         {"2024-03-04 12.5", "2024-02-19 11.25", "2024-02-05 10.5"},
         {{3, "blank line"},
          {4, "the price 'null' is no number"},
          {5, "the date 'n/a' cannot be read"},
          {7, "the date 2024-02-19 is also on line 6"},
          {8, "the price '0' is not above zero"},
          {10, "the price 'abc' is no number"},
          {11, "no price"},
          {12, "blank line"},
          {13, "the date 'Data provided by somebody' cannot be read"}}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file + " " + c.column);
        // The date order is left unset, so every fixture must decide its own order from its dates.
        const PriceImport r = ImportPrices(Fixture(c.file), {c.column, std::nullopt});
        ASSERT_EQ(r.status, PriceImportStatus::Imported) << r.error;
        EXPECT_EQ(r.column, c.used);
        EXPECT_EQ(r.interval, c.interval);
        EXPECT_EQ(r.rowsRead, c.rowsRead);
        EXPECT_EQ(Shown(r.points), c.points);
        EXPECT_EQ(r.skipped, c.skipped);
        EXPECT_EQ(r.olderDropped, 0);
    }
}

TEST(PriceImport, TheTitleIsTheFileNameCutToTheTitleBox) {
    const std::string e50 = [] {
        std::string t;
        // Fifty two-byte characters make a name longer than the cut.
        for (int i = 0; i < 50; ++i) t += "\xC3\xA9";  // é
        return t;
    }();
    struct Case {
        std::string path, title;
    };
    // The title drops the directory and only the last extension, then keeps at most 44 characters.
    // Sixty x's become 44, and fifty two-byte characters become 44 characters, 88 bytes, never a
    // split character.
    const Case cases[] = {
        {"/data/prices/weekly.csv", "weekly"},
        {"fund.2024.csv", "fund.2024"},
        {"/p/" + std::string(60, 'x') + ".csv", std::string(44, 'x')},
        {"/p/" + e50 + ".csv", e50.substr(0, 88)},  // whole characters, not bytes
    };
    for (const Case& c : cases) EXPECT_EQ(ImportedDatabaseName(c.path), c.title) << c.path;
}

TEST(PriceImport, SummaryGivesRangeCountAndSkippedLines) {
    const PriceImport r = ImportPrices(Fixture("garbage.csv"));
    const std::string summary = ImportSummary(r);
    // The first summary line gives the oldest and newest weekly dates, the number of points, the
    // column, the rows read and the lines skipped. Each skipped line then follows on its own line
    // as "line N: reason".
    EXPECT_EQ(summary.substr(0, summary.find('\n')),
              "2024-02-05 to 2024-03-04: 3 weekly values of 'Close' from 3 weekly rows; 9 lines skipped");
    EXPECT_NE(summary.find("\nline 7: the date 2024-02-19 is also on line 6\n"), std::string::npos);
}

TEST(PriceImport, DayAndMonthOrder) {
    // Both dates have day and month at 12 or below, and no line decides. The import stops as
    // Ambiguous with the first such text and both readings, and no points; the caller runs it
    // again with an order.
    const std::string undecided = "Date,Close\n03/04/2020,10\n03/11/2020,11\n";
    const PriceImport ask = ImportPrices(undecided);
    ASSERT_EQ(ask.status, PriceImportStatus::Ambiguous);
    EXPECT_EQ(ask.ambiguousText, "03/04/2020");
    EXPECT_EQ(ask.asDayMonth, D(2020, 4, 3));
    EXPECT_EQ(ask.asMonthDay, D(2020, 3, 4));
    EXPECT_TRUE(ask.points.empty());

    // Each given order reads both lines. Day first makes 03/11/2020 the 3rd of November and month
    // first the 11th of March, with the points newest first.
    const PriceImport dmy = ImportPrices(undecided, {"", DateOrder::DMY});
    ASSERT_EQ(dmy.status, PriceImportStatus::Imported);
    EXPECT_EQ(Shown(dmy.points), (std::vector<std::string>{"2020-11-03 11", "2020-04-03 10"}));
    const PriceImport mdy = ImportPrices(undecided, {"", DateOrder::MDY});
    EXPECT_EQ(Shown(mdy.points), (std::vector<std::string>{"2020-03-11 11", "2020-03-04 10"}));

    // An order given wins over the data: a date it cannot read is skipped.
    const PriceImport forced =
        ImportPrices("Date,Close\n13/04/2020,10\n03/11/2020,11\n", {"", DateOrder::MDY});
    ASSERT_EQ(forced.status, PriceImportStatus::Imported);
    EXPECT_EQ(forced.skipped, (std::vector<SkippedLine>{{2, "the date '13/04/2020' cannot be read"}}));

    // Day equal to month reads the same either way; two-digit years are 20xx below 30.
    EXPECT_EQ(ImportPrices("Date,Close\n05/05/24,10\n").status, PriceImportStatus::Imported);
    EXPECT_EQ(ImportPrices("Date,Close\n05/05/24,10\n").points.at(0).date, D(2024, 5, 5));

    const PriceImport mixed = ImportPrices("Date,Close\n13/04/2020,10\n04/14/2020,11\n");
    EXPECT_EQ(mixed.status, PriceImportStatus::Failed);
    EXPECT_EQ(mixed.error,
              "the dates are day first on line 2 ('13/04/2020') and month first on line 3 ('04/14/2020')");
}

// Dots are day first by convention and dashes are when the data cannot tell: neither asks,
// whatever order is given for slashes.
TEST(PriceImport, DottedDatesAreDayFirstAndOnlySlashesAsk) {
    // Dotted dates read day first even when month first is given, single digits and two-digit
    // years included. Dashed dates read day first unless a line such as 01-13-2024 only works
    // month first; that line then turns 03-01-2024 into the 1st of March.
    const struct {
        std::string text;
        std::optional<DateOrder> given;
        std::vector<std::string> points;
    } cases[] = {
        {"Datum;Er\xC3\xB6"
         "ffnung;Schlusskurs;Volumen\n03.01.2024;12,1;12,5;1000\n10.01.2024;12,4;12,75;900\n",
         std::nullopt,
         {"2024-01-10 12.75", "2024-01-03 12.5"}},
        {"Date;Close\n03.01.2024;12,5\n", DateOrder::MDY, {"2024-01-03 12.5"}},
        {"Date;Close\n3.1.24;12,5\n", std::nullopt, {"2024-01-03 12.5"}},
        {"Date,Close\n03-01-2024,12.5\n03-02-2024,13\n", std::nullopt, {"2024-02-03 13", "2024-01-03 12.5"}},
        {"Date,Close\n03-01-2024,12.5\n01-13-2024,13\n", std::nullopt, {"2024-03-01 12.5", "2024-01-13 13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PriceImport r = ImportPrices(c.text, {"", c.given});
        ASSERT_EQ(r.status, PriceImportStatus::Imported) << r.error;
        EXPECT_EQ(Shown(r.points), c.points);
        EXPECT_TRUE(r.skipped.empty());
    }
    // A dotted date that reads only month first is no date.
    const PriceImport r = ImportPrices("Date;Close\n01.13.2024;12,5\n03.01.2024;12,5\n");
    ASSERT_EQ(r.status, PriceImportStatus::Imported) << r.error;
    EXPECT_EQ(Shown(r.points), (std::vector<std::string>{"2024-01-03 12.5"}));
    // The unreadable dotted line is skipped rather than turning the file month first.
    EXPECT_EQ(r.skipped.size(), 1u);
}

TEST(PriceImport, RefusesFilesWithoutPrices) {
    // Each failure names its cause. When no row holds a date and a price, the message quotes the
    // first skipped line. Column numbers start at 1 and the date column is refused as the price.
    // Headings are listed with control bytes escaped as \x1B. NUL bytes get a hint about UTF-16
    // without a byte-order mark.
    const struct {
        std::string text, column, error;
    } cases[] = {
        {"", "", "the file holds no heading line"},
        {"Date,Close\nn/a,x\n", "",
         "no line holds a date and a price (line 2: the date 'n/a' cannot be read)"},
        // A day or month of 0 is no date in either order: no question about the order.
        {"Date,Close\n00/05/2024,5\n", "",
         "no line holds a date and a price (line 2: the date '00/05/2024' has a day or month of 0)"},
        {"Date,Close\n\n05/07/0099,5\n", "",
         "no line holds a date and a price (line 3: the date '05/07/0099' has a year below 100)"},
        {"Date,Close\n2024-01-05,5\n", "1", "column 1 ('Date') holds the dates"},
        {"Date,Close\n2024-01-05,5\n", "3",
         "there is no column '3'; the columns are 'Date', 'Close' (or give a number from 1 to 2)"},
        {"Date,Close\x1b]0;t\x07\n2024-01-05,5\n", "Last",
         "there is no column 'Last'; the columns are 'Date', 'Close\\x1B]0;t\\x07' (or give a number from 1 "
         "to 2)"},
        {std::string("D\0a\0t\0e\0", 8), "",
         "the file holds NUL bytes: it may be UTF-16 text without a byte-order "
         "mark; save it as UTF-8 or UTF-16 with a byte-order mark"},
        {"Date,Note\n2024-01-05,up\n", "", "no column holds prices"},
        {"Date,Open,Close\n2024-01-05,1,2\n", "Last",
         "there is no column 'Last'; the columns are 'Date', 'Open', 'Close' (or give a number from 1 to 3)"},
        {"Date,Close\n2024-01-05,\"2\n", "", "line 2: a quoted field has no closing quote"},
    };
    for (const auto& c : cases) {
        const PriceImport r = ImportPrices(c.text, {c.column, std::nullopt});
        EXPECT_EQ(r.status, PriceImportStatus::Failed) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

TEST(PriceImport, TheClosingPriceByItsNameAndNeverAVolume) {
    // The price column is found by closing-price names in several languages and in any case, with
    // Close taking precedence over both Adj Close and Price. A column named as a volume is never
    // chosen, and each row puts 2 in the column expected.
    const struct {
        std::string heading, values, used;
    } cases[] = {
        {"Date,Open,Clôture,Volume", "1,2,30000", "Clôture"},
        {"Date,Open,CLÔTURE,Volume", "1,2,30000", "CLÔTURE"},
        {"Fecha,Apertura,Cierre,Volumen", "1,2,30000", "Cierre"},
        {"Data,Apertura,Chiusura,Volume", "1,2,30000", "Chiusura"},
        {"Datum,Open,Slot,Volume", "1,2,30000", "Slot"},
        {"Date,NAV,Volume", "2,30000", "NAV"},
        {"Date,Kurs,Umsatz", "2,30000", "Kurs"},
        {"Date,Price,Close", "1,2", "Close"},
        {"Date,Adj Close,Close", "1,2", "Close"},
        {"Date,Adj Close,Volume", "2,30000", "Adj Close"},
        {"Date,Schlusskurs (EUR),Volumen", "2,30000", "Schlusskurs (EUR)"},
        {"Date,Open,High,Low,Close,Volume", "1,1,1,2,30000", "Close"},
        // No name helps: the last numeric column that is no volume (whole and large).
        {"Date,A,B,C", "1.5,2.5,123456", "B"},
        // A named volume, though its figures could be prices.
        {"Date,Last,Volume", "2.5,3.5", "Last"},
        // A named price column without prices gives way.
        {"Date,Close,Last", "n/a,2", "Last"},
    };
    for (const auto& c : cases) {
        const PriceImport r = ImportPrices(c.heading + "\n2024-01-05," + c.values + "\n");
        ASSERT_EQ(r.status, PriceImportStatus::Imported) << c.heading << ": " << r.error;
        EXPECT_EQ(r.column, c.used) << c.heading;
        // Two cases choose a column holding 2.5 and so add 0.5: B, and Last beside a named volume
        // of 3.5.
        EXPECT_EQ(r.points.at(0).value, 2.0 + (c.used == "B"                               ? 0.5
                                               : c.used == "Last" && c.values == "2.5,3.5" ? 0.5
                                                                                           : 0))
            << c.heading;
    }
}

TEST(PriceImport, PricesWithCurrencySignsAndTheFilesDecimalMark) {
    // Currency signs and codes before or after the number are dropped, also across a non-breaking
    // space. Grouping and decimal marks depend on the value and the separator: 1.234,56 in a
    // semicolon file is 1234.56 and €1.234 there is 1234. A quoted 73,23 € in a comma file is
    // 73.23.
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"Date,Close\n2024-01-05,$73.23\n", 73.23},
        {"Date,Close\n2024-01-05,US$ 73.23\n", 73.23},
        {"Date,Close\n2024-01-05,EUR 73.23\n", 73.23},
        {"Date,Close\n2024-01-05,73.23 usd\n", 73.23},
        {"Date,Close\n2024-01-05,\"£1,234.50\"\n", 1234.5},
        {"Date,Close\n2024-01-05,Fr. 12.50\n", 12.5},
        {"Date,Close\n2024-01-05,\"73,23 €\"\n", 73.23},
        {"Date;Close\n2024-01-05;73,23 €\n", 73.23},
        {"Date;Close\n2024-01-05;1.234,56\n", 1234.56},
        {"Date;Close\n2024-01-05;1\xC2\xA0"
         "234,56\xC2\xA0€\n",
         1234.56},
        {"Date;Close\n2024-01-05;€1.234\n", 1234},
        {"Date\tOpen\tClose\n2024-01-05\t1,5\t2,5\n", 2.5},
        {"Date\tClose\n2024-01-05\t$2.5\n", 2.5},
    };
    for (const auto& c : cases) {
        const PriceImport r = ImportPrices(c.text);
        ASSERT_EQ(r.status, PriceImportStatus::Imported) << c.text << ": " << r.error;
        EXPECT_EQ(r.points.at(0).value, c.value) << c.text;
        EXPECT_EQ(r.points.at(0).date, D(2024, 1, 5)) << c.text;
    }
    // UTF-16 with its byte-order mark, either byte order.
    const std::string ascii = "Date,Close\n2024-01-05,9\n";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    // Each ASCII byte becomes two bytes, with the zero byte after it for little-endian and before
    // it for big-endian, behind the matching byte-order mark.
    for (char ch : ascii) {
        le += std::string{ch, '\0'};
        be += std::string{'\0', ch};
    }
    for (const std::string& text : {le, be}) {
        const PriceImport r = ImportPrices(text);
        ASSERT_EQ(r.status, PriceImportStatus::Imported) << r.error;
        EXPECT_EQ(r.points.at(0).value, 9);
    }
    // A 1.20M volume or a 0.36% change is no price.
    EXPECT_FALSE(ImportPrices("Date,Close\n2024-01-05,1.20M\n").rowsRead);
    EXPECT_FALSE(ImportPrices("Date,Close\n2024-01-05,0.36%\n").rowsRead);
}

TEST(PriceImport, TextFromTheFileIsEscapedInTheSummary) {
    // Escape bytes in a heading and in a price are written as \x1B in the summary, so it holds no
    // raw escape byte. The bad price is still reported as skipped, with its text.
    const PriceImport r =
        ImportPrices("Date,\x1b]0;pwned\x07\n2024-01-05,2\n2024-01-12,\x1b[2J\n2024-01-19,3\n");
    ASSERT_EQ(r.status, PriceImportStatus::Imported) << r.error;
    const std::string summary = ImportSummary(r);
    EXPECT_EQ(summary.find('\x1b'), std::string::npos) << summary;
    EXPECT_NE(summary.find("of '\\x1B]0;pwned\\x07'"), std::string::npos) << summary;
    EXPECT_NE(summary.find("line 3: the price '\\x1B[2J' is no number"), std::string::npos) << summary;
}

TEST(PriceFile, OnlyARegularFileOfBoundedSizeIsRead) {
    namespace fs = std::filesystem;
    // A directory under the temp path, named by the process id, holds a named pipe and a file one
    // byte over kMaxPriceFileBytes.
    const fs::path dir = fs::temp_directory_path() / ("qv-price-file-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.csv").string();
    { std::ofstream out(big); }
    fs::resize_file(big, kMaxPriceFileBytes + 1);  // sparse: nothing is written
    const std::string good = std::string(QUORVANE_TEST_DATA) + "/prices/yahoo_daily.csv";
    const struct {
        std::string path, error;
    } refused[] = {
        {dir.string(), "is a directory, not a price file"},
        // A pipe with no writer: refused at once, never waited on.
        {fifo, "is a pipe (FIFO), not a price file"},
        {"/dev/zero", "is a device, not a price file"},
        {big, "is larger than 64 MB; a price file is far smaller"},
        {(dir / "none.csv").string(), "No such file or directory"},
    };
    // Each refusal comes back as an error. The pipe has no writer, so opening or reading it would
    // wait, and the refusal comes first. A missing file gives the system's message.
    for (const auto& c : refused) {
        const auto r = ReadPriceFile(c.path);
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.error, c.error);
    }
    // A regular file within the limit comes back byte for byte as the fixture reads it.
    const auto read = ReadPriceFile(good);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, Fixture("yahoo_daily.csv"));
    fs::remove_all(dir);
}

TEST(PriceImport, KeepsTheNewestThousandWeeks) {
    // 1,100 weeks of weekday prices from Monday 2000-01-03; the oldest rows come last.
    std::string text = "Date,Open,Close\n";
    const Date start = D(2000, 1, 3);
    const int weeks = 1100;
    // Days run from the last offset down to 0, so the newest row is written first. The start is a
    // Monday, so offsets with remainder 5 or 6 are weekends and are skipped. Each value is its
    // offset plus 0.5, so a point's value names its day.
    for (int day = weeks * 7 - 1; day >= 0; --day) {
        if (day % 7 >= 5) continue;
        text += IsoDate(start.AddDays(day)) + ",1," + std::to_string(day) + ".5\n";
    }
    const PriceImport r = ImportPrices(text);
    ASSERT_EQ(r.status, PriceImportStatus::Imported) << r.error;
    EXPECT_EQ(r.rowsRead, weeks * 5);
    // All 1,100 weeks of five rows are read, but only the newest 1000 weekly points are kept and
    // the other 100 are counted.
    ASSERT_EQ(r.points.size(), 1000u);
    EXPECT_EQ(r.olderDropped, 100);
    // Each week's Friday, newest first.
    for (size_t k : {size_t{0}, size_t{1}, size_t{999}}) {
        // The k-th newest point is the Friday of week 1099 - k. For k = 0 that is 1099 × 7 + 4 =
        // 7697 days after the start, with the value 7697.5.
        const int friday = (weeks - 1 - static_cast<int>(k)) * 7 + 4;
        EXPECT_EQ(r.points[k], (PricePoint{start.AddDays(friday), friday + 0.5})) << k;
    }
    EXPECT_NE(ImportSummary(r).find("; the oldest 100 left out (a trend file holds 1000);"),
              std::string::npos);
}

// Builds a held record from its number as a 16-bit cell, a date cell that may hold a date or text,
// and a value.
TrendRecord Record(int number, Cell date, double value) {
    return {Cell{static_cast<int16_t>(number)}, std::move(date), Cell{value}};
}

TEST(PriceImport, MergeReportsOverlapsAndLetsTheCallerChoose) {
    // Records in memory: one typed as short-date text, not yet listed in date order.
    SetShortDateStyle({DateOrder::DMY, '/'});
    const std::vector<TrendRecord> held = {
        Record(1, Cell{std::string("19/01/2024")}, 20.0),
        Record(2, Cell{D(2024, 1, 5)}, 18.0),
        Record(3, Cell{D(2024, 1, 12)}, 19.0),
    };
    // Imported points run newest first. The 19th and the 12th also exist in memory, and the 26th
    // and 29 December are new.
    const std::vector<PricePoint> imported = {
        {D(2024, 1, 26), 21.5}, {D(2024, 1, 19), 20.5}, {D(2024, 1, 12), 19.5}, {D(2023, 12, 29), 17.5}};

    for (const OverlapWins wins : {OverlapWins::Existing, OverlapWins::Imported}) {
        const auto merged = MergeRecords(held, imported, wins);
        ASSERT_TRUE(merged) << merged.error;
        const RecordMerge& m = *merged.value;
        // Overlaps are listed newest first whichever side wins, and two new dates are added. The
        // merged records are renumbered from 1 in date order, newest first. The winner decides
        // only the value on overlapping dates, and the held text date stays text either way.
        EXPECT_EQ(m.overlapping, (std::vector<Date>{D(2024, 1, 19), D(2024, 1, 12)}));
        EXPECT_EQ(m.added, 2);
        const bool ours = wins == OverlapWins::Imported;
        const std::vector<TrendRecord> expected = {
            Record(1, Cell{D(2024, 1, 26)}, 21.5),
            Record(2, ours ? Cell{std::string("19/01/2024")} : Cell{std::string("19/01/2024")},
                   ours ? 20.5 : 20.0),
            Record(3, Cell{D(2024, 1, 12)}, ours ? 19.5 : 19.0),
            Record(4, Cell{D(2024, 1, 5)}, 18.0),
            Record(5, Cell{D(2023, 12, 29)}, 17.5),
        };
        EXPECT_EQ(m.records, expected);
    }

    // A held date that cannot be read makes the whole merge fail, naming its record number.
    const auto bad =
        MergeRecords({Record(1, Cell{std::string("soon")}, 1.0)}, imported, OverlapWins::Existing);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error, "the date of record 1 cannot be read");
}

TEST(PriceImport, NothingReachesMemoryUntilApplied) {
    AppState s;
    InstallTrendData(
        s,
        TrendData{"Held Fund", 12.0f, {{Cell{1996.0}, Cell{1.25}}}, {Record(1, Cell{D(2024, 1, 5)}, 18.0)}});
    s.LoadedFileName = "held.qrx";
    const PriceImport r = ImportPrices(Fixture("weekly_newest_first.csv"));
    // Merging works on a copy taken from the state and leaves the state untouched until a result
    // is applied.
    const auto merged = MergeRecords(TrendDataFromState(s).value->records, r.points, OverlapWins::Existing);
    ASSERT_TRUE(merged);
    EXPECT_EQ(s.RecordCount, 1);
    EXPECT_EQ(s.FileChanged, 0);

    // Applying a merge replaces only the records: the name, earnings, factor and loaded file name
    // stay, and the file is marked changed. WorkTable takes a column, then a row counted from 1 at
    // the newest. Column 1 holds the dates, so the first row is the newest import and the sixth is
    // the held record.
    ApplyMergedRecords(s, *merged.value);
    EXPECT_EQ(s.RecordCount, 6);
    EXPECT_EQ(s.DatabaseName, "Held Fund");
    EXPECT_EQ(s.EarningsCount, 1);
    EXPECT_EQ(s.EarningsFactor, 12.0f);
    EXPECT_EQ(s.LoadedFileName, "held.qrx");
    EXPECT_EQ(s.FileChanged, 1);
    EXPECT_EQ(s.WorkTable(1, 1), Cell{D(2024, 3, 4)});
    EXPECT_EQ(s.WorkTable(1, 6), Cell{D(2024, 1, 5)});

    // Applying an import as a new database replaces everything, clearing the earnings and the
    // loaded file name, and still marks the state changed. Column 0 holds the record number and
    // column 2 the value, so the fifth row is the oldest weekly point.
    ApplyImportedDatabase(s, TrendDataFromImport(r, "Imported"));
    EXPECT_EQ(s.RecordCount, 5);
    EXPECT_EQ(s.DatabaseName, "Imported");
    EXPECT_EQ(s.EarningsCount, 0);
    EXPECT_EQ(s.LoadedFileName, "");
    EXPECT_EQ(s.FileChanged, 1);
    EXPECT_EQ(s.WorkTable(0, 5), Cell{int16_t{5}});
    EXPECT_EQ(s.WorkTable(2, 5), Cell{48.6});
}

TEST(TrendCsv, RecordsThenEarnings) {
    // The month-first style lets the text date 1/17/1997 be written out as an ISO date.
    SetShortDateStyle({DateOrder::MDY, '/'});
    TrendData data{
        "Sample Fund",
        10.0f,
        {{Cell{1996.0}, Cell{1.25}}, {Cell{1995.0}, Cell{1.1}}},
        {Record(1, Cell{std::string("1/17/1997")}, 12.345), Record(2, Cell{D(1997, 1, 10)}, 12.25)}};
    // Records come first with CRLF line ends, then a blank line and the earnings table. With no
    // earnings, the blank line and the second table are left out.
    EXPECT_EQ(TrendDataCsv(data),
              "Record,Date,Value\r\n1,1997-01-17,12.345\r\n2,1997-01-10,12.25\r\n\r\n"
              "Year,Earnings\r\n1996,1.25\r\n1995,1.1\r\n");
    data.earnings.clear();
    EXPECT_EQ(TrendDataCsv(data), "Record,Date,Value\r\n1,1997-01-17,12.345\r\n2,1997-01-10,12.25\r\n");
}

}  // namespace
}  // namespace qv
