#pragma once

#include <cstdint>

namespace tv {

// Deterministic noise for the demo signals: the same seed, channel and
// instant always give the same value, on every machine and standard library
// (the standard distributions are not portable between libraries).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : seed_(seed) {}

    // Uniform in [0, 1) for one channel at one integer instant.
    double Uniform(std::uint64_t channel, std::int64_t instant) const;
    // Uniform in [-1, 1).
    double Signed(std::uint64_t channel, std::int64_t instant) const;
    // Uniform in [low, high).
    double Between(std::uint64_t channel, std::int64_t instant, double low, double high) const;
    // A smooth random walk in [-1, 1]: random knots every period seconds,
    // joined by cosine interpolation.
    double Smooth(std::uint64_t channel, std::int64_t second, std::int64_t period) const;

private:
    std::uint64_t seed_;
};

} // namespace tv
