/*
 * Keeps one generator for the whole program behind free functions. Seeding fills its four words of
 * state, and both kinds of draw advance that same state, so equal seeds repeat a run only while
 * the draws come in the same order.
 */
#include "platform/Random.h"

#include <chrono>

namespace {

// xoshiro256** seeded through splitmix64: small, fast and of good quality.
struct Generator
{
    // Not all zero, a state the generator could never leave.
    std::uint64_t s[4] = {1, 2, 3, 4};

    static std::uint64_t SplitMix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void Seed(std::uint64_t seed)
    {
        for (auto& word : s) {
            word = SplitMix(seed);
        }
    }
    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        // Saved now, since s[1] changes before this is mixed into s[2].
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& TheGenerator()
{
    static Generator generator;
    return generator;
}

} // namespace

void Randomize()
{
    RandSeed(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                   std::chrono::system_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint64_t seed)
{
    TheGenerator().Seed(seed);
}

int Random(int n)
{
    if (n <= 0) {
        return 0;
    }
    // The high 32 bits scaled to 0..n-1: no modulo bias worth speaking of for our small ranges.
    const std::uint64_t high = TheGenerator().Next() >> 32;
    // For n = 6 a high half of 0x80000000 gives 3 and the largest gives 5.
    return static_cast<int>((high * static_cast<std::uint64_t>(n)) >> 32);
}

double Random()
{
    // A double holds 53 bits exactly, so the largest result is 1 - 2^-53 and never rounds up to 1.
    return static_cast<double>(TheGenerator().Next() >> 11) * 0x1.0p-53;
}
