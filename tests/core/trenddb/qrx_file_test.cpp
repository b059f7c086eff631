/*
 * Tests the trend-file reader and writer: ParseQrx turns bytes into TrendData, QrxBytes turns it
 * back, and the tests check that round trips reproduce the input byte for byte. They also check
 * that looser layouts read the same as the writer's, and that files or data the format cannot hold
 * are refused with a non-empty error. LoadTrendFile and SaveTrendFile are exercised on disk in a
 * per-test folder that SetUp creates and TearDown removes, with checks on the AppState fields they
 * set after both success and failure.
 */
#include "core/trenddb/qrx_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "support/trend_test_util.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The header is record count, earnings count, quoted name and factor; two earnings lines of year
// and value follow, then three records of number, #-delimited date and value, newest date first,
// every line ending in CRLF.
const std::string kSample =
    "3,2,\"Sample Fund\",10\r\n"
    "1996,1.25\r\n"
    "1995,1.1\r\n"
    "1,#1997-01-17#,12.5\r\n"
    "2,#1997-01-10#,12.25\r\n"
    "3,#1997-01-03#,12\r\n";

// Binary mode keeps CRLF intact; a file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Binary mode writes the bytes without newline translation.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

class QrxFileTest : public TrendTest {
protected:
    void SetUp() override {
        TrendTest::SetUp();
        // A random suffix gives each run its own folder under the system temporary directory.
        dir = fs::temp_directory_path() / ("quorvane-qrx-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Removes the folder with everything the saves left in it, backups included.
        fs::remove_all(dir);
        TrendTest::TearDown();
    }
    fs::path dir;
};

TEST_F(QrxFileTest, SampleReadsIntoItsParts) {
    const auto read = ParseQrx(kSample);
    ASSERT_TRUE(read) << read.error;
    const TrendData& d = *read.value;
    EXPECT_EQ(d.name, "Sample Fund");
    EXPECT_EQ(d.factor, 10.0f);
    ASSERT_EQ(d.earnings.size(), 2u);
    // Earnings keep file order, so index 1 is the second earnings line, 1995.
    EXPECT_EQ(d.earnings[1][0], Cell{1995.0});
    EXPECT_EQ(d.earnings[1][1], Cell{1.1});
    ASSERT_EQ(d.records.size(), 3u);
    // Records also keep file order, so the first is the Jan 17 record even though it is numbered 1
    // and dated latest.
    EXPECT_EQ(d.records[0], (TrendRecord{1.0, Jan(17), 12.5}));
    EXPECT_EQ(d.records[2], (TrendRecord{3.0, Jan(3), 12.0}));
}

TEST_F(QrxFileTest, WritingWhatWasReadGivesTheSameBytes) {
    // Besides the sample: an empty title with a negative value, a title holding a comma with a
    // text earnings value and a record with empty number and value, and a file with no earnings
    // and no records.
    const std::string files[] = {
        kSample,
        "2,0,\"\",10\r\n1,#1997-01-17#,0.5\r\n2,#1997-01-10#,-1234567.89\r\n",
        "1,1,\"Comma, Fund\",7.5\r\n1996,\"n/a\"\r\n,#1899-12-31#,\r\n",
        "0,0,\"Empty\",0.1\r\n",
    };
    for (const auto& bytes : files) {
        const auto read = ParseQrx(bytes);
        ASSERT_TRUE(read) << read.error << "\n" << bytes;
        const auto written = QrxBytes(*read.value);
        ASSERT_TRUE(written) << written.error;
        EXPECT_EQ(*written.value, bytes);
        // Through the shared record as well.
        AppState s;
        // Passing the data through AppState and back must lose nothing the writer needs.
        InstallTrendData(s, *read.value);
        const auto again = QrxBytes(*TrendDataFromState(s).value);
        ASSERT_TRUE(again) << again.error;
        EXPECT_EQ(*again.value, bytes);
    }
}

TEST_F(QrxFileTest, AnyLayoutTheFormatAllows) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case differs from kSample only in spacing, line breaks or number spelling: 1E1 is 10,
    // .125D1 is 1.25, 1.25e1 is 12.5. A line after the last announced record is ignored.
    const Case cases[] = {
        {"blanks around fields",
         " 3 , 2 , \"Sample Fund\" , 10 \r\n1996 , 1.25\r\n1995,1.1\r\n"
         "1, #1997-01-17# ,12.5\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n"},
        {"fields spread over lines",
         "3\r\n2\r\n\"Sample Fund\"\r\n10\r\n1996,1.25,1995\r\n1.1,1,#1997-01-17#,12.5\r\n"
         "2,#1997-01-10#,12.25,3,#1997-01-03#,12"},
        {"line feeds only, no zero before the period",
         "3,2,\"Sample Fund\",10\n1996,1.25\n1995,1.10\n1,#1997-01-17#,12.50\n2,#1997-01-10#,12.25\n"
         "3,#1997-01-03#,12.00\n"},
        {"exponents and a trailing line",
         "3,2,\"Sample Fund\",1E1\r\n1996,.125D1\r\n1995,1.1\r\n"
         "1,#1997-1-17#,1.25e1\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n"
         "extra text\r\n"},
    };
    const auto sample = ParseQrx(kSample);
    for (const auto& c : cases) {
        const auto read = ParseQrx(c.bytes);
        ASSERT_TRUE(read) << c.what << ": " << read.error;
        EXPECT_EQ(*read.value, *sample.value) << c.what;
    }
}

// A quoted number stays text, an unquoted non-number stays text, a date without # marks stays
// text, and a field with nothing after its comma is an empty cell.
TEST_F(QrxFileTest, FieldsKeepWhatTheyAre) {
    const auto read =
        ParseQrx("2,1,Unquoted Title,10\r\n\"1996\",\r\n1,#1997-01-17#,\"12.5\"\r\n2,\"1/10/1997\",n/a\r\n");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->name, "Unquoted Title");
    EXPECT_EQ(read.value->earnings[0][0], Cell{std::string("1996")});
    EXPECT_TRUE(IsEmpty(read.value->earnings[0][1]));
    EXPECT_EQ(read.value->records[0].value, Cell{std::string("12.5")});
    EXPECT_EQ(read.value->records[1].date, Cell{std::string("1/10/1997")});
    EXPECT_EQ(read.value->records[1].value, Cell{std::string("n/a")});
}

TEST_F(QrxFileTest, FilesItCannotHoldAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The limits shown: at most 1000 records, fewer than six earnings years, a count that is a
    // plain non-negative number, a factor that fits a float (1e39 does not), complete sections,
    // and real dates in year-month-day form.
    const Case cases[] = {
        {"empty file", ""},
        {"header that is no number", "x,0,\"T\",10\r\n"},
        {"empty record count", ",0,\"T\",10\r\n"},
        {"date as record count", "#1997-01-17#,0,\"T\",10\r\n"},
        {"too many records", "1001,0,\"T\",10\r\n"},
        {"negative count", "-1,0,\"T\",10\r\n"},
        {"count beyond 16 bits", "40000,0,\"T\",10\r\n"},
        {"six earnings years", "0,6,\"T\",10\r\n"},
        {"factor that is no number", "0,0,\"T\",ten\r\n"},
        {"factor beyond a single", "0,0,\"T\",1e39\r\n"},
        {"header cut short", "1,0,\"T\"\r\n"},
        {"fewer records than announced", "2,0,\"T\",10\r\n1,#1997-01-17#,12.5\r\n"},
        {"fewer earnings than announced", "0,2,\"T\",10\r\n1996,1.25\r\n"},
        {"record cut short", "1,0,\"T\",10\r\n1,#1997-01-17#\r\n"},
        {"unclosed quote", "0,0,\"T,10\r\n"},
        {"impossible date", "1,0,\"T\",10\r\n1,#1997-02-30#,12.5\r\n"},
        {"date in another form", "1,0,\"T\",10\r\n1,#17/01/1997#,12.5\r\n"},
    };
    for (const auto& c : cases) {
        const auto read = ParseQrx(c.bytes);
        EXPECT_FALSE(read) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
}

TEST_F(QrxFileTest, OldCodePageTextsReadAndWriteBack) {
    // Single bytes in the title come back as their UTF-8 forms in name, and writing maps them back
    // to the same bytes.
    const std::string bytes = "0,0,\"Caf\xE9 \x80 Fund\",10\r\n";
    const auto read = ParseQrx(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->name, "Caf\xC3\xA9 \xE2\x82\xAC Fund");
    EXPECT_EQ(*QrxBytes(*read.value).value, bytes);
}

TEST_F(QrxFileTest, WhatAFileCannotHoldIsNotWritten) {
    TrendData base = *ParseQrx(kSample).value;
    struct Case {
        const char* what;
        TrendData data;
    };
    // Each case is a copy of the sample with one thing the writer must refuse: a quote inside the
    // quoted title, a character with no code-page byte, a date cell that is text or empty, or 1001
    // records.
    std::vector<Case> cases;
    cases.push_back({"quote in the title", base});
    cases.back().data.name = "The \"Best\" Fund";
    cases.push_back({"character outside the code page", base});
    cases.back().data.name = "\xE4\xB8\xAD";
    cases.push_back({"date that is no date", base});
    cases.back().data.records[1].date = std::string("someday");
    cases.push_back({"empty date", base});
    cases.back().data.records[1].date = Cell{};
    cases.push_back({"more records than a file holds", base});
    // Pads with copies of record 0 up to one more than the limit.
    cases.back().data.records.resize(1001, base.records[0]);
    for (const auto& c : cases) {
        const auto written = QrxBytes(c.data);
        EXPECT_FALSE(written) << c.what;
        EXPECT_FALSE(written.error.empty()) << c.what;
    }
}

TEST_F(QrxFileTest, TypedRecordsComeBackListedTheSame) {
    // These calls return an empty result on success; records are typed oldest first, yet the saved
    // file must match kSample, which lists them newest first.
    ASSERT_FALSE(AddNewRecord(state, "1/3/1997", "12"));
    ASSERT_FALSE(AddNewRecord(state, "1/10/1997", "12.25"));
    ASSERT_FALSE(AddNewRecord(state, "1/17/1997", "12.5"));
    CommitDatabaseName(state, "Sample Fund");
    CommitEarningsYear(state, 0, "1996");
    CommitEarningsValue(state, 0, "1.25");
    CommitEarningsYear(state, 1, "1995");
    CommitEarningsValue(state, 1, "1.1");
    CollectEarnings(state, "10");
    // Taken before saving so the listing can be compared after a fresh load.
    const auto listed = ListRecords(state);
    const fs::path file = dir / "Sample.qrx";
    ASSERT_FALSE(SaveTrendFile(state, file.string()));
    EXPECT_EQ(ReadBytes(file), kSample);
    EXPECT_EQ(state.FileChanged, 0);
    // Only the file's name is kept, not its folder.
    EXPECT_EQ(state.LoadedFileName, "Sample.qrx");

    AppState loaded;
    InitTrendData(loaded);
    // Set beforehand to show that a successful load clears it.
    loaded.FileChanged = 1;  // changes the user chose to discard
    ASSERT_FALSE(LoadTrendFile(loaded, file.string()));
    EXPECT_EQ(loaded.FileChanged, 0);
    EXPECT_EQ(loaded.LoadedFileName, "Sample.qrx");
    EXPECT_EQ(loaded.DatabaseName, "Sample Fund");
    EXPECT_EQ(loaded.EarningsCount, 2);
    EXPECT_EQ(loaded.WorkTable.LastRow(), kTrendRowsAfterRead);
    EXPECT_EQ(loaded.WorkTable(1, 1), Cell{Jan(17)});
    const auto relisted = ListRecords(loaded);
    EXPECT_EQ(relisted.rows, listed.rows);
    EXPECT_EQ(relisted.nextDate, listed.nextDate);
}

TEST_F(QrxFileTest, FailedReadLeavesMemoryAsItWas) {
    // Two bad sources: a fixture that is cut short, and a file that does not exist.
    PutRecords({{Jan(10), 12.25}, {Jan(3), 12}});
    state.DatabaseName = "Mine";
    state.LoadedFileName = "mine.qrx";
    state.FileChanged = 1;
    for (const fs::path& bad : {fs::path(QUORVANE_TEST_DATA) / "trend_short.qrx", dir / "missing.qrx"}) {
        // The old message, then the file and what is wrong, as the command line names it.
        const auto refused = LoadTrendFile(state, bad.string());
        ASSERT_TRUE(refused) << bad;
        // The message is the fixed loading text, a blank line, then the path and the reader's own
        // error.
        EXPECT_EQ(refused->text, LoadingErrorMessage().text + "\n\n" + bad.string() + ": " +
                                     ReadQrxFile(bad.string()).error);
        EXPECT_EQ(refused->title, "Loading Error");
        // Records, name, file name and changed mark are all as they were before the failed load.
        EXPECT_EQ(state.RecordCount, 2);
        EXPECT_EQ(state.WorkTable(2, 1), Cell{12.25});
        EXPECT_EQ(state.DatabaseName, "Mine");
        EXPECT_EQ(state.LoadedFileName, "mine.qrx");
        EXPECT_EQ(state.FileChanged, 1);
    }
    EXPECT_EQ(LoadingErrorMessage(),
              (Message{"File not found or wrong format. Check Filename and/or Directory.", "Loading Error"}));
}

TEST_F(QrxFileTest, SavingKeepsThePreviousVersion) {
    const fs::path file = dir / "fund.qrx";
    WriteBytes(file, "old bytes");
    PutRecords({{Jan(10), 12.25}});
    state.FileChanged = 1;
    ASSERT_FALSE(SaveTrendFile(state, file.string()));
    EXPECT_EQ(ReadBytes(fs::path(file.string() + ".bak")), "old bytes");
    // With only one record put in, the file has an empty title and a factor of 10.
    EXPECT_EQ(ReadBytes(file), "1,0,\"\",10\r\n1,#1997-01-10#,12.25\r\n");
    // Nothing but the file and its backup is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(QrxFileTest, FailedSaveKeepsTheOldFileAndTheChangedMark) {
    const fs::path file = dir / "fund.qrx";
    WriteBytes(file, kSample);
    PutRecords({{Jan(10), 12.25}, {Jan(3), 12}});
    // A text date in row 2 makes the first save fail before anything is written.
    state.WorkTable(1, 2) = std::string("not a date");
    state.FileChanged = 1;
    const fs::path nowhere = dir / "no such folder" / "fund.qrx";
    // The first target fails on the data, the second because its folder does not exist.
    for (const fs::path& target : {file, nowhere}) {
        const auto message = SaveTrendFile(state, target.string());
        ASSERT_TRUE(message) << target;
        EXPECT_EQ(message->title, "Saving Error");
        // Both failures end in the same sentence, and neither clears the changed mark.
        EXPECT_TRUE(message->text.ends_with(" Bad Filename. Must be in the form MYFILE.QRX"))
            << message->text;
        EXPECT_EQ(state.FileChanged, 1);
        // Column 1 of row 2 is the date, so restoring it leaves only the missing folder to fail.
        state.WorkTable(1, 2) = Jan(3);  // the second attempt fails for the folder only
    }
    EXPECT_EQ(ReadBytes(file), kSample);
    // Neither failed save got as far as making a backup.
    EXPECT_FALSE(fs::exists(file.string() + ".bak"));
    EXPECT_EQ(state.LoadedFileName, "");
}

}  // namespace
}  // namespace qv::test
