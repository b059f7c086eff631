#include "core/risk/random.h"

#include <array>
#include <cmath>

namespace qv {

namespace {

constexpr uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ULL;

constexpr double kTailStart = 3.442619855899;
// The area of each layer: R f(R) plus the tail beyond R, for f(x) = exp(-x^2/2).
constexpr double kLayerArea = 9.91256303526217e-3;

double NormalTail(Xoshiro256& g, bool negative) {
    double x, y;
    do {
        x = std::log(g.Uniform()) / kTailStart;
        y = std::log(g.Uniform());
    } while (-2 * y < x * x);
    return negative ? x - kTailStart : kTailStart - x;
}

}  // namespace

namespace random_detail {

Ziggurat::Ziggurat() {
    double f = std::exp(-0.5 * kTailStart * kTailStart);
    x[0] = kLayerArea / f;  // the bottom layer with the tail, as a rectangle of equal area
    x[1] = kTailStart;
    x[kLayers] = 0;
    for (int i = 2; i < kLayers; ++i) {
        x[i] = std::sqrt(-2 * std::log(kLayerArea / x[i - 1] + f));
        f = std::exp(-0.5 * x[i] * x[i]);
    }
    for (int i = 0; i < kLayers; ++i) ratio[i] = x[i + 1] / x[i];
}

}  // namespace random_detail

uint64_t SplitMix64Next(uint64_t& state) {
    uint64_t z = (state += kGoldenGamma);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Xoshiro256 Xoshiro256::ForPath(uint64_t seed, uint64_t index) {
    Xoshiro256 g;
    uint64_t state = seed + 4 * index * kGoldenGamma;
    for (uint64_t& s : g.s_) s = SplitMix64Next(state);
    return g;
}

uint64_t Xoshiro256::Below(uint64_t n) {
    // Lemire's multiply-and-shift, rejecting the few products that would favour low values.
    unsigned __int128 m = static_cast<unsigned __int128>(Next()) * n;
    auto low = static_cast<uint64_t>(m);
    if (low < n) {
        const uint64_t threshold = -n % n;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(Next()) * n;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

double random_detail::NormalAfterMiss(Xoshiro256& g, double u, int i) {
    const Ziggurat& z = Table();
    for (;;) {
        if (i == 0) return NormalTail(g, u < 0);
        const double x = u * z.x[i];
        const double f0 = std::exp(-0.5 * (z.x[i] * z.x[i] - x * x));
        const double f1 = std::exp(-0.5 * (z.x[i + 1] * z.x[i + 1] - x * x));
        if (f1 + g.Uniform() * (f0 - f1) < 1.0) return x;
        // A fresh try, as StandardNormal makes its first.
        const uint64_t bits = g.Next();
        u = 2 * ((static_cast<double>(bits >> 11) + 0.5) * 0x1p-53) - 1;
        i = static_cast<int>(bits & 0x7F);
        if (std::fabs(u) < z.ratio[i]) return u * z.x[i];
    }
}

double StandardGamma(Xoshiro256& g, double a) {
    const double d = a - 1.0 / 3.0;
    const double c = 1.0 / std::sqrt(9 * d);
    for (;;) {
        double x, v;
        do {
            x = StandardNormal(g);
            v = 1 + c * x;
        } while (v <= 0);
        v = v * v * v;
        const double u = g.Uniform();
        if (u < 1 - 0.0331 * (x * x) * (x * x)) return d * v;
        if (std::log(u) < 0.5 * x * x + d * (1 - v + std::log(v))) return d * v;
    }
}

double UnitStudentT(Xoshiro256& g, double df) {
    const double z = StandardNormal(g);
    // chi-square with df degrees of freedom is twice a gamma of shape df / 2.
    const double chi2 = 2 * StandardGamma(g, df / 2);
    return z * std::sqrt((df - 2) / chi2);
}

}  // namespace qv
