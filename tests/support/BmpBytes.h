#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The sizes of the BMP headers that describe a picture: the old OS/2 one with 16-bit sizes,
// the Windows one, and the longer ones that add colour masks and a colour space.
constexpr std::uint32_t BmpCoreHeader = 12;
constexpr std::uint32_t BmpInfoHeader = 40;
constexpr std::uint32_t BmpV4Header = 108;
constexpr std::uint32_t BmpV5Header = 124;

// What a BMP file says, field by field, so that a test can set any of them wrong on purpose.
// The sizes of the file and of its pixels are those of the bytes given.
struct BmpFields
{
    std::uint32_t headerSize = BmpInfoHeader;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative for rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0; // 1 and 2: runs of 8 and 4 bits, 3: colour masks
    std::uint32_t coloursUsed = 0;
    // Red, green, blue and alpha masks: after the Windows header, or inside a longer one.
    std::optional<std::array<std::uint32_t, 4>> masks;
    std::string palette;
    std::string pixels;
    // Where the file header says the pixels start; right after the palette when not given.
    std::optional<std::uint32_t> dataOffset;
};

// The bytes of the file: file header, picture header, palette, pixels.
std::string BmpBytes(const BmpFields& fields);

// Palette entries for colours written 0xRRGGBB: blue, green, red and a zero byte, which the
// old OS/2 header leaves out (entryBytes 3).
std::string BmpPalette(const std::vector<std::uint32_t>& colours, int entryBytes = 4);

// Uncompressed rows, bottom-up, each padded to four bytes. A pixel's value is a palette index
// of 1, 4 or 8 bits, or 16, 24 or 32 bits of colour stored low byte first (0xRRGGBB at 24
// bits). valueAt is asked row by row from the bottom, left to right.
std::string BmpRows(int width, int height, int bits,
                    const std::function<std::uint32_t(int x, int y)>& valueAt);
