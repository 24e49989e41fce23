/*
 * Checks the BMP decoder by building small files in memory and comparing the decoded pixels with
 * those of Qt's image reader. The builders fill a BmpFields, the modifiers return a changed copy
 * of it, and BmpBytes turns the result into a file's bytes. One list of accepted files serves both
 * the comparison with Qt and the test that cuts each file at every length. The decoder is reached
 * in three ways: through DecodePicture on bytes in memory, through TBitmap on a file in a
 * temporary folder, and through DecodeBmpPixels with a layout altered by hand.
 */
#include "platform/pictures/BmpPixels.h"
#include "platform/Bitmap.h"
#include "platform/pictures/PictureDecoding.h"

#include "tests/support/BmpBytes.h"
#include "tests/support/PixelImage.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The span only points into the string, so the string must outlive it; callers keep the file in a
// named variable or in the list they loop over.
std::span<const std::uint8_t> BytesOf(const std::string& file)
{
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// What Qt's image reader makes of a file, as 32-bit RGB.
QImage QtPicture(const std::string& file)
{
    // QBuffer keeps a pointer to this array, so the array has to be declared first and live until
    // the read is done.
    QByteArray bytes(file.data(), static_cast<qsizetype>(file.size()));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "BMP");
    // A read that fails gives a null image, which stays null through the conversion. RGB32 pixels
    // come back from pixel() with an alpha of 0xFF, so the decoder's values must carry the same
    // top byte to compare equal.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the decoded picture differ from Qt's, which must be of the same size.
int Differences(const TPicturePixels& ours, const QImage& qt)
{
    // -1 can't be mistaken for a count, so a wrong size fails a check against 0. Leaving here also
    // keeps qt.pixel() below from being asked for places outside the image.
    if (qt.width() != ours.Width || qt.height() != ours.Height) {
        return -1;
    }
    int differences = 0;
    for (int y = 0; y < ours.Height; ++y) {
        for (int x = 0; x < ours.Width; ++x) {
            differences += ours.At(x, y) == qt.pixel(x, y) ? 0 : 1;
        }
    }
    return differences;
}

// A palette of n colours that tell the entries apart.
std::vector<std::uint32_t> Colours(int n)
{
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < n; ++i) {
        // Keeps the low 8 bits, so sums that pass 255 or fall below 0 wrap instead of spilling
        // into the next channel: for i = 11 the green part is 250 - 253 = -3, kept as 0xFD. Entry
        // 0 is 0x11FA09. As 37 is odd, the red part alone differs for all i from 0 to 255.
        const auto part = [](int value) { return static_cast<std::uint32_t>(value) & 0xFF; };
        colours.push_back(part(17 + 37 * i) << 16 | part(250 - 23 * i) << 8 | part(9 + 71 * i));
    }
    return colours;
}

// A value for each pixel that tells its place apart: (x, y) counted from the top left.
std::uint32_t Mixed(int x, int y)
{
    // Unsigned arithmetic wraps on overflow, so the value is the same on every run and the
    // expected pixels never change.
    return static_cast<std::uint32_t>(0x9E3779B9U * static_cast<std::uint32_t>(x + 1) ^
                                      0x85EBCA6BU * static_cast<std::uint32_t>(y + 3));
}

// Uncompressed pixels of the given depth, with a full palette of distinct colours at up to
// 8 bits and 32 bits of mixed values above, cut to the depth.
BmpFields Picture(int width, int height, int bits, int colours = 0)
{
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = static_cast<std::uint16_t>(bits);
    if (bits <= 8) {
        // With colours left at 0 the palette is full, 1 << bits entries, while the header field
        // stays 0, which in a BMP stands for just that. Otherwise both give the smaller count, and
        // the remainder by n keeps each index inside it: Picture(6, 4, 4, 5) uses indexes 0 to 4
        // only.
        const int n = colours != 0 ? colours : 1 << bits;
        fields.coloursUsed = static_cast<std::uint32_t>(colours);
        fields.palette = BmpPalette(Colours(n));
        fields.pixels = BmpRows(width, height, bits, [n](int x, int y) { return Mixed(x, y) % n; });
    } else {
        // Shifting a 32-bit 1 by 32 is undefined, so that depth gets its mask written out; 24 bits
        // give 0xFFFFFF.
        const std::uint32_t cut = bits == 32 ? 0xFFFFFFFF : (1U << bits) - 1;
        fields.pixels =
            BmpRows(width, height, bits, [cut](int x, int y) { return Mixed(x, y) & cut; });
    }
    return fields;
}

// A negative height marks a top-down BMP. The sign is changed after the pixels are built, since
// Picture hands its height to BmpRows; the stored bytes stay as they were, so the picture comes
// out upside down compared with the one passed in.
BmpFields TopDown(BmpFields fields)
{
    // The same rows, read as stored from the top down.
    fields.height = -fields.height;
    return fields;
}

BmpFields WithHeader(BmpFields fields, std::uint32_t headerSize)
{
    fields.headerSize = headerSize;
    // The OS/2 core header has no field for the number of colours and its palette entries take 3
    // bytes, not 4. The palette is therefore rebuilt at full length for the depth, whatever count
    // Picture was given. Depths above 8 bits have no palette and skip this.
    if (headerSize == BmpCoreHeader && !fields.palette.empty()) {
        fields.palette = BmpPalette(Colours(1 << fields.bits), 3);
        fields.coloursUsed = 0;
    }
    return fields;
}

// Masks are given in the order red, green, blue, alpha, with 0 for a channel that is absent.
// Compression 3 is what tells a reader that the masks apply to the pixels.
BmpFields WithMasks(BmpFields fields, std::array<std::uint32_t, 4> masks,
                    std::uint32_t headerSize = BmpInfoHeader)
{
    fields.compression = 3;
    fields.masks = masks;
    fields.headerSize = headerSize;
    return fields;
}

// Compressed pixels, runs of 8 or 4 bits, over a palette of 16 colours.
BmpFields Runs(int width, int height, int bits, const std::string& runs)
{
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = static_cast<std::uint16_t>(bits);
    // In a BMP, 1 means runs of 8-bit values and 2 runs of 4-bit values. With 16 colours below, a
    // byte used as a colour in an 8-bit run must stay under 0x10, while each 4-bit half is always
    // in range.
    fields.compression = bits == 8 ? 1 : 2;
    fields.coloursUsed = 16;
    fields.palette = BmpPalette(Colours(16));
    fields.pixels = runs;
    return fields;
}

// The size is passed because run data is full of zero bytes, and a string made from the bare
// pointer would end at the first one.
std::string Bytes(const char* text, std::size_t size)
{
    return {text, size};
}

struct AcceptedKind
{
    const char* name;
    std::string file;
};

// Every way of storing pixels that the layout checks accept.
std::vector<AcceptedKind> AcceptedKinds()
{
    // Nine filler bytes stand between the headers and the pixels, and the offset grows by the same
    // nine. 54 is the 14-byte file header plus the 40-byte info header, so the pixels start at 63;
    // changing one number without the other would shift every pixel.
    BmpFields gap = Picture(5, 3, 24);
    gap.pixels = std::string(9, '\x5A') + gap.pixels;
    gap.dataOffset = 54 + 9;
    BmpFields offsetInHeader = Picture(4, 2, 24);
    // An offset of 0 points into the header itself; such a file still has to decode to the pixels
    // Qt finds.
    offsetInHeader.dataOffset = 0;
    // With white as entry 0, a decoder that took a 0 bit for black without looking at the palette
    // would fail.
    BmpFields whiteFirst = Picture(13, 3, 1);
    whiteFirst.palette = BmpPalette({0xFFFFFF, 0x203040});
    // Run data reads in pairs. In "runs of 8 bits", 03 05 is three pixels of colour 5; 00 03 01 02
    // 03 00 is three stored values and a byte to make their number even; 00 00 ends the row and 00
    // 01 the picture. The rows hold 3 + 3, 6 and 5 + 1 pixels, each 6 wide. In 4-bit runs the two
    // halves alternate, so 04 12 gives 1, 2, 1, 2.
    return {
        {"1 bit", BmpBytes(Picture(9, 3, 1))},
        {"1 bit, white first", BmpBytes(whiteFirst)},
        {"1 bit, top-down", BmpBytes(TopDown(Picture(33, 2, 1)))},
        {"1 bit, OS/2 header", BmpBytes(WithHeader(Picture(9, 3, 1), BmpCoreHeader))},
        {"4 bits", BmpBytes(Picture(7, 3, 4))},
        {"4 bits, 5 colours", BmpBytes(Picture(6, 4, 4, 5))},
        {"8 bits", BmpBytes(Picture(6, 4, 8))},
        {"8 bits, 37 colours", BmpBytes(Picture(5, 5, 8, 37))},
        {"8 bits, top-down", BmpBytes(TopDown(Picture(3, 4, 8)))},
        {"8 bits, OS/2 header", BmpBytes(WithHeader(Picture(5, 3, 8), BmpCoreHeader))},
        {"8 bits, V4 header", BmpBytes(WithHeader(Picture(5, 3, 8), BmpV4Header))},
        {"8 bits, V5 header", BmpBytes(WithHeader(Picture(6, 2, 8, 200), BmpV5Header))},
        {"16 bits", BmpBytes(Picture(5, 2, 16))},
        {"16 bits, top-down", BmpBytes(TopDown(Picture(3, 3, 16)))},
        {"16 bits, V4 header", BmpBytes(WithHeader(Picture(3, 3, 16), BmpV4Header))},
        {"16 bits, 5-6-5 masks",
         BmpBytes(WithMasks(Picture(3, 3, 16), {0xF800, 0x07E0, 0x001F, 0}))},
        {"16 bits, 4-4-4-4 masks, V4 header",
         BmpBytes(WithMasks(Picture(5, 2, 16), {0x0F00, 0x00F0, 0x000F, 0xF000}, BmpV4Header))},
        {"16 bits, one-bit and empty masks",
         BmpBytes(WithMasks(Picture(4, 3, 16), {0x8000, 0x0000, 0x0100, 0}))},
        {"24 bits", BmpBytes(Picture(5, 3, 24))},
        {"24 bits, top-down", BmpBytes(TopDown(Picture(4, 3, 24)))},
        {"24 bits, OS/2 header", BmpBytes(WithHeader(Picture(5, 3, 24), BmpCoreHeader))},
        {"24 bits, V5 header", BmpBytes(WithHeader(Picture(4, 2, 24), BmpV5Header))},
        {"24 bits, pixels after a gap", BmpBytes(gap)},
        {"24 bits, pixels said to start inside the header", BmpBytes(offsetInHeader)},
        {"32 bits", BmpBytes(Picture(3, 4, 32))},
        {"32 bits, V4 header with an alpha mask",
         BmpBytes(WithHeader(
             [] {
                 // Sets the masks but leaves the compression as Picture had it, unlike WithMasks,
                 // so the header carries masks for pixels that are not declared as masked.
                 BmpFields fields = Picture(3, 2, 32);
                 fields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
                 return fields;
             }(),
             BmpV4Header))},
        {"32 bits, masks",
         BmpBytes(WithMasks(Picture(3, 3, 32), {0x00FF0000, 0x0000FF00, 0x000000FF, 0}))},
        {"32 bits, masks in blue-green-red order, top-down",
         BmpBytes(TopDown(WithMasks(Picture(3, 3, 32), {0x000000FF, 0x0000FF00, 0x00FF0000, 0})))},
        {"32 bits, masks with alpha, V4 header",
         BmpBytes(WithMasks(Picture(3, 2, 32), {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                            BmpV4Header))},
        {"32 bits, narrow masks high up, V5 header",
         BmpBytes(
             WithMasks(Picture(4, 2, 32), {0xF8000000, 0x07E00000, 0x001F0000, 0}, BmpV5Header))},
        {"runs of 8 bits",
         BmpBytes(Runs(6, 3, 8,
                       Bytes("\x03\x05\x00\x03\x01\x02\x03\x00\x00\x00\x06\x0E\x00\x00"
                             "\x00\x05\x04\x05\x06\x07\x08\x00\x01\x0F\x00\x01",
                             26)))},
        {"runs of 8 bits spilling into the row below",
         BmpBytes(
             Runs(6, 3, 8,
                  Bytes("\x09\x02\x00\x00\x06\x03\x00\x00\x03\x07\x00\x03\x01\x02\x03\x00", 16)))},
        {"runs of 8 bits, top-down",
         BmpBytes(TopDown(Runs(
             5, 2, 8, Bytes("\x02\x09\x00\x03\x01\x02\x03\x00\x00\x00\x05\x0A\x00\x01", 14))))},
        {"runs of 4 bits",
         BmpBytes(Runs(7, 2, 4,
                       Bytes("\x04\x12\x00\x03\x34\x50\x00\x00\x00\x05\xAB\xCD\xE0\x00\x02\x9F"
                             "\x00\x01",
                             18)))},
        {"runs of 4 bits spilling into the row below",
         BmpBytes(Runs(3, 2, 4, Bytes("\x03\x12\x00\x00\x09\x34\x00\x01", 8)))},
    };
}

TEST(BmpPixels, EveryAcceptedKindDecodesToQtsPixels)
{
    for (const AcceptedKind& kind : AcceptedKinds()) {
        const TPictureDecoding decoded = DecodePicture(BytesOf(kind.file));
        ASSERT_EQ(decoded.Failure, "") << kind.name;
        const QImage qt = QtPicture(kind.file);
        // Without this, a file Qt can't read would show up only as a size difference of -1, which
        // would seem to blame the decoder.
        ASSERT_FALSE(qt.isNull()) << kind.name;
        EXPECT_EQ(Differences(decoded.Picture, qt), 0) << kind.name;
    }
}

TEST(BmpPixels, EveryPictureOfTheGameDecodesToQtsPixels)
{
    int pictures = 0;
    // The path is relative, so the test has to run from the folder that contains "data"; if it
    // isn't there the iterator throws. The extension is compared with case, so a ".BMP" file is
    // neither checked nor counted.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data")) {
        if (entry.path().extension() != ".bmp") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string file(std::istreambuf_iterator<char>(in), {});
        const TPictureDecoding decoded = DecodePicture(BytesOf(file));
        ASSERT_EQ(decoded.Failure, "") << entry.path();
        EXPECT_EQ(Differences(decoded.Picture, QtPicture(file)), 0) << entry.path();
        ++pictures;
    }
    // A loop that found no files would pass without checking anything, so the count is pinned.
    // Adding or removing a .bmp file under "data" means changing this number.
    EXPECT_EQ(pictures, 16);
}

// Pictures are named Windows-style relative to the working directory, as the program names them.
class BmpFileTest : public ::testing::Test
{
protected:
    BmpFileTest() : inFolder(folder.Path()) {}

    // The message a failed load gives, or "loaded" with the pixels the bitmap took.
    std::string Load(const std::string& file, TPicturePixels* pixels = nullptr)
    {
        // Each call overwrites the same file, so no case sees the one before it. It is written
        // with a forward slash and loaded with a backslash, and the expected messages name it with
        // the forward slash.
        folder.Write("data/vrag2.bmp", file);
        TBitmap bitmap;
        try {
            // Only EPictureLoadError becomes a message; any other exception leaves Load and fails
            // the test.
            bitmap.LoadFromFile("data\\vrag2.bmp");
        } catch (const EPictureLoadError& error) {
            return error.what();
        }
        if (pixels != nullptr) {
            *pixels = {bitmap.Width(), bitmap.Height(), {}};
            // Row by row from the top left, so two pictures of one size can be compared as plain
            // vectors. On a failed load the caller's picture is left untouched.
            for (int y = 0; y < bitmap.Height(); ++y) {
                for (int x = 0; x < bitmap.Width(); ++x) {
                    pixels->Pixels.push_back(ImageOf(bitmap.Buffer()).pixel(x, y));
                }
            }
        }
        return "loaded";
    }

    // Members are built in the order declared and destroyed in reverse, so the folder must stay
    // above inFolder: its path is needed to enter it, and it outlives the stay there.
    TempDir folder;
    WorkingDirectory inFolder;
};

// Files that Qt's image reader decodes into colours that are not the file's: a pixel that
// names a colour beyond the palette it shows black (white in a 1-bit picture), and a mask of
// more than 8 bits gives a colour that is always 0.
TEST_F(BmpFileTest, PixelsWhoseColoursTheFileDoesNotSayAreRefused)
{
    BmpFields beyond8 = Picture(4, 2, 8, 6);
    // Rows are 4 bytes long here, so byte 5 is the second pixel of the second stored row. Six
    // colours allow indexes 0 to 5, which makes 6 the first one out of range.
    beyond8.pixels[5] = '\x06';
    BmpFields oneColour = Picture(8, 1, 1, 1);
    // 0x10 has only its fourth bit from the left set, so the pixel at x = 3 uses colour 1 while
    // the palette has just entry 0. The other three bytes fill the row up to a multiple of 4.
    oneColour.pixels = Bytes("\x10\x00\x00\x00", 4);
    const struct
    {
        const char* name;
        std::string file;
        std::string reason;
    } cases[] = {
        {"8 bits, colour 6 of 6", BmpBytes(beyond8),
         "its pixels use colour 6, but its palette has 6"},
        {"1 bit, colour 1 of 1", BmpBytes(oneColour),
         "its pixels use colour 1, but its palette has 1"},
        {"runs of 4 bits, colour 15 of 5",
         [] {
             // The run 02 4F gives colours 4 and 15. The first is the last valid entry of a
             // palette of 5, so it is the second that must cause the refusal.
             BmpFields fields = Runs(2, 1, 4, Bytes("\x02\x4F\x00\x01", 4));
             fields.coloursUsed = 5;
             fields.palette = BmpPalette(Colours(5));
             return BmpBytes(fields);
         }(),
         "its pixels use colour 15, but its palette has 5"},
        {"a mask of 10 bits", BmpBytes(WithMasks(Picture(3, 2, 32), {0x3FF00000, 0xFF00, 0xFF, 0})),
         "its colour masks are of a kind the game cannot read"},
        {"a mask with a hole", BmpBytes(WithMasks(Picture(3, 2, 16), {0xF000, 0x0A00, 0x1F, 0})),
         "its colour masks are of a kind the game cannot read"},
        {"an alpha mask of 32 bits",
         BmpBytes(WithMasks(Picture(3, 2, 32), {0xFF0000, 0xFF00, 0xFF, 0xFFFFFFFF}, BmpV4Header)),
         "its colour masks are of a kind the game cannot read"},
    };
    for (const auto& c : cases) {
        // rfind with position 0 can match only at the start, so this tests for a prefix and lets
        // the message go on after the reason. The second Load runs only when the check fails, to
        // show the actual message.
        EXPECT_EQ(Load(c.file).rfind("Cannot load picture \"data/vrag2.bmp\": " + c.reason, 0), 0U)
            << c.name << ": " << Load(c.file);
    }
}

// A file cut anywhere, or one whose header claims more than the file holds, is refused with a
// reason, or still holds every pixel it claims and loads as the whole file does.
TEST_F(BmpFileTest, FilesCutShortOrLyingAreRefusedOrLoadWhole)
{
    for (const AcceptedKind& kind : AcceptedKinds()) {
        TPicturePixels whole;
        ASSERT_EQ(Load(kind.file, &whole), "loaded") << kind.name;
        // Starts with an empty file and stops one byte short of the whole, so every possible cut
        // is tried, inside headers, palettes, masks and runs alike.
        for (std::size_t size = 0; size < kind.file.size(); ++size) {
            TPicturePixels cut;
            const std::string message = Load(kind.file.substr(0, size), &cut);
            if (message == "loaded") {
                EXPECT_EQ(cut.Pixels, whole.Pixels) << kind.name << ", " << size << " bytes";
            } else {
                EXPECT_EQ(message.rfind("Cannot load picture \"data/vrag2.bmp\": ", 0), 0U)
                    << kind.name << ", " << size << " bytes: " << message;
            }
        }
    }
    BmpFields taller = Picture(5, 3, 24);
    // The pixels were built for 3 rows of 16 bytes, 15 and one of padding, so a height of 4 asks
    // for 64 bytes where 48 exist.
    taller.height = 4;
    BmpFields morePalette = Picture(2, 1, 8, 16);
    // The palette holds 16 entries of 4 bytes, 64 in all, while 256 colours claim 1024, more than
    // the whole file.
    morePalette.coloursUsed = 256;
    BmpFields pixelsPastTheEnd = Picture(3, 2, 24);
    pixelsPastTheEnd.dataOffset = 1000;
    // In the last case 00 06 promises six stored values and only two follow, so the shortage lies
    // in the run data, not in a size the header gives.
    const struct
    {
        const char* name;
        std::string file;
    } lying[] = {
        {"more rows than it holds", BmpBytes(taller)},
        {"a palette longer than the file", BmpBytes(morePalette)},
        {"pixels that start past its end", BmpBytes(pixelsPastTheEnd)},
        {"stored values past its end", BmpBytes(Runs(6, 1, 8, Bytes("\x00\x06\x01\x02", 4)))},
    };
    for (const auto& c : lying) {
        EXPECT_EQ(Load(c.file), "Cannot load picture \"data/vrag2.bmp\": the file is cut short")
            << c.name;
    }
}

// The decoder reads only the bytes it is given, whatever the layout it is handed says.
TEST(BmpPixels, ALayoutThatClaimsMoreThanTheBytesHoldDecodesNothing)
{
    const std::string file = BmpBytes(Picture(4, 4, 8));
    // The layout comes from a valid file and each case spoils one part of a copy, so a refusal can
    // come only from the checks DecodeBmpPixels makes itself against the size of the bytes.
    const TBmpLayout layout = ReadBmpLayout(BytesOf(file)).Layout;
    const struct
    {
        const char* name;
        std::function<void(TBmpLayout&)> lie;
    } cases[] = {
        {"more rows", [](TBmpLayout& l) { l.Height = 5; }},
        {"pixels past the end", [](TBmpLayout& l) { l.PixelsStart = 1U << 20; }},
        {"a palette past the end", [&](TBmpLayout& l) { l.PaletteStart = file.size() - 8; }},
        {"a longer palette", [](TBmpLayout& l) { l.PaletteColours = 1 << 20; }},
        {"deeper pixels", [](TBmpLayout& l) { l.BitsPerPixel = 32; }},
        {"runs from the end",
         [&](TBmpLayout& l) {
             l.Storage = TBmpStorage::RunLength8;
             // Leaves a single byte, while a run needs two: a count and a value.
             l.PixelsStart = file.size() - 1;
         }},
    };
    for (const auto& c : cases) {
        TBmpLayout lied = layout;
        c.lie(lied);
        TPicturePixels picture;
        const std::string why = DecodeBmpPixels(BytesOf(file), lied, picture);
        EXPECT_NE(why, "") << c.name;
        // A refusal must also leave the picture without pixels, so a caller can't pick up a
        // half-decoded one.
        EXPECT_TRUE(picture.Pixels.empty()) << c.name;
    }
}

} // namespace
