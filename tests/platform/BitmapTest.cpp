/*
 * Checks TBitmap in memory and against BMP files that the helpers put together field by field.
 * BmpPicture turns a colour function into fields, BmpBytes makes them a file, and the variants
 * change a field or cut the bytes before a test writes and loads them. Pixels are read back
 * through the canvas, and in places from the buffer itself, and compared with a pattern that
 * depends on position. The file tests change process-wide state: the fixture sets the working
 * directory, and the load error test also sets the data folder, which it must put back.
 */
#include "platform/Bitmap.h"
#include "platform/Paths.h"

#include "tests/support/BmpBytes.h"
#include "tests/support/TempDir.h"

#include "platform/pictures/BmpLayout.h"
#include "tests/support/PixelImage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A colour that tells each pixel's place apart.
TColor PatternAt(int x, int y)
{
    // The channels stay within 255 up to x = 21 and y = 20, and the pictures whose colours are
    // compared are smaller than that. No pattern colour is black, so black always tells of an area
    // the pattern did not fill.
    return RGB(40 + 10 * x, 50 + 10 * y, 77);
}

void FillWithPattern(TBitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            bitmap.Canvas().Pixels(x, y) = PatternAt(x, y);
        }
    }
}

// A colour as a BMP file stores it, 0xRRGGBB.
std::uint32_t FileColour(TColor colour)
{
    // PatternAt(1, 2) is RGB(50, 70, 77), which becomes 0x32464D.
    return static_cast<std::uint32_t>(RedOf(colour) << 16 | GreenOf(colour) << 8 | BlueOf(colour));
}

// A Windows BMP file as a paint program saves it: rows bottom-up, each padded to four bytes,
// 24 bits of blue, green, red per pixel or one byte indexing a 256-colour palette.
BmpFields BmpPicture(int width, int height, int bitsPerPixel,
                     const std::function<TColor(int x, int y)>& colourAt)
{
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = static_cast<std::uint16_t>(bitsPerPixel);
    // Any depth but 8 is taken as direct colour and needs no palette.
    if (bitsPerPixel != 8) {
        fields.pixels = BmpRows(width, height, bitsPerPixel,
                                [&](int x, int y) { return FileColour(colourAt(x, y)); });
        return fields;
    }
    std::vector<std::uint32_t> palette;
    // The palette grows while the rows are being made: a colour gets its index when it is first
    // asked for, and later pixels find it again.
    fields.pixels = BmpRows(width, height, bitsPerPixel, [&](int x, int y) {
        const std::uint32_t colour = FileColour(colourAt(x, y));
        const auto index = std::find(palette.begin(), palette.end(), colour) - palette.begin();
        // find gave the end, so the index equals the palette's present size, which is the very
        // place where push_back puts the new colour.
        if (index == static_cast<std::ptrdiff_t>(palette.size())) {
            palette.push_back(colour);
        }
        return static_cast<std::uint32_t>(index);
    });
    // This has to follow BmpRows, which fills the palette. Unused entries become black. A picture
    // may have at most 256 different colours, or the resize would drop some that pixels refer to;
    // the largest one made here at 8 bits has 12 pixels.
    palette.resize(256, 0);
    fields.palette = BmpPalette(palette);
    fields.coloursUsed = 256;
    return fields;
}

std::string BmpFile(int width, int height, int bitsPerPixel,
                    const std::function<TColor(int x, int y)>& colourAt)
{
    return BmpBytes(BmpPicture(width, height, bitsPerPixel, colourAt));
}

// An 8-bit run-length compressed BMP file with a palette of shades of blue: index i is
// RGB(0, 0, 40 * i). The runs are the pixel data as stored, rows bottom-up.
std::string RunLengthBmp(int width, int height, const std::string& runs)
{
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = 8;
    fields.compression = 1; // runs of 8-bit values
    // This must agree with the six entries of the palette below.
    fields.coloursUsed = 6;
    fields.palette = BmpPalette({0, 40, 80, 120, 160, 200});
    // The runs go in unchecked, so a test can pass ones that do not cover the picture.
    fields.pixels = runs;
    return BmpBytes(fields);
}

// A 24-bit BMP file with the old OS/2 header, whose sizes are 16 bits.
std::string CoreHeaderBmp(int width, int height)
{
    BmpFields fields = BmpPicture(width, height, 24, PatternAt);
    // Only the header size differs from the ordinary 24-bit picture; the pixels and the other
    // fields stay.
    fields.headerSize = BmpCoreHeader;
    return BmpBytes(fields);
}

// A BMP file whose header claims a size, followed by a little of the pixels it would need.
std::string ClaimedSizeBmp(std::int32_t width, std::int32_t height)
{
    // The pixels are those of a 4 x 4 picture, 48 bytes, whatever size is claimed afterwards. A
    // negative height means rows stored top-down. INT32_MIN, which one case passes, has no
    // positive counterpart in 32 bits, so code that drops the sign needs a wider type.
    BmpFields fields = BmpPicture(4, 4, 24, PatternAt);
    fields.width = width;
    fields.height = height;
    return BmpBytes(fields);
}

TEST(Bitmap, StartsEmptyAndDrawingOnItDoesNothing)
{
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.TransparentColor(), clBlack);
    TCanvas& canvas = bitmap.Canvas();
    EXPECT_EQ(canvas.Width(), 0);
    canvas.FillRect({0, 0, 10, 10});
    canvas.Ellipse(0, 0, 4, 4);
    canvas.Pixels(0, 0) = clWhite;
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);
    canvas.TextOut(0, 0, "Очки");
    // The write to this place was dropped, and reading outside the picture gives black instead of
    // failing.
    EXPECT_EQ(static_cast<TColor>(canvas.Pixels(0, 0)), clBlack);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, ResizingKeepsThePixelsInsideAndBlackensTheNewArea)
{
    // A size of zero or less in one direction leaves the other as it was: SetWidth(-4) on the 5 x
    // 4 picture gives 0 x 4. Those cases check just the sizes, since their pixel loops do not run.
    const struct
    {
        const char* name;
        std::function<void(TBitmap&)> resize;
        int width;
        int height;
    } cases[] = {
        {"grow both", [](TBitmap& b) { b.SetSize(9, 7); }, 9, 7},
        {"shrink both", [](TBitmap& b) { b.SetSize(3, 2); }, 3, 2},
        {"wider, lower", [](TBitmap& b) { b.SetSize(8, 2); }, 8, 2},
        {"width only", [](TBitmap& b) { b.SetWidth(11); }, 11, 4},
        {"height only", [](TBitmap& b) { b.SetHeight(6); }, 5, 6},
        {"to nothing", [](TBitmap& b) { b.SetSize(0, 3); }, 0, 3},
        {"below nothing", [](TBitmap& b) { b.SetWidth(-4); }, 0, 4},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(5, 4);
        FillWithPattern(bitmap);
        c.resize(bitmap);
        ASSERT_EQ(bitmap.Width(), c.width) << c.name;
        ASSERT_EQ(bitmap.Height(), c.height) << c.name;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Widening to 8 x 2 keeps (4, 1) as RGB(80, 60, 77), while (5, 1) lies past the
                // old width and must be black.
                const TColor expected = x < 5 && y < 4 ? PatternAt(x, y) : clBlack;
                EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(x, y)), expected)
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Bitmap, WidthSetWhileEmptyIsKeptForTheHeightSetNext)
{
    TBitmap bitmap;
    bitmap.SetWidth(400);
    // A width without a height still makes no picture, but it must not be forgotten: callers set
    // the two one after the other.
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetHeight(500);
    ASSERT_EQ(bitmap.Width(), 400);
    ASSERT_EQ(bitmap.Height(), 500);
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(399, 499)), clBlack);
    // Black alone would prove little, as reading outside a picture gives black too. A white pixel
    // that reads back shows that the far corner really has memory.
    bitmap.Canvas().Pixels(399, 499) = clWhite;
    EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(399, 499)), clWhite);
}

TEST(Bitmap, CanvasDrawsOverTheWholeResizedPicture)
{
    TBitmap bitmap;
    // The reference is taken while the bitmap is still empty and used after two resizes, so the
    // canvas must stay the same object and follow the picture to its new memory.
    TCanvas& canvas = bitmap.Canvas();
    bitmap.SetSize(4, 4);
    bitmap.SetSize(30, 20);
    EXPECT_EQ(canvas.Width(), 30);
    EXPECT_EQ(canvas.Height(), 20);
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, 30, 20});
    EXPECT_EQ(static_cast<TColor>(canvas.Pixels(29, 19)), clWhite);
    // Read from the buffer and not through the canvas, this shows that the drawing reached the
    // bitmap's own pixels.
    EXPECT_EQ(ImageOf(bitmap.Buffer()).pixel(29, 19), qRgb(255, 255, 255));
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixel)
{
    TBitmap bitmap;
    bitmap.SetSize(6, 5);
    FillWithPattern(bitmap);
    EXPECT_EQ(bitmap.TransparentColor(), PatternAt(0, 4));
    // The bottom left pixel moves from (0, 4) to (0, 6), in the new black area, so the transparent
    // colour has to follow the picture as it now is.
    bitmap.SetHeight(7);
    EXPECT_EQ(bitmap.TransparentColor(), clBlack);
}

// Pictures are named Windows-style relative to the working directory, as the program names them.
class BitmapFileTest : public ::testing::Test
{
protected:
    BitmapFileTest() : inFolder(folder.Path()) {}

    // The folder is declared before inFolder, whose constructor needs its path. Members are
    // destroyed in reverse, so inFolder goes while the folder object still exists.
    TempDir folder;
    WorkingDirectory inFolder;
};

TEST_F(BitmapFileTest, LoadsTwentyFourBitAndPalettedPicturesAtTheirOwnSize)
{
    // Widths of 3 and 5 make the rows need padding in both layouts.
    const struct
    {
        int bitsPerPixel;
        int width;
        int height;
    } cases[] = {{24, 3, 4}, {24, 5, 2}, {8, 3, 4}, {8, 5, 2}};
    // The stored rows are 9 bytes padded to 12 and 15 padded to 16 at 24 bits, and 3 padded to 4
    // and 5 padded to 8 with a palette. A reader that ignored the padding would shift each row
    // after the first.
    for (const auto& c : cases) {
        folder.Write("data/menu/picture.bmp",
                     BmpFile(c.width, c.height, c.bitsPerPixel, PatternAt));
        TBitmap bitmap;
        // The bitmap starts larger than any of the pictures, so a load that kept the old size
        // would show.
        bitmap.SetSize(40, 40);
        bitmap.LoadFromFile("data\\menu\\picture.bmp");
        const std::string name = std::to_string(c.bitsPerPixel) + " bits, " +
                                 std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_EQ(bitmap.Width(), c.width) << name;
        ASSERT_EQ(bitmap.Height(), c.height) << name;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(x, y)), PatternAt(x, y))
                    << name << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(bitmap.TransparentColor(), PatternAt(0, c.height - 1)) << name;
    }
}

TEST_F(BitmapFileTest, CanvasDrawsOnALoadedPicture)
{
    folder.Write("data/UFO.bmp", BmpFile(7, 6, 24, PatternAt));
    TBitmap bitmap;
    // The canvas is taken before the load, which must put the new picture under this same
    // reference.
    TCanvas& canvas = bitmap.Canvas();
    bitmap.LoadFromFile("data\\UFO.bmp");
    EXPECT_EQ(canvas.Width(), 7);
    canvas.Pixels(6, 5) = clYellow;
    EXPECT_EQ(ImageOf(bitmap.Buffer()).pixel(6, 5), qRgb(255, 255, 0));
    // The neighbouring pixel keeps its loaded colour, so drawing changes the picture without
    // replacing it.
    EXPECT_EQ(static_cast<TColor>(canvas.Pixels(5, 5)), PatternAt(5, 5));
}

TEST_F(BitmapFileTest, PicturesUpToTheSizeBoundLoad)
{
    const struct
    {
        int width;
        int height;
    } cases[] = {{LargestPictureSide, 1}, {1, LargestPictureSide}};
    // The bound itself is allowed; one pixel more is refused in the load error test. Only sizes
    // are compared, because the pattern's channels run far past 255 at these coordinates.
    for (const auto& c : cases) {
        folder.Write("data/menu/menu.bmp", BmpFile(c.width, c.height, 24, PatternAt));
        TBitmap bitmap;
        bitmap.LoadFromFile("data\\menu\\menu.bmp");
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), c.height);
    }
}

// The length of 12 is passed along with the bytes because they contain zeros, at which a string
// made from the literal alone would end.
TEST_F(BitmapFileTest, RunLengthPictureThatSetsEveryPixelLoads)
{
    // Bottom row: a run of four of colour 1, end of line. Top row: four colours stored one by
    // one (2 to 5), end of picture.
    folder.Write(
        "data/vrag1.bmp",
        RunLengthBmp(4, 2, std::string("\x04\x01\x00\x00\x00\x04\x02\x03\x04\x05\x00\x01", 12)));
    TBitmap bitmap;
    bitmap.LoadFromFile("data\\vrag1.bmp");
    ASSERT_EQ(bitmap.Width(), 4);
    ASSERT_EQ(bitmap.Height(), 2);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(x, 1)), RGB(0, 0, 40)) << x;
        // The top row holds colours 2 to 5, so blue goes from 80 at x = 0 to 200 at x = 3. It is
        // stored second and shown first, as the rows run bottom-up.
        EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(x, 0)), RGB(0, 0, 40 * (x + 2))) << x;
    }
}

// What the image reader makes of a file on its own, decoding into a picture of the right size
// and format whose memory was filled with one byte beforehand.
QImage ReadOverMemoryFilledWith(const std::string& file, int fill)
{
    QByteArray bytes(file.data(), static_cast<qsizetype>(file.size()));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "BMP");
    // Given a picture that already has the file's size and format, the reader can decode into its
    // memory instead of allocating anew, which is what lets the fill show through.
    QImage picture(reader.size(), reader.imageFormat());
    // At 8 bits per pixel the fill byte is a palette index, so a fill of 1 leaves unset pixels in
    // colour 1.
    std::memset(picture.bits(), fill, static_cast<std::size_t>(picture.sizeInBytes()));
    EXPECT_TRUE(reader.read(&picture)) << reader.errorString().toStdString();
    // Converted to plain colours, two results compare by what they show.
    return picture.convertToFormat(QImage::Format_RGB32);
}

TEST_F(BitmapFileTest, RunsThatLeavePixelsUnsetAreRefusedRatherThanShowWhateverWasInMemory)
{
    const std::string wholeRow = std::string("\x04\x01\x00\x00", 4);
    // The bottom row is complete in each case, so the gap is in the top row: its first two pixels
    // after the jump, its last two when the row ends early, its whole width when the picture ends,
    // and its last pixel when the runs stop.
    const struct
    {
        const char* name;
        std::string runs;
    } cases[] = {
        {"a jump over two pixels", wholeRow + std::string("\x00\x02\x02\x00\x02\x03\x00\x01", 8)},
        {"a row ended early", wholeRow + std::string("\x02\x03\x00\x00", 4)},
        {"the picture ended early", wholeRow + std::string("\x00\x01", 2)},
        {"the runs stop with the file", wholeRow + std::string("\x03\x02", 2)},
    };
    for (const auto& c : cases) {
        const std::string file = RunLengthBmp(4, 2, c.runs);
        // Read as it stands, the pixels that no run sets show what the memory held before: the
        // same file gives a different picture over memory holding colour 1 or colour 5.
        EXPECT_NE(ReadOverMemoryFilledWith(file, 1), ReadOverMemoryFilledWith(file, 5)) << c.name;

        folder.Write("data/vrag1.bmp", file);
        TBitmap bitmap;
        // A size unlike the file's 4 x 2 lets the width check below notice a load that changed the
        // bitmap before it failed.
        bitmap.SetSize(3, 3);
        try {
            bitmap.LoadFromFile("data\\vrag1.bmp");
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const EPictureLoadError& error) {
            // The name was given with a backslash, but the message shows it with the slash used to
            // open the file.
            EXPECT_STREQ(error.what(), "Cannot load picture \"data/vrag1.bmp\": its compressed "
                                       "pixel runs leave part of the picture unset")
                << c.name;
        }
        EXPECT_EQ(bitmap.Width(), 3) << c.name;
    }
}

TEST(BitmapLoadError, NamesTheFileAndWhyAndLeavesTheBitmapAlone)
{
    const std::string wholeBmp = BmpFile(4, 4, 24, PatternAt);
    const struct
    {
        const char* name;
        std::function<void(const TempDir&)> prepare;
        std::string reason; // part of the message that says why, when it is ours to word
        // Cases that leave this out get the default name; the missing folder case gives its own.
        std::string fileName = "data\\UFO.bmp";
    } cases[] = {
        {"missing file", [](const TempDir&) {}, "file not found"},
        {"missing folder", [](const TempDir&) {}, "file not found", "nowhere\\UFO.bmp"},
        {"text, not a picture",
         [](const TempDir& dir) { dir.Write("data/UFO.bmp", "this is not a picture\n"); },
         "not a Windows BMP picture"},
        {"empty file", [](const TempDir& dir) { dir.Write("data/UFO.bmp", ""); },
         "not a Windows BMP picture"},
        {"PNG under a BMP name",
         [](const TempDir& dir) {
             // The length is explicit here as well, since the bytes contain zeros.
             dir.Write("data/UFO.bmp", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
         },
         "not a Windows BMP picture"},
        {"pixels cut short",
         [&](const TempDir& dir) {
             // The headers stay whole and 10 of the 48 bytes of pixels are gone.
             dir.Write("data/UFO.bmp", wholeBmp.substr(0, wholeBmp.size() - 10));
         },
         "cut short"},
        {"header cut short",
         [&](const TempDir& dir) { dir.Write("data/UFO.bmp", wholeBmp.substr(0, 30)); },
         "cut short"},
        {"old OS/2 header, pixels cut short",
         [](const TempDir& dir) {
             const std::string whole = CoreHeaderBmp(4, 4);
             dir.Write("data/UFO.bmp", whole.substr(0, whole.size() - 5));
         },
         "cut short"},
        {"pixels said to start inside the header, cut short",
         [](const TempDir& dir) {
             BmpFields fields = BmpPicture(4, 4, 24, PatternAt);
             // Counted from offset 0, the 48 bytes of pixels would seem to fit in the file even
             // with its last ten bytes gone. The load must find the file too short all the same.
             fields.dataOffset = 0;
             const std::string file = BmpBytes(fields);
             dir.Write("data/UFO.bmp", file.substr(0, file.size() - 10));
         },
         "cut short"},
        {"claims 5000 x 5000 pixels",
         [](const TempDir& dir) { dir.Write("data/UFO.bmp", ClaimedSizeBmp(5000, 5000)); },
         "it claims 5000 x 5000 pixels, more than the 1024 x 1024 a picture may have"},
        {"claims one pixel across more than the bound",
         [](const TempDir& dir) {
             dir.Write("data/UFO.bmp", ClaimedSizeBmp(LargestPictureSide + 1, 1));
         },
         "it claims " + std::to_string(LargestPictureSide + 1) + " x 1 pixels"},
        {"claims one row more than the bound, top-down",
         [](const TempDir& dir) {
             // The minus sign only says that the rows are top-down, so the size is judged, and
             // shown in the message, without it.
             dir.Write("data/UFO.bmp", ClaimedSizeBmp(2, -(LargestPictureSide + 1)));
         },
         "it claims 2 x " + std::to_string(LargestPictureSide + 1) + " pixels"},
        {"claims the largest height there is",
         [](const TempDir& dir) { dir.Write("data/UFO.bmp", ClaimedSizeBmp(2, INT32_MIN)); },
         "more than the 1024 x 1024"},
        {"a folder",
         [](const TempDir& dir) {
             // The name exists but is a folder, so a test for existence alone would let it
             // through.
             std::filesystem::create_directories(dir.Path() / "data/UFO.bmp");
         },
         ""},
    };
    // The data folder lies away from the working folder: the message names the file where it
    // is, as the program's data folder puts it.
    TempDir elsewhere;
    WorkingDirectory inElsewhere(elsewhere.Path());
    for (const auto& c : cases) {
        TempDir dir;
        // Set before the load, this decides where the name leads: data\UFO.bmp must be looked for
        // in this pass's folder, not under the working directory.
        SetDataFolder(dir.Path() / "data");
        c.prepare(dir);
        std::string slashed = c.fileName;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        // The expected path is the name with forward slashes, placed beside the data folder. This
        // holds for nowhere\UFO.bmp too, though it does not begin with data.
        const std::string shown = (dir.Path() / slashed).string();
        TBitmap bitmap;
        // The size and one yellow pixel mark the state that a failed load must leave behind
        // unchanged.
        bitmap.SetSize(2, 3);
        bitmap.Canvas().Pixels(1, 2) = clYellow;
        try {
            bitmap.LoadFromFile(c.fileName);
            ADD_FAILURE() << c.name << ": no error raised";
        } catch (const EPictureLoadError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the prefix.
            EXPECT_EQ(message.rfind("Cannot load picture \"" + shown + "\": ", 0), 0u)
                << c.name << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
            // A message that named the file but gave no reason would be no longer than its prefix
            // and fail here.
            EXPECT_GT(message.size(), ("Cannot load picture \"" + shown + "\": ").size())
                << c.name << ": " << message;
        }
        EXPECT_EQ(bitmap.Width(), 2) << c.name;
        EXPECT_EQ(bitmap.Height(), 3) << c.name;
        EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(1, 2)), clYellow) << c.name;
    }
    // The setting outlives the test, while each pass's folder object does not, so it is cleared
    // for the tests that run after this one.
    SetDataFolder({});
}

} // namespace
