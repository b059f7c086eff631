// The trend chart's page: what the bars and the line look receive from the records.
#include "core/trenddb/trend_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Record r (1 the newest) holds the value r, dated a week before the one above it.
TrendData Records(int count) {
    TrendData data;
    data.name = "Sample Fund";
    for (int r = 1; r <= count; ++r)
        data.records.push_back({Cell{static_cast<int16_t>(r)},
                                Cell{Date::FromYmd(1997, 1, 17).AddDays(-7 * (r - 1))},
                                Cell{static_cast<double>(r)}});
    return data;
}

TEST(TrendPageTest, BarsTakeThePageOldestFirst) {
    struct Case {
        const char* what;
        int records;
        TrendPageSpan span;
        std::vector<std::string> dates;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"one record: two points, one filled", 1, {1, 1, 2}, {"17-1-97"}, {1}},
        {"the newest page", 3, {1, 3, 3}, {"3-1-97", "10-1-97", "17-1-97"}, {3, 2, 1}},
        {"an empty point before the last record", 27, {27, 28, 2}, {"", "19-7-96"}, {0, 27}},
    };
    for (const Case& c : cases) {
        const TrendPageRead read = ReadTrendPage(Records(c.records), c.span, TrendLook::Bars);
        EXPECT_FALSE(read.badValue) << c.what;
        EXPECT_EQ(read.page.title, "Sample Fund") << c.what;
        EXPECT_EQ(read.page.points, c.span.points) << c.what;
        EXPECT_EQ(read.page.dates, c.dates) << c.what;
        EXPECT_EQ(read.page.values, c.values) << c.what;
        EXPECT_TRUE(read.page.averages.empty()) << c.what;
    }
}

// A value that is no number stops the bars where it stands, with every label already given;
// the line look refuses it wherever it is, since its averages reach over every record.
TEST(TrendPageTest, AValueThatIsNoNumberIsFoundOnce) {
    TrendData data = Records(30);
    data.records[2].value = std::string("n/a");  // row 3, on the newest page
    data.records[28].value = std::string("x1");  // row 29, on the older page

    const TrendPageRead bars = ReadTrendPage(data, {1, 26, 26}, TrendLook::Bars);
    ASSERT_TRUE(bars.badValue);
    EXPECT_EQ(*bars.badValue, "n/a");
    EXPECT_EQ(bars.page.dates.size(), 26u);
    EXPECT_EQ(bars.page.values.size(), 23u);  // rows 26 down to 4
    EXPECT_EQ(bars.page.values.back(), 4.0);

    EXPECT_EQ(ReadTrendPage(data, {27, 30, 4}, TrendLook::Bars).badValue, "x1");
    data.records[28].value = 29.0;
    EXPECT_FALSE(ReadTrendPage(data, {27, 30, 4}, TrendLook::Bars).badValue);

    const TrendPageRead lines = ReadTrendPage(data, {27, 30, 4}, TrendLook::Lines, {4});
    EXPECT_EQ(lines.badValue, "n/a");
    EXPECT_TRUE(lines.page.values.empty());
    // A number written as text counts.
    data.records[2].value = std::string("3");
    EXPECT_FALSE(ReadTrendPage(data, {27, 30, 4}, TrendLook::Lines, {4}).badValue);
}

TEST(TrendPageTest, TheLineLookHasNoPointPastTheRecordsAndFitsItsScale) {
    const TrendPageRead read = ReadTrendPage(Records(27), {27, 28, 2}, TrendLook::Lines, {2});
    ASSERT_FALSE(read.badValue);
    EXPECT_EQ(read.page.points, 1);
    EXPECT_EQ(read.page.dates, std::vector<std::string>{"19-7-96"});
    EXPECT_EQ(read.page.values, std::vector<double>{27});
    ASSERT_EQ(read.page.averages.size(), 1u);
    EXPECT_EQ(read.page.averages[0].period, 2);
    EXPECT_FALSE(read.page.averages[0].values[0]);  // the oldest record has none behind it

    const TrendPage page = ReadTrendPage(Records(26), {1, 26, 26}, TrendLook::Lines, {2}).page;
    EXPECT_EQ(page.averages[0].values.back(), 1.5);
    EXPECT_LE(page.scale.low, 1.0);
    EXPECT_GE(page.scale.high, 26.0);
    EXPECT_GE(page.scale.low, 0.0);  // values above zero keep a scale above zero
}

TEST(TrendPageTest, ScalesFitTheirValues) {
    const TrendScale narrow = FitTrendScale({100.2, 100.9, 100.4, 101.3});
    EXPECT_GT(narrow.low, 99.0);
    EXPECT_LE(narrow.low, 100.2);
    EXPECT_GE(narrow.high, 101.3);
    EXPECT_LT(narrow.high, 102.0);
    EXPECT_EQ(FitTrendScale({0.5, 3, 9}).low, 0.0);
    EXPECT_LT(FitTrendScale({-2, 3}).low, -2.0);
    const TrendScale none = FitTrendScale({});
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 1.0);
}

}  // namespace
}  // namespace qv
