// Moving averages for the trend chart: the newest one is the averages window's figure.
#include <gtest/gtest.h>

#include <vector>

#include "core/trenddb/averages.h"

namespace qv {
namespace {

TEST(MovingAverages, TheNewestEqualsTheAveragesWindowsFigureBitForBit) {
    std::vector<double> values;
    RatiosInput in;
    for (int i = 0; i < 60; ++i) {
        values.push_back(12.37 + 0.1 * ((i * 7) % 13) - 0.013 * i);  // figures that round
        in.values.push_back(values.back());
    }
    const TrendRatios r = ComputeAveragesAndRatios(in).ratios;
    const std::pair<int, double> cases[] = {{4, r.Average4}, {26, r.Average26}, {52, r.Average52}};
    for (const auto& [period, figure] : cases) {
        SCOPED_TRACE(period);
        const auto line = MovingAverages(values, period);
        ASSERT_EQ(line.size(), values.size());
        ASSERT_TRUE(line[0].has_value());
        EXPECT_EQ(*line[0], figure);
        // The line starts at the oldest record with a full window.
        EXPECT_TRUE(line[60 - period].has_value());
        EXPECT_FALSE(line[60 - period + 1].has_value());
    }
}

TEST(MovingAverages, EachEntryAveragesItsOwnWindow) {
    const auto line = MovingAverages({4, 2, 6, 8, 10}, 2);
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line[0], 3.0);
    EXPECT_EQ(line[1], 4.0);
    EXPECT_EQ(line[3], 9.0);
    EXPECT_FALSE(line[4].has_value());
    EXPECT_FALSE(MovingAverages({1, 2, 3}, 13)[0].has_value());
}

}  // namespace
}  // namespace qv
