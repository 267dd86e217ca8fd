/*
 * Turns a seed, a channel and an integer instant into a value by hashing them together, so no
 * state changes between calls and calls may come in any order. Signed, Between and Smooth are all
 * built on Uniform.
 */
#include "Noise.h"

#include <cmath>
#include <numbers>

namespace tv {

namespace {

// splitmix64: a full-period mixer, good enough to decorrelate neighbouring
// instants and channels.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // Rounds towards minus infinity: FloorDiv(-5, 10) gives -1 where plain division gives 0, so
    // negative seconds still fall between the right knots.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

double Noise::Uniform(std::uint64_t channel, std::int64_t instant) const {
    const std::uint64_t h = Mix(Mix(seed_ ^ Mix(channel)) ^ static_cast<std::uint64_t>(instant));
    // Keeps the top 53 bits of the hash and scales them by 2^-53, so the result is exact in a
    // double and never reaches 1.
    return static_cast<double>(h >> 11) * 0x1.0p-53;
}

double Noise::Signed(std::uint64_t channel, std::int64_t instant) const {
    return 2.0 * Uniform(channel, instant) - 1.0;
}

double Noise::Between(std::uint64_t channel, std::int64_t instant, double low, double high) const {
    return low + (high - low) * Uniform(channel, instant);
}

double Noise::Smooth(std::uint64_t channel, std::int64_t second, std::int64_t period) const {
    const std::int64_t knot = FloorDiv(second, period);
    const double f = static_cast<double>(second - knot * period) / static_cast<double>(period);
    const double w = (1.0 - std::cos(std::numbers::pi * f)) / 2.0;
    return Signed(channel, knot) * (1.0 - w) + Signed(channel, knot + 1) * w;
}

} // namespace tv
