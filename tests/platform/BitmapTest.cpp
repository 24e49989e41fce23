#include "platform/Bitmap.h"

#include "tests/support/TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A colour that tells each pixel's place apart.
TColor PatternAt(int x, int y)
{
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

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A Windows BMP file as a paint program saves it: rows bottom-up, each padded to four bytes,
// 24 bits of blue, green, red per pixel or one byte indexing a 256-colour palette.
std::string BmpFile(int width, int height, int bitsPerPixel,
                    const std::function<TColor(int x, int y)>& colourAt)
{
    const bool paletted = bitsPerPixel == 8;
    std::vector<TColor> palette;
    std::string pixels;
    const int rowBytes = (width * bitsPerPixel / 8 + 3) / 4 * 4;
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const TColor colour = colourAt(x, y);
            if (paletted) {
                auto index = std::find(palette.begin(), palette.end(), colour) - palette.begin();
                if (index == static_cast<std::ptrdiff_t>(palette.size())) {
                    palette.push_back(colour);
                }
                row += static_cast<char>(index);
            } else {
                row += static_cast<char>(BlueOf(colour));
                row += static_cast<char>(GreenOf(colour));
                row += static_cast<char>(RedOf(colour));
            }
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        pixels += row;
    }
    std::string paletteBytes;
    if (paletted) {
        palette.resize(256, clBlack);
        for (const TColor colour : palette) {
            paletteBytes += static_cast<char>(BlueOf(colour));
            paletteBytes += static_cast<char>(GreenOf(colour));
            paletteBytes += static_cast<char>(RedOf(colour));
            paletteBytes += '\0';
        }
    }
    const auto offset = static_cast<std::uint32_t>(14 + 40 + paletteBytes.size());
    std::string file = "BM";
    AppendLittleEndian(file, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    AppendLittleEndian(file, 0, 4);
    AppendLittleEndian(file, offset, 4);
    AppendLittleEndian(file, 40, 4);
    AppendLittleEndian(file, static_cast<std::uint32_t>(width), 4);
    AppendLittleEndian(file, static_cast<std::uint32_t>(height), 4);
    AppendLittleEndian(file, 1, 2);
    AppendLittleEndian(file, static_cast<std::uint32_t>(bitsPerPixel), 2);
    AppendLittleEndian(file, 0, 4);
    AppendLittleEndian(file, static_cast<std::uint32_t>(pixels.size()), 4);
    AppendLittleEndian(file, 2835, 4);
    AppendLittleEndian(file, 2835, 4);
    AppendLittleEndian(file, paletted ? 256 : 0, 4);
    AppendLittleEndian(file, 0, 4);
    return file + paletteBytes + pixels;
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
    EXPECT_EQ(static_cast<TColor>(canvas.Pixels(0, 0)), clBlack);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, ResizingKeepsThePixelsInsideAndBlackensTheNewArea)
{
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
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetHeight(500);
    ASSERT_EQ(bitmap.Width(), 400);
    ASSERT_EQ(bitmap.Height(), 500);
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(399, 499)), clBlack);
    bitmap.Canvas().Pixels(399, 499) = clWhite;
    EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(399, 499)), clWhite);
}

TEST(Bitmap, CanvasDrawsOverTheWholeResizedPicture)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    bitmap.SetSize(4, 4);
    bitmap.SetSize(30, 20);
    EXPECT_EQ(canvas.Width(), 30);
    EXPECT_EQ(canvas.Height(), 20);
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, 30, 20});
    EXPECT_EQ(static_cast<TColor>(canvas.Pixels(29, 19)), clWhite);
    EXPECT_EQ(bitmap.Image().pixel(29, 19), qRgb(255, 255, 255));
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixel)
{
    TBitmap bitmap;
    bitmap.SetSize(6, 5);
    FillWithPattern(bitmap);
    EXPECT_EQ(bitmap.TransparentColor(), PatternAt(0, 4));
    bitmap.SetHeight(7);
    EXPECT_EQ(bitmap.TransparentColor(), clBlack);
}

// Pictures are named Windows-style relative to the working directory, as the program names them.
class BitmapFileTest : public ::testing::Test
{
protected:
    BitmapFileTest() : inFolder(folder.Path()) {}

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
    for (const auto& c : cases) {
        folder.Write("data/menu/picture.bmp",
                     BmpFile(c.width, c.height, c.bitsPerPixel, PatternAt));
        TBitmap bitmap;
        bitmap.SetSize(40, 40);
        bitmap.LoadFromFile("data\\menu\\picture.bmp");
        const std::string name = std::to_string(c.bitsPerPixel) + " bits, " +
                                 std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_EQ(bitmap.Width(), c.width) << name;
        ASSERT_EQ(bitmap.Height(), c.height) << name;
        EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32) << name;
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
    TCanvas& canvas = bitmap.Canvas();
    bitmap.LoadFromFile("data\\UFO.bmp");
    EXPECT_EQ(canvas.Width(), 7);
    canvas.Pixels(6, 5) = clYellow;
    EXPECT_EQ(bitmap.Image().pixel(6, 5), qRgb(255, 255, 0));
    EXPECT_EQ(static_cast<TColor>(canvas.Pixels(5, 5)), PatternAt(5, 5));
}

TEST(BitmapLoadError, NamesTheFileAndWhyAndLeavesTheBitmapAlone)
{
    const std::string wholeBmp = BmpFile(4, 4, 24, PatternAt);
    const struct
    {
        const char* name;
        std::function<void(const TempDir&)> prepare;
        std::string reason; // part of the message that says why, when it is ours to word
        std::string fileName = "data\\UFO.bmp";
    } cases[] = {
        {"missing file", [](const TempDir&) {}, "file not found"},
        {"missing folder", [](const TempDir&) {}, "file not found", "nowhere\\UFO.bmp"},
        {"text, not a picture",
         [](const TempDir& dir) { dir.Write("data/UFO.bmp", "this is not a picture\n"); }, ""},
        {"empty file", [](const TempDir& dir) { dir.Write("data/UFO.bmp", ""); }, ""},
        {"PNG under a BMP name",
         [](const TempDir& dir) {
             dir.Write("data/UFO.bmp", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
         },
         ""},
        {"pixels cut short",
         [&](const TempDir& dir) {
             dir.Write("data/UFO.bmp", wholeBmp.substr(0, wholeBmp.size() - 10));
         },
         "cut short"},
        {"header cut short",
         [&](const TempDir& dir) { dir.Write("data/UFO.bmp", wholeBmp.substr(0, 30)); }, ""},
        {"a folder",
         [](const TempDir& dir) {
             std::filesystem::create_directories(dir.Path() / "data/UFO.bmp");
         },
         ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WorkingDirectory inDir(dir.Path());
        c.prepare(dir);
        const std::string& fileName = c.fileName;
        TBitmap bitmap;
        bitmap.SetSize(2, 3);
        bitmap.Canvas().Pixels(1, 2) = clYellow;
        try {
            bitmap.LoadFromFile(fileName);
            ADD_FAILURE() << c.name << ": no error raised";
        } catch (const EPictureLoadError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"" + fileName + "\""), std::string::npos)
                << c.name << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
            EXPECT_GT(message.size(), ("Cannot load picture \"" + fileName + "\": ").size())
                << c.name << ": " << message;
        }
        EXPECT_EQ(bitmap.Width(), 2) << c.name;
        EXPECT_EQ(bitmap.Height(), 3) << c.name;
        EXPECT_EQ(static_cast<TColor>(bitmap.Canvas().Pixels(1, 2)), clYellow) << c.name;
    }
}

} // namespace
