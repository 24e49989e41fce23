#pragma once

#include <cstdint>

// The program's one random generator. Randomize() seeds it from the clock at start-up;
// tests call RandSeed() to make a run repeatable.
void Randomize();
void RandSeed(std::uint64_t seed);

// A uniform integer in 0..n-1 (0 when n <= 0).
int Random(int n);
// A uniform real in [0, 1).
double Random();
