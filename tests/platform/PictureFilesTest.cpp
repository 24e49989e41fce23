#include "platform/Bitmap.h"
#include "platform/pictures/PictureDecoding.h"

#include "tests/support/BmpBytes.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>

namespace {

// A valid 1-bit BMP file, black and white stripes: a large picture in a small file.
std::string StripedBmp(int width, int height)
{
    const auto rowBytes = static_cast<std::size_t>((width + 31) / 32 * 4);
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = 1;
    fields.coloursUsed = 2;
    fields.palette = BmpPalette({0x000000, 0xFFFFFF});
    fields.pixels = std::string(rowBytes * static_cast<std::size_t>(height), '\x55');
    return BmpBytes(fields);
}

// The message a failed load gives, or "loaded".
std::string LoadMessage(TBitmap& bitmap, const std::string& fileName)
{
    try {
        bitmap.LoadFromFile(fileName);
        return "loaded";
    } catch (const EPictureLoadError& error) {
        return error.what();
    }
}

class PictureFiles : public ::testing::Test
{
protected:
    PictureFiles() : inFolder(folder.Path()) {}

    TempDir folder;
    WorkingDirectory inFolder;
};

// Opened the usual way, a named pipe would stop the program until something wrote to it, and
// a link to /dev/zero would be read until memory ran out.
TEST_F(PictureFiles, WhatIsNoRegularFileOrIsTooLargeIsRefusedBeforeItIsRead)
{
    const std::filesystem::path file = folder.Path() / "data/UFO.bmp";
    const struct
    {
        const char* name;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a named pipe", [&] { MakeNamedPipe(file); }, "it is not a regular file but a named pipe"},
        {"a socket", [&] { MakeSocket(file); }, "it is not a regular file but a socket"},
        {"a link to /dev/zero", [&] { MakeEndlessFile(file); },
         "it is not a regular file but a device"},
        {"a folder", [&] { std::filesystem::create_directories(file); },
         "it is not a regular file but a folder"},
        {"a file larger than any picture", [&] { MakeHollowFile(file, LargestPictureFile + 1); },
         "the file is larger than any picture the game accepts (" +
             std::to_string(LargestPictureFile + 1) + " bytes, at most " +
             std::to_string(LargestPictureFile) + ")"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(file);
        c.make();
        TBitmap bitmap;
        bitmap.SetSize(2, 3);
        EXPECT_EQ(LoadMessage(bitmap, "data\\UFO.bmp"),
                  "Cannot load picture \"data/UFO.bmp\": " + c.reason)
            << c.name;
        EXPECT_EQ(bitmap.Width(), 2) << c.name;
    }
}

TEST_F(PictureFiles, APictureInAFolderThatCannotBeSearchedIsUnreadableNotMissing)
{
    folder.Write("data/UFO.bmp", StripedBmp(30, 30));
    TBitmap bitmap;
    {
        ClosedFolder closed(folder.Path() / "data");
        FilesOpenedAsNobody asAnotherUser;
        EXPECT_EQ(LoadMessage(bitmap, "data\\UFO.bmp"),
                  "Cannot load picture \"data/UFO.bmp\": Permission denied");
        EXPECT_EQ(LoadMessage(bitmap, "data\\gone.bmp"),
                  "Cannot load picture \"data/gone.bmp\": Permission denied");
    }
    EXPECT_EQ(LoadMessage(bitmap, "data\\gone.bmp"),
              "Cannot load picture \"data/gone.bmp\": file not found");
    EXPECT_EQ(LoadMessage(bitmap, "data\\UFO.bmp"), "loaded");
}

// Each picture of the largest size takes 4 MB decoded, from a file of 128 KB.
TEST_F(PictureFiles, ThePicturesTogetherTakeNoMoreThanTheirBudget)
{
    const int side = LargestPictureSide;
    const std::int64_t each = std::int64_t{side} * side * 4;
    folder.Write("data/large.bmp", StripedBmp(side, side));
    folder.Write("data/small.bmp", StripedBmp(16, 16));
    const auto fitting = static_cast<int>(PictureBudget / each);
    ASSERT_EQ(fitting, 8);

    std::list<TBitmap> pictures;
    for (int i = 0; i < fitting; ++i) {
        ASSERT_EQ(LoadMessage(pictures.emplace_back(), "data\\large.bmp"), "loaded") << i;
    }
    TBitmap refused;
    EXPECT_EQ(LoadMessage(refused, "data\\large.bmp"),
              "Cannot load picture \"data/large.bmp\": with it the game's pictures would take "
              "36 MB, more than the 32 MB they may take together");
    EXPECT_EQ(LoadMessage(refused, "data\\small.bmp"), "Cannot load picture \"data/small.bmp\": "
                                                       "with it the game's pictures would take "
                                                       "33 MB, more than the 32 MB they may take "
                                                       "together");
    EXPECT_TRUE(refused.Empty());

    // A picture cut to a window's size gives back what it took beyond it, and no more.
    pictures.front().SetSize(400, 500);
    EXPECT_EQ(LoadMessage(refused, "data\\large.bmp"), "loaded");
    TBitmap another;
    EXPECT_NE(LoadMessage(another, "data\\small.bmp"), "loaded");
    // One destroyed gives back all it took. While a bitmap loads anew, its old picture still
    // counts, but only until the new one takes its place.
    pictures.pop_back();
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(LoadMessage(refused, "data\\large.bmp"), "loaded") << again;
    }
}

} // namespace
