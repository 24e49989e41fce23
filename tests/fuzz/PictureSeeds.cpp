/*
 * Builds the picture files that fuzzing starts from, each a name with its bytes. Uncompressed,
 * RunLength8 and RunLength4 give a consistent set of BMP fields, PictureSeeds changes some of
 * them, and BmpBytes turns the result into a file. Palette and pixels are laid out from the values
 * passed in, so a size or depth changed afterwards leaves those bytes as they were; that is how
 * many of the broken- seeds get a header that disagrees with its data. The other broken- seeds are
 * cut short, hold faulty run-length data or are no BMP at all.
 */
#include "tests/fuzz/PictureSeeds.h"
#include "tests/support/BmpBytes.h"

#include <cstdint>
#include <vector>

namespace {

// A palette of n colours that tell the entries apart, four bytes each (three for the old OS/2
// header).
std::string Palette(int n, int entryBytes = 4)
{
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < n; ++i) {
        // Going through unsigned before the mask wraps values at both ends: entry 13 has green 255
        // - 260 = -5, which becomes 251.
        const auto part = [](int value) { return static_cast<std::uint32_t>(value) & 0xFF; };
        colours.push_back(part(90 + 11 * i) << 16 | part(255 - 20 * i) << 8 | part(30 * i));
    }
    return BmpPalette(colours, entryBytes);
}

std::uint32_t Gradient(int x, int y)
{
    // A step along either axis changes all three channels by different amounts, so swapped
    // channels or axes show: (0, 0) is 0x102030, (1, 0) is 0x3A2F35 and (0, 1) is 0x15376B.
    return static_cast<std::uint32_t>(0x102030 + 0x2A0F05 * x + 0x05173B * y);
}

// Takes a positive height, from which the rows are laid out; seeds stored from the top down negate
// the field afterwards.
BmpFields Uncompressed(int width, int height, int bits, int colours = 0)
{
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = static_cast<std::uint16_t>(bits);
    fields.coloursUsed = static_cast<std::uint32_t>(colours);
    if (bits <= 8) {
        // Zero colours in a BMP header stands for the full palette of the depth, so 4 bits get 16
        // entries. The remainder in the pixel pattern keeps each index inside the palette.
        const int n = colours != 0 ? colours : 1 << bits;
        fields.palette = Palette(n);
        fields.pixels = BmpRows(width, height, bits, [n](int x, int y) { return (x + 2 * y) % n; });
    } else {
        fields.pixels = BmpRows(width, height, bits, Gradient);
    }
    return fields;
}

// Run-length rows of an 8-bit picture 6 wide and 3 high: each row a run of three and three
// values stored one by one, ended by an end of line, the last by an end of picture.
BmpFields RunLength8(const std::string& runs)
{
    BmpFields fields;
    fields.width = 6;
    fields.height = 3;
    fields.bits = 8;
    fields.compression = 1;
    fields.coloursUsed = 8;
    fields.palette = Palette(8);
    fields.pixels = runs;
    return fields;
}

const std::string WholeRow8 = std::string("\x03\x05\x00\x03\x01\x02\x03\x00\x00\x00", 10);
const std::string EndOfPicture = std::string("\x00\x01", 2);

// Run-length rows of a 4-bit picture 7 wide and 2 high.
BmpFields RunLength4(const std::string& runs)
{
    BmpFields fields;
    fields.width = 7;
    fields.height = 2;
    fields.bits = 4;
    fields.compression = 2;
    fields.coloursUsed = 16;
    fields.palette = Palette(16);
    fields.pixels = runs;
    return fields;
}

// Decodes to 1 2 1 2 3 4 5: a run of four that alternates the two halves of 0x12, then three
// stored values in 34 50, whose last half byte is unused. Two bytes are already even, so no
// padding follows.
const std::string WholeRow4 = std::string("\x04\x12\x00\x03\x34\x50\x00\x00", 8);

} // namespace

std::vector<TSeed> PictureSeeds()
{
    std::vector<TSeed> seeds;
    auto add = [&](const std::string& name, const std::string& bytes) {
        seeds.push_back({name + ".bmp", bytes});
    };

    add("rgb24", BmpBytes(Uncompressed(5, 3, 24)));
    BmpFields topDown = Uncompressed(4, 3, 24);
    topDown.pixels = BmpRows(4, 3, 24, [](int x, int y) { return Gradient(x, 2 - y); });
    topDown.height = -3;
    add("rgb24-top-down", BmpBytes(topDown));
    add("rgb32", BmpBytes(Uncompressed(3, 4, 32)));
    add("rgb555", BmpBytes(Uncompressed(5, 2, 16)));
    BmpFields rgb565 = Uncompressed(3, 3, 16);
    rgb565.compression = 3;
    rgb565.masks = {0xF800, 0x07E0, 0x001F, 0};
    add("rgb565-bit-fields", BmpBytes(rgb565));
    BmpFields argb = Uncompressed(3, 2, 32);
    argb.headerSize = BmpV4Header;
    argb.compression = 3;
    argb.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    add("argb32-v4-header", BmpBytes(argb));
    BmpFields v5 = Uncompressed(4, 2, 24);
    v5.headerSize = BmpV5Header;
    add("rgb24-v5-header", BmpBytes(v5));
    add("indexed8", BmpBytes(Uncompressed(6, 4, 8, 16)));
    add("indexed4", BmpBytes(Uncompressed(7, 3, 4)));
    add("mono", BmpBytes(Uncompressed(9, 2, 1)));
    BmpFields core = Uncompressed(5, 3, 8, 0);
    core.headerSize = BmpCoreHeader;
    // The OS/2 header has no field for the number of colours, so the palette has to hold all 256
    // entries, in three bytes each.
    core.palette = Palette(256, 3);
    add("indexed8-os2-header", BmpBytes(core));
    BmpFields offsetInHeader = Uncompressed(4, 2, 24);
    offsetInHeader.dataOffset = 0;
    add("pixels-offset-inside-header", BmpBytes(offsetInHeader));
    // The last row is cut to 8 of its 10 bytes, which drops its end of line, so the end of picture
    // follows the pixels directly.
    add("rle8",
        BmpBytes(RunLength8(WholeRow8 + WholeRow8 + WholeRow8.substr(0, 8) + EndOfPicture)));
    // The first row is a run of nine in a picture 6 wide. The data also stops after the last end
    // of line, with no end of picture.
    add("rle8-runs-past-row-end",
        BmpBytes(RunLength8(std::string("\x09\x02\x00\x00", 4) + WholeRow8 + WholeRow8)));
    add("rle4", BmpBytes(RunLength4(WholeRow4 + WholeRow4.substr(0, 6) + EndOfPicture)));
    BmpFields rle8TopDown =
        RunLength8(WholeRow8 + WholeRow8 + WholeRow8.substr(0, 8) + EndOfPicture);
    rle8TopDown.height = -3;
    add("rle8-top-down", BmpBytes(rle8TopDown));
    add("rle4-runs-past-row-end",
        BmpBytes(RunLength4(std::string("\x0B\x56\x00\x00", 4) + WholeRow4 + EndOfPicture)));
    BmpFields indexedTopDown = Uncompressed(5, 3, 8);
    indexedTopDown.height = -3;
    add("indexed8-top-down", BmpBytes(indexedTopDown));
    BmpFields indexedV4 = Uncompressed(3, 2, 8, 12);
    indexedV4.headerSize = BmpV4Header;
    add("indexed8-v4-header", BmpBytes(indexedV4));
    BmpFields monoWhiteFirst = Uncompressed(11, 2, 1);
    monoWhiteFirst.palette = BmpPalette({0xFFFFFF, 0x102030});
    add("mono-white-first", BmpBytes(monoWhiteFirst));
    BmpFields argb4444 = Uncompressed(5, 2, 16);
    argb4444.headerSize = BmpV4Header;
    argb4444.compression = 3;
    argb4444.masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
    add("argb4444-v4-header", BmpBytes(argb4444));

    const std::string whole24 = BmpBytes(Uncompressed(5, 3, 24));
    // Five 24-bit pixels take 15 bytes and one of padding, so losing 7 bytes cuts into the pixels
    // of the last stored row.
    add("broken-pixels-cut-short", whole24.substr(0, whole24.size() - 7));
    add("broken-header-cut-short", whole24.substr(0, 30));
    const std::string wholeCore = BmpBytes(core);
    // Five 8-bit pixels are padded to 8 bytes, so the 3 bytes cut are only the padding of the last
    // stored row.
    add("broken-os2-pixels-cut-short", wholeCore.substr(0, wholeCore.size() - 3));
    // Only the start of the pixels that the size claims.
    BmpFields huge = Uncompressed(10, 10, 24);
    huge.width = 5000;
    huge.height = 5000;
    add("broken-huge", BmpBytes(huge));
    BmpFields wide = Uncompressed(10, 10, 24);
    // The pixels laid out for 10 x 10 take 320 bytes, while a single row of this width claims
    // 300000.
    wide.width = 100000;
    wide.height = 1;
    add("broken-wide-and-flat", BmpBytes(wide));
    BmpFields negativeWidth = Uncompressed(3, 3, 24);
    negativeWidth.width = -3;
    add("broken-negative-width", BmpBytes(negativeWidth));
    BmpFields lowest = Uncompressed(2, 1, 24);
    // This value has no positive counterpart in 32 bits, so a reader that simply negates a
    // top-down height overflows.
    lowest.height = INT32_MIN;
    add("broken-lowest-height", BmpBytes(lowest));
    BmpFields zeroHeight = Uncompressed(2, 1, 24);
    zeroHeight.height = 0;
    add("broken-zero-height", BmpBytes(zeroHeight));
    BmpFields manyColours = Uncompressed(2, 2, 8, 4);
    manyColours.coloursUsed = 1000;
    add("broken-palette-of-1000", BmpBytes(manyColours));
    BmpFields farOffset = Uncompressed(3, 2, 24);
    // The offset is so near the top of the signed 32-bit range that adding the 24 bytes of pixels
    // to it would overflow.
    farOffset.dataOffset = 0x7FFFFFF0;
    add("broken-pixels-past-the-end", BmpBytes(farOffset));
    BmpFields oddBits = Uncompressed(3, 2, 24);
    oddBits.bits = 7;
    add("broken-seven-bits", BmpBytes(oddBits));
    BmpFields monoOfSixteen = Uncompressed(9, 2, 1);
    monoOfSixteen.coloursUsed = 16;
    monoOfSixteen.palette = Palette(16);
    add("broken-mono-palette-of-16", BmpBytes(monoOfSixteen));
    BmpFields twoPlanes = Uncompressed(3, 2, 24);
    twoPlanes.planes = 2;
    add("broken-two-planes", BmpBytes(twoPlanes));
    BmpFields fieldsOf24 = Uncompressed(3, 2, 24);
    fieldsOf24.compression = 3;
    add("broken-bit-fields-of-24-bits", BmpBytes(fieldsOf24));
    BmpFields header64 = Uncompressed(3, 2, 24);
    header64.headerSize = 64;
    add("broken-header-of-64", BmpBytes(header64) + std::string(24, '\0'));
    // The escape 00 02 moves the position 2 columns and 1 row on without storing anything, so the
    // pixels passed over stay unset.
    add("broken-rle8-jump", BmpBytes(RunLength8(WholeRow8 + std::string("\x00\x02\x02\x01", 4) +
                                                WholeRow8 + EndOfPicture)));
    add("broken-rle8-ends-early", BmpBytes(RunLength8(WholeRow8 + EndOfPicture)));
    add("broken-rle8-short-row",
        BmpBytes(
            RunLength8(WholeRow8 + std::string("\x02\x01\x00\x00", 4) + WholeRow8 + EndOfPicture)));
    // The data ends on the length of a run, before the value to repeat.
    add("broken-rle8-cut-inside-run", BmpBytes(RunLength8(WholeRow8 + WholeRow8 + "\x03")));
    // 00 06 announces six stored values, of which two are there.
    add("broken-rle8-cut-inside-stored-values",
        BmpBytes(RunLength8(WholeRow8 + WholeRow8 + std::string("\x00\x06\x01\x02", 4))));
    add("broken-rle4-short-row",
        BmpBytes(RunLength4(std::string("\x04\x12\x00\x00", 4) + WholeRow4 + EndOfPicture)));
    // Five 4-bit values need three bytes, and only two follow.
    add("broken-rle4-cut-inside-stored-values",
        BmpBytes(RunLength4(WholeRow4 + std::string("\x00\x05\x12\x34", 4))));
    BmpFields beyondPalette = Uncompressed(3, 2, 8, 4);
    // The palette has entries 0 to 3, so 4 is the first index beyond it.
    beyondPalette.pixels[1] = '\x04';
    add("broken-colour-beyond-palette", BmpBytes(beyondPalette));
    BmpFields wideMask = Uncompressed(3, 2, 32);
    wideMask.compression = 3;
    wideMask.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0};
    add("broken-masks-of-ten-bits", BmpBytes(wideMask));
    // The length of 24 ends the data after the PNG signature, the chunk's length and type, and the
    // width and height, 8 bytes each.
    add("broken-png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02", 24));
    add("broken-text", "this is not a picture\n");
    add("broken-empty", "");
    return seeds;
}
