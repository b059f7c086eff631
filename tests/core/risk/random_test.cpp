#include "core/risk/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

TEST(RiskRandom, SplitMix64GivesItsPublishedSequence) {
    uint64_t state = 0;
    EXPECT_EQ(SplitMix64Next(state), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(SplitMix64Next(state), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(SplitMix64Next(state), 0x06c45d188009454fULL);
    EXPECT_EQ(SplitMix64Next(state), 0xf88bb8a8724c81ecULL);
}

TEST(RiskRandom, EachPathHasItsOwnStreamFromTheSeedAlone) {
    // Path 1's state is outputs 5..8 of the seed's SplitMix64 sequence, whoever asks first.
    Xoshiro256 a = Xoshiro256::ForPath(42, 1);
    Xoshiro256 b = Xoshiro256::ForPath(42, 1);
    Xoshiro256 c = Xoshiro256::ForPath(42, 2);
    Xoshiro256 d = Xoshiro256::ForPath(43, 1);
    const uint64_t first = a.Next();
    EXPECT_EQ(first, b.Next());
    EXPECT_NE(first, c.Next());
    EXPECT_NE(first, d.Next());
}

TEST(RiskRandom, XoshiroStepsAsPublished) {
    // xoshiro256** from the state SplitMix64(0) gives: its first outputs are fixed forever.
    Xoshiro256 g = Xoshiro256::ForPath(0, 0);
    const uint64_t s1 = 0x6e789e6aa1b965f4ULL;
    // The first output is rotl(s[1] * 5, 7) * 9.
    const uint64_t x = s1 * 5;
    EXPECT_EQ(g.Next(), ((x << 7) | (x >> 57)) * 9);
}

TEST(RiskRandom, BelowStaysInRangeAndCoversIt) {
    Xoshiro256 g = Xoshiro256::ForPath(7, 0);
    std::vector<int> seen(7);
    for (int i = 0; i < 7000; ++i) {
        const uint64_t v = g.Below(7);
        ASSERT_LT(v, 7u);
        ++seen[v];
    }
    for (int n : seen) EXPECT_NEAR(n, 1000, 150);
}

struct Moments {
    double mean = 0, variance = 0, below = 0;  // below: the share under the 10th percentile
};

template <typename Draw>
Moments Measure(Draw draw, int n) {
    double sum = 0, sum2 = 0;
    int below = 0;
    for (int i = 0; i < n; ++i) {
        const double z = draw();
        sum += z;
        sum2 += z * z;
        below += z < -1.2815515655446004;
    }
    Moments m;
    m.mean = sum / n;
    m.variance = sum2 / n - m.mean * m.mean;
    m.below = static_cast<double>(below) / n;
    return m;
}

TEST(RiskRandom, NormalHasTheNormalsMomentsAndTail) {
    Xoshiro256 g = Xoshiro256::ForPath(1, 0);
    const Moments m = Measure([&] { return StandardNormal(g); }, 1'000'000);
    EXPECT_NEAR(m.mean, 0, 0.005);
    EXPECT_NEAR(m.variance, 1, 0.005);
    EXPECT_NEAR(m.below, 0.1, 0.002);
    // The far tail beyond the ziggurat's base layer is drawn too.
    int far = 0;
    for (int i = 0; i < 1'000'000; ++i) far += std::fabs(StandardNormal(g)) > 3.442619855899;
    EXPECT_NEAR(far / 1e6, 5.76e-4, 1.2e-4);
}

TEST(RiskRandom, StudentTHasUnitVarianceAndFatterTails) {
    Xoshiro256 g = Xoshiro256::ForPath(3, 0);
    const Moments t = Measure([&] { return UnitStudentT(g, 10); }, 1'000'000);
    EXPECT_NEAR(t.mean, 0, 0.005);
    EXPECT_NEAR(t.variance, 1, 0.02);
    int far = 0;
    for (int i = 0; i < 1'000'000; ++i) far += std::fabs(UnitStudentT(g, 4)) > 4;
    // Beyond four deviations a normal has 6.3e-5 of its draws; t with 4 degrees, scaled, some 5e-3.
    EXPECT_GT(far / 1e6, 1e-3);
}

TEST(RiskRandom, GammaHasItsMean) {
    Xoshiro256 g = Xoshiro256::ForPath(5, 0);
    double sum = 0;
    for (int i = 0; i < 200'000; ++i) sum += StandardGamma(g, 2.5);
    EXPECT_NEAR(sum / 200'000, 2.5, 0.02);
}

}  // namespace
}  // namespace qv
