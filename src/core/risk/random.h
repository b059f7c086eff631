// The risk view's random numbers, written out here so that a seed gives the same figures with
// every compiler and standard library: SplitMix64 seeds one xoshiro256** stream per path, and
// the normal, gamma and Student-t draws are our own transforms of its output.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace qv {

// SplitMix64: the output after advancing the state by the golden gamma.
uint64_t SplitMix64Next(uint64_t& state);

class Xoshiro256 {
public:
    // The stream of path `index`: its state is outputs 4 index + 1 .. 4 index + 4 of the
    // SplitMix64 sequence started at `seed`, so every path has its own stream whatever thread
    // runs it.
    static Xoshiro256 ForPath(uint64_t seed, uint64_t index);

    uint64_t Next() {
        const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    // Uniform in (0, 1), never 0 or 1: 53 bits, centred in their interval.
    double Uniform() { return (static_cast<double>(Next() >> 11) + 0.5) * 0x1p-53; }
    // Uniform whole number in [0, n), without bias (n > 0).
    uint64_t Below(uint64_t n);

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4] = {};
};

namespace random_detail {

constexpr int kLayers = 128;

// The ziggurat's layers: their right edges x and the share of each that lies under the curve.
struct Ziggurat {
    std::array<double, kLayers + 1> x{};
    std::array<double, kLayers> ratio{};
    Ziggurat();
};

inline const Ziggurat& Table() {
    static const Ziggurat z;
    return z;
}

// The rest of a draw whose first try (u, layer i) fell outside its layer's core.
double NormalAfterMiss(Xoshiro256& g, double u, int i);

}  // namespace random_detail

// Standard normal by a 128-layer ziggurat (Marsaglia and Tsang's method, Doornik's form). The
// first try, which nearly always succeeds, is inline: a risk run draws one for every path-year.
inline double StandardNormal(Xoshiro256& g) {
    const random_detail::Ziggurat& z = random_detail::Table();
    const uint64_t bits = g.Next();
    // The top 53 bits give u in (-1, 1), the low 7 the layer.
    const double u = 2 * ((static_cast<double>(bits >> 11) + 0.5) * 0x1p-53) - 1;
    const int i = static_cast<int>(bits & 0x7F);
    if (std::fabs(u) < z.ratio[static_cast<size_t>(i)]) return u * z.x[static_cast<size_t>(i)];
    return random_detail::NormalAfterMiss(g, u, i);
}
// Gamma with shape a >= 1 and scale 1 (Marsaglia and Tsang).
double StandardGamma(Xoshiro256& g, double a);
// Student-t with df > 2 degrees of freedom, scaled to variance 1.
double UnitStudentT(Xoshiro256& g, double df);

}  // namespace qv
