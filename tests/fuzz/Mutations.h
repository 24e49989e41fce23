#pragma once

#include <cstdint>
#include <random>
#include <string>

// Makes variants of a file the way a fuzzer does (bits flipped, bytes and whole fields set to
// edge values, the file cut, bytes put in or taken out, a stretch copied elsewhere), from a
// fixed seed so that every run makes the same variants. Half of the edits fall in the first
// 64 bytes, where the headers are.
class TMutator
{
public:
    explicit TMutator(std::uint64_t seed) : random_(seed) {}

    // One to three edits of the bytes.
    std::string Mutate(std::string bytes);

private:
    std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
    std::size_t Place(const std::string& bytes);
    void Edit(std::string& bytes);

    std::mt19937_64 random_;
};
