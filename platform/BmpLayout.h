#pragma once

#include <cstdint>
#include <span>
#include <string>

// The longest side a picture may claim, in pixels. No window of the game shows more than
// 800 x 600 pixels, and its largest picture is 400 x 500: a picture larger than this could
// only cost memory, and drawing time every frame, for pixels no one ever sees.
constexpr int LargestPictureSide = 1024;

// Checks that a Windows BMP file's bytes define every pixel of the picture their header
// claims, before an image reader sees them. The image reader leaves a pixel that the file does
// not set holding whatever was in memory (rows missing from a file cut short, runs of a
// compressed picture that stop early or jump ahead), so such a file is refused instead.
// Returns an empty string for a picture that may be decoded, otherwise why it may not.
std::string CheckBmpLayout(std::span<const std::uint8_t> bytes);
