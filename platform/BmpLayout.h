#pragma once

#include <cstdint>
#include <span>
#include <string>

// The longest side a picture may claim, in pixels. The game's largest picture is 400 x 500;
// the bound keeps a header that claims a huge size from making the game allocate for it.
constexpr int LargestPictureSide = 4096;

// Checks that a Windows BMP file's bytes define every pixel of the picture their header
// claims, before an image reader sees them. The image reader leaves a pixel that the file does
// not set holding whatever was in memory (rows missing from a file cut short, runs of a
// compressed picture that stop early or jump ahead), so such a file is refused instead.
// Returns an empty string for a picture that may be decoded, otherwise why it may not.
std::string CheckBmpLayout(std::span<const std::uint8_t> bytes);
