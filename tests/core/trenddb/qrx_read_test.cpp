// Reading trend files: the reader counts fields, not lines, and refuses files far too large.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/safe_file.h"
#include "core/trenddb/qrx_file.h"

namespace qv {
namespace {

const std::string kSample =
    "3,2,\"Sample Fund\",10\r\n1996,1.25\r\n1995,1.1\r\n"
    "1,#1997-01-17#,12.5\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n";

TEST(QrxRead, FieldsSpreadOverLinesReadAsTheWritersLayout) {
    const auto sample = ParseQrx(kSample);
    ASSERT_TRUE(sample) << sample.error;
    // The fixture also has blank lines before, between and inside the sections.
    const auto spread = ReadQrxFile(std::string(QUORVANE_TEST_DATA) + "/trend_spread.qrx");
    ASSERT_TRUE(spread) << spread.error;
    EXPECT_EQ(*spread.value, *sample.value);
    // Written back, it has the writer's layout byte for byte.
    EXPECT_EQ(*QrxBytes(*spread.value).value, kSample);

    // An empty field is a comma's, never a blank line's.
    const auto empties = ParseQrx("1,1,\"T\",10\r\n\r\n1996,\r\n\r\n,#1997-01-17#,\r\n");
    ASSERT_TRUE(empties) << empties.error;
    EXPECT_EQ(empties.value->earnings[0][1], Cell{});
    EXPECT_EQ(empties.value->records[0].number, Cell{});
    EXPECT_EQ(empties.value->records[0].value, Cell{});
}

TEST(QrxRead, FilesFarLargerThanAFullDatabaseAreRefusedUnread) {
    const std::string path = ::testing::TempDir() + "quorvane-huge.qrx";
    {
        std::ofstream out(path, std::ios::binary);
        out << kSample;
    }
    ASSERT_TRUE(ReadQrxFile(path));
    // The same start, then far more than a thousand records can fill.
    std::filesystem::resize_file(path, kMaxQrxBytes + 1);
    const auto read = ReadQrxFile(path);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("larger"), std::string::npos) << read.error;
    AppState s;
    const auto refused = LoadTrendFile(s, path);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, LoadingErrorMessage().text + "\n\n" + path + ": " + read.error);
    EXPECT_EQ(refused->title, "Loading Error");
    std::filesystem::remove(path);

    // The bound leaves room for a full file of the longest fields the writer writes.
    TrendData full;
    full.name = std::string(44, 'N');
    for (int i = 0; i < kMaxFileRecords; ++i)
        full.records.push_back(TrendRecord{Cell{-1e308}, Cell{Date::FromYmd(1997, 1, 17)}, Cell{-1e308}});
    for (int k = 0; k < kMaxFileEarnings; ++k) full.earnings.push_back({Cell{-1e308}, Cell{-1e308}});
    EXPECT_LT(QrxBytes(full).value->size(), kMaxQrxBytes);
}

}  // namespace
}  // namespace qv
