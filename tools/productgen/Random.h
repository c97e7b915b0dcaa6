#pragma once

#include <cstdint>

namespace productgen {

/// A small deterministic pseudo-random source (SplitMix64). Unlike the standard library's
/// distributions, its results are the same with every compiler and library, which keeps
/// generated databases identical for a given seed.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    /// The next 64 random bits.
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    /// A number in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    /// An integer in [low, high]; low when high < low.
    std::int64_t Between(std::int64_t low, std::int64_t high)
    {
        if (high <= low) {
            return low;
        }
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(Next() % span);
    }

    /// True with the given probability.
    bool Chance(double probability) { return Uniform() < probability; }

private:
    std::uint64_t m_state;
};

}  // namespace productgen
