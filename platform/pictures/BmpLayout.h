#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The longest side a picture may claim, in pixels. No window of the game shows more than
// 800 x 600 pixels, and its largest picture is 400 x 500: a picture larger than this could
// only cost memory, and drawing time every frame, for pixels no one ever sees.
constexpr int LargestPictureSide = 1024;

// Why a file is refused, in the words of the checks and of the decoder alike.
inline const std::string BmpCutShort = "the file is cut short";
inline const std::string BmpRunsLeaveGaps =
    "its compressed pixel runs leave part of the picture unset";

// How a BMP file stores its pixels.
enum class TBmpStorage {
    // Rows of palette indices (1, 4 or 8 bits) or of colours (16, 24 or 32 bits).
    Plain,
    // Runs of 8-bit or of 4-bit palette indices.
    RunLength8,
    RunLength4,
    // 16- or 32-bit values whose colours lie under the masks.
    BitFields,
};

// Where a BMP file that passed the checks keeps its picture, as its headers say.
struct TBmpLayout
{
    int Width = 0;
    int Height = 0;
    // Rows stored from the top row down rather than from the bottom row up.
    bool TopDown = false;
    int BitsPerPixel = 0;
    TBmpStorage Storage = TBmpStorage::Plain;
    // The palette of a picture of up to 8 bits a pixel: blue, green, red and, but in the old
    // OS/2 header, a fourth byte unused.
    std::size_t PaletteStart = 0;
    int PaletteColours = 0;
    int PaletteEntryBytes = 4;
    // The red, green, blue and alpha masks of bit fields (no alpha after the Windows header).
    std::array<std::uint32_t, 4> Masks = {};
    std::size_t PixelsStart = 0;
};

// What the checks of a file's bytes found: its layout, or why it may not be decoded.
struct TBmpLayoutReading
{
    TBmpLayout Layout;
    // Empty when the picture may be decoded.
    std::string Failure;
};

// Checks that a Windows BMP file's bytes define every pixel of the picture their header
// claims, before anything decodes them, and reads where they keep it. Image readers leave a
// pixel that the file does not set holding whatever was in memory (rows missing from a file
// cut short, runs of a compressed picture that stop early or jump ahead), so such a file is
// refused instead. The headers are read as Qt's image reader, which decoded the game's
// pictures before, reads them: a file gives the picture it always gave, or is refused.
TBmpLayoutReading ReadBmpLayout(std::span<const std::uint8_t> bytes);
