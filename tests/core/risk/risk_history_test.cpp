#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/risk/risk.h"
#include "core/trenddb/qrx_file.h"

namespace qv {
namespace {

const std::string kData = QUORVANE_TEST_DATA;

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
    const HistoryRead missing = ReadHistoryFile(kData + "/risk/no_such_file.csv");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("no_such_file.csv"), std::string::npos);
}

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
    const HistoryRead r = HistoryFromTrend(d);
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.history->size(), 2u);
    const Currency expected = Currency::FromDouble(100 * (std::pow(1.001, 52) - 1));
    EXPECT_EQ((*r.history)[0].returnPercent, expected);
    EXPECT_EQ((*r.history)[1].returnPercent, expected);
    EXPECT_EQ((*r.history)[1].year, 2024);
    EXPECT_EQ((*r.history)[0].year, 2023);

    // The newest year is the later one: a jump in the last weeks shows in the last return.
    d.records[0].value = 2 * std::get<double>(d.records[0].value);
    const HistoryRead jumped = HistoryFromTrend(d);
    ASSERT_TRUE(jumped);
    EXPECT_GT((*jumped.history)[1].returnPercent, Currency::Units(100));

    EXPECT_FALSE(HistoryFromTrend(Weekly(52, 100, 1.0)));
}

}  // namespace
}  // namespace qv
