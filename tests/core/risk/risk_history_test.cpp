/*
 * Tests the three ways a yearly return history is read: ReadHistoryFile from a path or standard
 * input, ParseHistoryCsv from text, and HistoryFromTrend from weekly trend records. Each gives a
 * HistoryRead that tests false on refusal and carries an error naming the line and the offending
 * text. On success its history holds each year with its returnPercent and an optional
 * inflationPercent. The cases cover comma, semicolon and tab separators, decimal commas, headings,
 * text encodings, year ranges, fraction-like returns, file kinds and the size cap.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/safe_file.h"
#include "core/risk/risk.h"
#include "core/trenddb/qrx_file.h"

namespace qv {
namespace {

// The fixture directory comes from a preprocessor macro, so the file cases read real files by
// path.
const std::string kData = QUORVANE_TEST_DATA;

// The fixture is expected to hold five years, 2001 to 2005, behind a heading, with decimal commas
// such as 2,5 read as 2.5.
TEST(RiskHistory, ReadsASemicolonFileWithHeaderAndDecimalCommas) {
    const HistoryRead r = ReadHistoryFile(kData + "/risk/returns_semicolon.csv");
    ASSERT_TRUE(r) << r.error;
    const ReturnHistory& h = *r.history;
    ASSERT_EQ(h.size(), 5u);
    EXPECT_EQ(h[0].year, 2001);
    EXPECT_EQ(h[0].returnPercent, Currency::Units(10));
    EXPECT_EQ(h[0].inflationPercent, Currency::Parse("2.5"));
    EXPECT_EQ(h[1].returnPercent, Currency::Units(-10));
    EXPECT_EQ(h[4].year, 2005);
    EXPECT_EQ(h[4].inflationPercent, Currency::Parse("-0.5"));
}

TEST(RiskHistory, ReadsAPlainFileAndKeepsFourDecimals) {
    // Returns are held to four decimals, so 12.34567 becomes 12.3457. A trailing % and a leading +
    // are accepted, and a row with no third field leaves inflation unset.
    const HistoryRead r = ParseHistoryCsv("1999,12.34567\n2000,-3%\n2001,+4\n");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ((*r.history)[0].returnPercent, Currency::Parse("12.3457"));
    EXPECT_EQ((*r.history)[1].returnPercent, Currency::Units(-3));
    EXPECT_EQ((*r.history)[2].returnPercent, Currency::Units(4));
    EXPECT_FALSE((*r.history)[0].inflationPercent);
}

TEST(RiskHistory, RefusesWhatIsNoSeriesOfYearlyReturns) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "the file holds no years"},
        {"year,return\n", "the file holds no years"},
        {"1990,7\n1992,7\n", "line 2: the year 1992 does not follow 1990"},
        {"1990,7\n1991,seven\n", "line 2: the return \"seven\" is no number"},
        {"1990,7\nx,7\n", "line 2: \"x\" is no year"},
        {"1990,-100\n", "line 1: a return must lie above -100 %"},
        {"1990\n", "line 1: no return after the year"},
        {"1990,5,2,1\n", "line 1: more than year, return and inflation"},
        {"1990,5,lots\n", "line 1: the inflation \"lots\" is no number"},
        {"1990,7 apples\n", "line 1: the return \"7 apples\" is no number"},
    };
    for (const auto& c : cases) {
        const HistoryRead r = ParseHistoryCsv(c.text);
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // A path that cannot be opened is refused, with the file name inside the message.
    const HistoryRead missing = ReadHistoryFile(kData + "/risk/no_such_file.csv");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("no_such_file.csv"), std::string::npos);
}

TEST(RiskHistory, AYearIsReadIntoItsRangeAndAHeadingHasNoDigitInItsFirstField) {
    const struct {
        std::string text, error;
    } cases[] = {
        // A typo in the first line is no heading: it is refused with its line.
        {"19O1;10,5\n1902;3\n", "line 1: \"19O1\" is no year"},
        {"1901;1O.5\n1902;3\n", "line 1: the return \"1O.5\" is no number"},
        {"Year,Return\n19O1,5\n", "line 2: \"19O1\" is no year"},
        // Years near the integer limits are refused before any sum is made of them.
        {"2147483647,5\n-2147483648,5\n", "line 1: \"2147483647\" is no year from 1 to 9999"},
        {"9999,5\n10000,5\n", "line 2: \"10000\" is no year from 1 to 9999"},
        {"99999999999999999999,5\n", "line 1: \"99999999999999999999\" is no year from 1 to 9999"},
        {"0,5\n", "line 1: \"0\" is no year from 1 to 9999"},
    };
    for (const auto& c : cases) {
        const HistoryRead r = ParseHistoryCsv(c.text);
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // 9999 is the last year accepted, following 9998 with no gap.
    const HistoryRead edge = ParseHistoryCsv("9998,5\n9999,6\n");
    ASSERT_TRUE(edge) << edge.error;
    EXPECT_EQ(edge.history->back().year, 9999);
}

// Text quoted in an error has control bytes written as \x escapes and is cut to 40 characters
// followed by "...", as the 100-character case shows. A byte that is not UTF-8 refuses its line,
// and a NUL byte adds a hint about UTF-16 without a byte-order mark.
TEST(RiskHistory, TheFilesTextIsShownEscapedAndItsEncodingChecked) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"1990,\x1b[2J\n", "line 1: the return \"\\x1B[2J\" is no number"},
        {"1990,5\n1991,5,\x1b]0;title\x07\n", "line 2: the inflation \"\\x1B]0;title\\x07\" is no number"},
        {"\x9b"
         "1990,5\n",
         "line 1: not UTF-8 text; save the file as UTF-8, or as UTF-16 with a byte-order mark"},
        {std::string("1990,5\n1991,\0x\n", 14),
         "line 2: not UTF-8 text (a NUL byte: UTF-16 without a byte-order mark?); save the file as UTF-8, or "
         "as "
         "UTF-16 with a byte-order mark"},
        // UTF-16 without its byte-order mark.
        {std::string("1\0"
                     "9\0"
                     "9\0"
                     "0\0"
                     ",\0"
                     "5\0",
                     12),
         "line 1: not UTF-8 text (a NUL byte: UTF-16 without a byte-order mark?); save the file as UTF-8, or "
         "as "
         "UTF-16 with a byte-order mark"},
        {"1990," + std::string(100, 'x') + "\n",
         "line 1: the return \"" + std::string(40, 'x') + "...\" is no number"},
    };
    for (const auto& c : cases) {
        const HistoryRead r = ParseHistoryCsv(c.text);
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }

    // UTF-16 with a byte-order mark, either order, tab separated with decimal commas.
    const std::string text = "Jahr\tRendite\n2001\t10,5\n2002\t-3\n";
    // The same tab-separated text is encoded as UTF-16 both ways. After the mark FF FE each
    // character's byte comes first and the NUL second; after FE FF the NUL comes first. Both read
    // as two years, 10.5 and -3, past the heading.
    for (const bool little : {true, false}) {
        std::string utf16 = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char ch : text) utf16 += little ? std::string{ch, '\0'} : std::string{'\0', ch};
        const HistoryRead r = ParseHistoryCsv(utf16);
        ASSERT_TRUE(r) << r.error;
        ASSERT_EQ(r.history->size(), 2u);
        EXPECT_EQ((*r.history)[0].year, 2001);
        EXPECT_EQ((*r.history)[0].returnPercent, Currency::Parse("10.5"));
        EXPECT_EQ((*r.history)[1].returnPercent, Currency::Units(-3));
    }
}

TEST(RiskHistory, TabSeparatedFilesAreReadAsTheImportReadsThem) {
    // In a tab-separated row "-1,25" reads as -1.25. An empty third field leaves inflation unset
    // rather than 0.
    const HistoryRead r = ParseHistoryCsv("year\treturn\tinflation\n2001\t7.5\t2\n2002\t-1,25\t\n");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.history->size(), 2u);
    EXPECT_EQ((*r.history)[0].returnPercent, Currency::Parse("7.5"));
    EXPECT_EQ((*r.history)[0].inflationPercent, Currency::Units(2));
    EXPECT_EQ((*r.history)[1].returnPercent, Currency::Parse("-1.25"));
    EXPECT_FALSE((*r.history)[1].inflationPercent);
}

TEST(RiskHistory, ReturnsThatLookLikeFractionsAreRefusedUnlessSaidSo) {
    const std::string fractions = "2001,0.05,0.02\n2002,-0.1\n2003,0\n";
    // No return here reaches 1 and they are not all 0, so the series is taken for fractions and
    // refused with a hint.
    const HistoryRead refused = ParseHistoryCsv(fractions);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error,
              "the returns look like fractions (0.05 = 5 %); write percents, or pass --fractions");

    // With fractions set, each value, inflation included, is multiplied by 100: 0.05 gives 5, 0.02
    // gives 2 and -0.1 gives -10.
    const HistoryRead read = ParseHistoryCsv(fractions, {.fractions = true});
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ((*read.history)[0].returnPercent, Currency::Units(5));
    EXPECT_EQ((*read.history)[0].inflationPercent, Currency::Units(2));
    EXPECT_EQ((*read.history)[1].returnPercent, Currency::Units(-10));

    // Percents of quiet years are percents: one return of 1 % or more, or all of them 0.
    EXPECT_TRUE(ParseHistoryCsv("2001,0.5\n2002,1\n"));
    // A series of zeros alone is read as percents.
    EXPECT_TRUE(ParseHistoryCsv("2001,0\n2002,0\n"));
}

// Each case is refused by what the path is, and the path leads the message. The directory name
// carries the process id, so concurrent runs do not share it.
TEST(RiskHistory, OnlyARegularFileOfBoundedSizeIsRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv-history-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe.csv").string();
    // mkfifo returns 0 on success. The pipe stays in the directory until remove_all at the end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.csv").string();
    { std::ofstream out(big); }
    // One byte past kMaxHistoryFileBytes is enough to be refused on size alone.
    fs::resize_file(big, kMaxHistoryFileBytes + 1);  // sparse: nothing is written
    // This file name holds an escape byte and is never created. The error shows the byte escaped
    // as in file text, followed by the system's own message.
    const std::string evil = (dir / "a\x1b[2Jb.csv").string();
    const struct {
        std::string path, error;
    } refused[] = {
        {dir.string(), dir.string() + ": is a directory, not a file of yearly returns"},
        // A pipe with no writer: refused at once, never waited on.
        {fifo, fifo + ": is a pipe (FIFO), not a file of yearly returns"},
        {"/dev/zero", "/dev/zero: is a device, not a file of yearly returns"},
        {big, big + ": is larger than 16 MB; a file of yearly returns is far smaller"},
        {evil, (dir / "a\\x1B[2Jb.csv").string() + ": No such file or directory"},
        // "-" is standard input only where the caller says so.
        {"-", "-: No such file or directory"},
    };
    // Each refusal's message must match exactly.
    for (const auto& c : refused) {
        const HistoryRead r = ReadHistoryFile(c.path);
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.error, c.error);
    }
    // This removes the pipe, the sparse file and the directory together.
    fs::remove_all(dir);
}

// The writer end is closed before reading, so the read sees end of input after the two rows.
// SetStandardInputForTests is reset to -1 right after each read so the override does not reach
// later reads.
TEST(RiskHistory, StandardInputIsReadUpToTheSameCap) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string text = "2001,5\n2002,6\n";
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    SetStandardInputForTests(fds[0]);
    const HistoryRead r = ReadHistoryFile("-", {.standardInput = true});
    SetStandardInputForTests(-1);
    ::close(fds[0]);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.history->size(), 2u);

    // Endless input (a device given as standard input) stops at the cap.
    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    SetStandardInputForTests(zero);
    const HistoryRead endless = ReadHistoryFile("-", {.standardInput = true});
    SetStandardInputForTests(-1);
    ::close(zero);
    EXPECT_FALSE(endless);
    EXPECT_EQ(endless.error, "-: is larger than 16 MB; a file of yearly returns is far smaller");
}

// Builds `weeks` records seven days apart, ending on a fixed newest date, each value growthPerWeek
// times the one before. They are stored newest first. For example, Weekly(3, 100, 2) holds 400,
// 200, 100 from the newest back.
TrendData Weekly(int weeks, double first, double growthPerWeek) {
    TrendData d;
    const Date newest = Date::FromYmd(2024, 12, 27);
    double v = first;
    std::vector<TrendRecord> oldestFirst;
    for (int i = 0; i < weeks; ++i) {
        oldestFirst.push_back({int16_t(0), newest.AddDays(-7 * (weeks - 1 - i)), v});
        v *= growthPerWeek;
    }
    d.records.assign(oldestFirst.rbegin(), oldestFirst.rend());
    return d;
}

TEST(RiskHistory, TrendReturnsAreFiftyTwoWeeksApartFromTheNewestBack) {
    // 120 weekly values: two whole years back from the newest, the rest left over.
    TrendData d = Weekly(120, 100, 1.001);
    // 120 weeks give two returns of 52 weeks each, counted back from the newest, and the 16 oldest
    // weeks are left over. Each return is 100 × (1.001^52 − 1), about 5.3 %.
    const HistoryRead r = HistoryFromTrend(d);
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.history->size(), 2u);
    const Currency expected = Currency::FromDouble(100 * (std::pow(1.001, 52) - 1));
    EXPECT_EQ((*r.history)[0].returnPercent, expected);
    EXPECT_EQ((*r.history)[1].returnPercent, expected);
    // The newer return carries the newest record's year, 2024, and the one before it carries 2023.
    EXPECT_EQ((*r.history)[1].year, 2024);
    EXPECT_EQ((*r.history)[0].year, 2023);

    // The newest year is the later one: a jump in the last weeks shows in the last return.
    d.records[0].value = 2 * std::get<double>(d.records[0].value);
    const HistoryRead jumped = HistoryFromTrend(d);
    ASSERT_TRUE(jumped);
    EXPECT_GT((*jumped.history)[1].returnPercent, Currency::Units(100));

    // 52 values span only 51 weeks, so no whole 52-week return can be formed and the read is
    // refused.
    EXPECT_FALSE(HistoryFromTrend(Weekly(52, 100, 1.0)));
}

}  // namespace
}  // namespace qv
