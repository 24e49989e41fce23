#pragma once

#include <cstdint>

// A small xorshift generator with a fixed seed per use. The generator keeps its own sequence,
// independent of the game's random generator, so regenerating the files gives identical bytes.
class SeededNoise
{
public:
    explicit SeededNoise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    std::uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }
    // Uniform in [low, high).
    double Between(double low, double high) { return low + (high - low) * Unit(); }

private:
    std::uint32_t state_;
};
