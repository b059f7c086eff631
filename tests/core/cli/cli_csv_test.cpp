// calc --csv, trend import and trend export on the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"
#include "core/trenddb/qrx_file.h"
#include "support/cli_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// No settings file: the default symbol is "$".
[[maybe_unused]] const bool kNoSettings = setenv("XDG_CONFIG_HOME", "/nonexistent", 1) == 0;

// The file is read in binary, so "\r\n" compares byte for byte with stdout.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CliCsv, EachCalculatorsRowsAtFullPrecisionWithTheTotalsRow) {
    const struct {
        std::string args, csv;
    } cases[] = {
        {"growth --lump 1000 --annual 100 --rate 10 --years 3 --inflation 3 --increase 5",
         "Year Number,Annual Investment,Interest/Growth Compounded,Current Value\r\n"
         "1,1100.0000,110.0000,1173.7000\r\n2,105.0000,127.8700,1364.3729\r\n3,110.2500,147.4623,1573."
         "4226\r\n"
         "Total,1315.2500,258.1726,1573.4226\r\n"},
        // The totals line has no salary total: its cell stays empty.
        {"401k --balance 10000 --salary 50000 --contribution 5 --company 4 --raise 4 --return 10 --years 3",
         "Year Number,Annual Salary,Combined Contributions,Interest/Growth Compounded,Current Value\r\n"
         "1,50000.0000,4500,1450.0000,15950.0000\r\n2,52000.0000,4680.0000,2063.0000,22693.0000\r\n"
         "3,54080.0000,4867.2000,2756.0200,30316.2200\r\nTotal,,24047.2000,6269.0200,30316.2200\r\n"},
        {"income --capital 100000 --rate 5 --percent 6 --years 3",
         "Year Number,Interest/Growth Compounded,Annual Income Withdrawn,Current Value\r\n"
         "1,5000.0000,6000.0005,99000.00050000001\r\n2,4950.0000,5940.0005,98010.00050000001\r\n"
         "3,4900.5000,5880.6005,97029.9005\r\nTotal,14850.5000,17820.6015,97029.9005\r\n"},
        {"capital --capital 100000 --rate 5 --years 3",
         "Year Number,Annual Investment,Interest/Growth Compounded,Current Value\r\n"
         "1,30210.339488689977,1510.516974434499,31720.856463124477\r\n"
         "2,30210.339488689977,3096.56,65027.75574940518\r\n3,30210.339488689977,4761.9,99999.99999999991\r\n"
         "Total,90631.01846606993,9368.98153392998,99999.99999999991\r\n"},
        {"compound --cost 1000 --value 2000 --years 7",
         "Name of Investment,Term in Years,Cost of Investment,Current or Future Value,Annual Compound,"
         "Total Gain/Loss\r\n,7.0000,1000.0000,2000.0000,0.10408951367381225,1\r\n"},
        {"deposit --deposit 100 --rate 5 --every month", "Amount at end of Year\r\n1232.5000\r\n"},
        // Nothing is left but zeros; the symbol never reaches the CSV.
        {"growth --lump 0 --annual 0 --rate 0 --years 2 --symbol €",
         "Year Number,Annual Investment,Interest/Growth Compounded,Current Value\r\n"
         "1,0.0000,0.0000,0.0000\r\n2,0.0000,0.0000,0.0000\r\nTotal,0.0000,0.0000,0.0000\r\n"},
    };
    for (const auto& c : cases) {
        // Every case gets --csv --raw, so these expected texts hold unrounded figures.
        std::vector<std::string> args = Words("calc " + c.args + " --csv --raw");
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, c.csv) << c.args;
        // A successful run writes nothing to stderr.
        EXPECT_EQ(r.err, "");
    }
}

TEST(CliCsv, NamesWithCommasAndTheEuroSymbolAreQuotedNotShown) {
    const CliRun r = Cli({"calc", "compound", "--cost", "1000", "--value", "2000", "--years", "7", "--name",
                          "Fonds \"Ümlaut\", €", "--symbol", "€", "--csv", "--raw"});
    EXPECT_EQ(r.status, 0);
    // The header line is skipped up to its first "\r\n". The name's comma forces quoting, and each
    // inner quote is doubled.
    EXPECT_EQ(r.out.substr(r.out.find("\r\n") + 2),
              "\"Fonds \"\"Ümlaut\"\", €\",7.0000,1000.0000,2000.0000,0.10408951367381225,1\r\n");
}

// A rate of 0 is refused as a calculation (status 1), with the message on stderr and no CSV rows.
// Conflicting options are usage errors (status 2).
TEST(CliCsv, RefusalsPrintNoRowsAndBadCombinationsAreUsageErrors) {
    const CliRun refused = Cli(Words("calc capital --capital 1 --rate 0 --years 5 --csv"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Wrong entry, try again\n");

    const CliRun both = Cli(Words("calc capital --capital 1 --rate 5 --years 3 --csv --json"));
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--json and --csv exclude each other"), std::string::npos);
    // The report verb takes no --csv.
    EXPECT_EQ(Cli(Words("report growth --lump 1 --annual 1 --rate 5 --years 3 --csv")).status, 2);
}

// Each test gets its own directory, named by process id under the temp directory. It is removed
// before and after, so files from an earlier run cannot trigger the exists-refusal.
class TrendIo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvane-trend-io-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string In(const std::string& name) { return (dir_ / name).string(); }
    // Price fixtures come from the test data directory, not from the per-test directory.
    static std::string Prices(const std::string& name) {
        return std::string(QUORVANE_TEST_DATA) + "/prices/" + name;
    }
    fs::path dir_;
};

// 19 daily rows are reduced to 5 weekly values. Records are stored newest first: records[0] is
// 2024-01-30 and records[4] is 2023-12-29.
TEST_F(TrendIo, ImportWritesANewTrendFileAndRefusesToReplaceOne) {
    const std::string qrx = In("fund.qrx");
    const CliRun r =
        Cli({"trend", "import", Prices("daily_gaps.csv"), "--out", qrx, "--name", "Daily, Fund"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "2023-12-29 to 2024-01-30: 5 weekly values of 'Close' from 19 daily rows; no lines skipped\n");
    const auto read = ReadQrxFile(qrx);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->name, "Daily, Fund");
    ASSERT_EQ(read.value->records.size(), 5u);
    EXPECT_EQ(read.value->records[0].date, Cell{Date::FromYmd(2024, 1, 30)});
    EXPECT_EQ(read.value->records[0].value, Cell{104.518});
    EXPECT_EQ(read.value->records[4].date, Cell{Date::FromYmd(2023, 12, 29)});

    // Without --force, an existing output file is refused with status 1 and left as it was, still
    // holding 5 records.
    const CliRun again = Cli({"trend", "import", Prices("garbage.csv"), "--out", qrx});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "quorvane: " + qrx + " exists; give --force to replace it\n");
    EXPECT_EQ(ReadQrxFile(qrx).value->records.size(), 5u);

    // With --force, the unreadable lines are listed after the summary, and the old file is kept
    // with ".bak" appended.
    const CliRun forced = Cli({"trend", "import", Prices("garbage.csv"), "--out", qrx, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(forced.out.find("\nline 13: the date 'Data provided by somebody' cannot be read\n"),
              std::string::npos);
    EXPECT_EQ(ReadQrxFile(qrx).value->name, "garbage");  // the CSV's name when none is given
    EXPECT_TRUE(fs::exists(qrx + ".bak"));
}

// By default the closing column 'Close/Last' is found. A name, a 1-based position ("2") or a name
// in other case ("high" for 'High') picks the same or another column. Each run needs --force
// because all of them write nasdaq.qrx.
TEST_F(TrendIo, ImportTakesTheClosingPriceOrTheColumnNamed) {
    const struct {
        std::vector<std::string> column;
        std::string summary;
    } cases[] = {
        {{},
         "2024-01-05 to 2024-01-19: 3 weekly values of 'Close/Last' from 6 daily rows; no lines skipped\n"},
        {{"--column", "Close/Last"},
         "2024-01-05 to 2024-01-19: 3 weekly values of 'Close/Last' from 6 daily rows; no lines skipped\n"},
        {{"--column", "2"},
         "2024-01-05 to 2024-01-19: 3 weekly values of 'Close/Last' from 6 daily rows; no lines skipped\n"},
        {{"--column", "high"},
         "2024-01-05 to 2024-01-19: 3 weekly values of 'High' from 6 daily rows; no lines skipped\n"},
    };
    for (const auto& c : cases) {
        const std::string qrx = In("nasdaq.qrx");
        std::vector<std::string> args = {"trend", "import", Prices("nasdaq_close_last.csv"),
                                         "--out", qrx,      "--force"};
        args.insert(args.end(), c.column.begin(), c.column.end());
        const CliRun r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.summary);
    }
    const auto read = ReadQrxFile(In("nasdaq.qrx"));
    ASSERT_TRUE(read) << read.error;
    // The file holds the last case's import, so the newest record is the High column's value.
    EXPECT_EQ(read.value->records[0].value, Cell{73.5});  // the High of 19 Jan

    // A German header, 'Schlusskurs', is taken as the closing price without --column.
    const CliRun german = Cli({"trend", "import", Prices("german_broker.csv"), "--out", In("de.qrx")});
    ASSERT_EQ(german.status, 0) << german.err;
    EXPECT_EQ(
        german.out,
        "2024-01-05 to 2024-01-15: 3 weekly values of 'Schlusskurs' from 5 daily rows; no lines skipped\n");
    EXPECT_EQ(ReadQrxFile(In("de.qrx")).value->records[0].value, Cell{1288.1});
}

TEST_F(TrendIo, ImportRefusesWhatIsNoPriceFileAndEscapesTheFilesText) {
    const std::string fifo = In("pipe.csv");
    // The FIFO gets no writer. Its refusal message shows that the import names it without blocking
    // on the read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path, err;
    } cases[] = {
        // A pipe with no writer is refused at once.
        {fifo, "quorvane: " + fifo + ": is a pipe (FIFO), not a price file\n"},
        {dir_.string(), "quorvane: " + dir_.string() + ": is a directory, not a price file\n"},
        {"/dev/zero", "quorvane: /dev/zero: is a device, not a price file\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli({"trend", "import", c.path, "--out", In("x.qrx")});
        EXPECT_EQ(r.status, 1) << c.path;
        EXPECT_EQ(r.err, c.err);
    }
    const std::string zero = In("zero.csv");
    std::ofstream(zero) << "Date,Close\n00/05/2024,5\n";
    // A file with no usable line gives status 1. The message gives the reason from the first bad
    // line, here a day of 0.
    const CliRun day0 = Cli({"trend", "import", zero, "--out", In("x.qrx")});
    EXPECT_EQ(day0.status, 1);
    EXPECT_EQ(day0.err,
              "quorvane: " + zero +
                  ": no line holds a date and a price (line 2: the date '00/05/2024' has a day or month "
                  "of 0)\n");

    const std::string hostile = In("hostile.csv");
    // The header and one price hold terminal control sequences. The output must show them escaped
    // as \x1B and \x07, never as raw bytes.
    std::ofstream(hostile) << "Date,\x1b]0;title\x07\n2024-01-05,2\n2024-01-12,\x1b[2J\n2024-01-19,3\n";
    const CliRun r = Cli({"trend", "import", hostile, "--out", In("h.qrx")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out,
              "2024-01-05 to 2024-01-19: 2 weekly values of '\\x1B]0;title\\x07' from 2 weekly rows; 1 line "
              "skipped\nline 3: the price '\\x1B[2J' is no number\n");
    EXPECT_NE(Cli({"trend", "import", "--help"}).out.find("at most\n64 MB"), std::string::npos);
}

// 03/04/2020 and 03/11/2020 are valid dates whether read day first or month first. The import
// stops with status 1 and writes no file until --date-order settles the order.
TEST_F(TrendIo, AmbiguousDatesNeedAnOrder) {
    const std::string csv = In("prices.csv");
    std::ofstream(csv) << "Date,Close\n03/04/2020,10\n03/11/2020,11\n";
    const CliRun ask = Cli({"trend", "import", csv, "--out", In("a.qrx")});
    EXPECT_EQ(ask.status, 1);
    EXPECT_EQ(ask.err,
              "quorvane: " + csv +
                  ": the dates can be read day first or month first (line 2: '03/04/2020' is 2020-04-03 "
                  "or 2020-03-04); give --date-order dmy or --date-order mdy\n");
    EXPECT_FALSE(fs::exists(In("a.qrx")));
    const CliRun mdy = Cli({"trend", "import", csv, "--out", In("a.qrx"), "--date-order", "mdy"});
    EXPECT_EQ(mdy.status, 0) << mdy.err;
    EXPECT_EQ(mdy.out.substr(0, 24), "2020-03-04 to 2020-03-11");
    // "ymd" is not an accepted order, and a 45-character name is refused. Both are usage errors.
    EXPECT_EQ(Cli({"trend", "import", csv, "--out", In("b.qrx"), "--date-order", "ymd"}).status, 2);
    EXPECT_EQ(Cli({"trend", "import", csv, "--out", In("b.qrx"), "--name", std::string(45, 'x')}).status, 2);
}

// Records are listed newest first with a running number. A blank line then separates the
// Year,Earnings section.
TEST_F(TrendIo, ExportPrintsOrWritesTheRecordsAndEarnings) {
    const std::string sample = std::string(QUORVANE_TEST_DATA) + "/../../data/Sample.qrx";
    const CliRun r = Cli({"trend", "export", sample});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 59), "Record,Date,Value\r\n1,2026-11-27,25.83\r\n2,2026-11-20,25.58\r\n");
    EXPECT_NE(r.out.find("\r\n\r\nYear,Earnings\r\n2025,1.92\r\n"), std::string::npos);

    // --csv writes to the file exactly what would go to stdout, and stdout stays empty.
    const CliRun toFile = Cli({"trend", "export", sample, "--csv", In("out.csv")});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadFile(dir_ / "out.csv"), r.out);

    // A missing trend file is a failed run (status 1). No file argument at all is a usage error
    // (status 2).
    EXPECT_EQ(Cli({"trend", "export", In("missing.qrx")}).status, 1);
    EXPECT_EQ(Cli({"trend", "export"}).status, 2);
}

}  // namespace
}  // namespace qv
