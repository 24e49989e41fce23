/*
 * Checks the menu's animation by its pixels. MenuPictures rebuilds the expected frame from the
 * picture files, while the tests fire the menu's timer by hand and compare what the window shows.
 * The first test compares whole frames; the others read the saucer's row back out of a frame, so a
 * long run becomes a list of numbers. Rows are counted from the first tick of a fresh program, so
 * one extra tick would shift them.
 */
#include "tests/screens/ProgramFixture.h"
#include "tests/support/PixelImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

constexpr int SaucerLeft = 200;

// The menu frame as the pictures make it, apart from the saucer.
class MenuPictures
{
public:
    MenuPictures()
    {
        backdrop_.LoadFromFile("data\\menu\\menu.bmp");
        backdrop_.SetSize(400, 500);
        const std::pair<const char*, TPoint> buttons[] = {
            {"data\\menu\\start.bmp", {22, 75}},
            {"data\\menu\\help.bmp", {22, 160}},
            {"data\\menu\\options.bmp", {22, 250}},
            {"data\\menu\\exit.bmp", {22, 450}},
        };
        // The buttons become part of the backdrop, so SaucerTopIn does not take a button for the
        // saucer.
        for (const auto& [file, at] : buttons) {
            TBitmap button;
            button.LoadFromFile(file);
            button.Transparent = true;
            backdrop_.Canvas().Draw(at.X, at.Y, button);
        }
        saucer_.LoadFromFile("data\\menu\\ufo.bmp");
        saucer_.Transparent = true;
    }

    // The whole frame with the saucer's top-left corner at (200, top).
    QImage FrameWithSaucerAt(int top) const
    {
        TBitmap frame;
        frame.SetSize(400, 500);
        frame.Canvas().Draw(0, 0, backdrop_);
        frame.Canvas().Draw(SaucerLeft, top, saucer_);
        return ImageOf(frame.Buffer());
    }

    // Where a frame shows the saucer's top edge: the first row in the saucer's columns that
    // differs from the backdrop, less the transparent rows at the top of the saucer picture.
    int SaucerTopIn(const QImage& shown) const
    {
        const QImage backdrop = ImageOf(backdrop_.Buffer());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = SaucerLeft; x < SaucerLeft + saucer_.Width(); ++x) {
                if (shown.pixel(x, y) != backdrop.pixel(x, y)) {
                    // With 4 transparent rows, say, a first difference at row 261 gives 261 - 4 =
                    // 257. This needs the first opaque row to differ somewhere from the backdrop
                    // behind it.
                    return y - FirstOpaqueRow();
                }
            }
        }
        return -1;
    }

private:
    int FirstOpaqueRow() const
    {
        const QImage& picture = ImageOf(saucer_.Buffer());
        // A VCL bitmap by default takes its bottom-left pixel as the transparent colour, so that
        // pixel is the key here too.
        const QRgb key = picture.pixel(0, picture.height() - 1);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != key) {
                    return y;
                }
            }
        }
        return picture.height();
    }

    TBitmap backdrop_;
    TBitmap saucer_;
};

} // namespace

TEST(MenuFrames, TheFirstFrameShowsTheSaucerAt260AndTheNextAt257)
{
    RunningProgram program;
    const MenuPictures pictures;
    Form2->Timer1.Fire();
    EXPECT_TRUE(Shown(*Form2) == pictures.FrameWithSaucerAt(260));
    Form2->Timer1.Fire();
    EXPECT_TRUE(Shown(*Form2) == pictures.FrameWithSaucerAt(257));
    // Agreement with the whole-frame check above lets the later tests rely on the row alone.
    EXPECT_EQ(pictures.SaucerTopIn(Shown(*Form2)), 257);
}

TEST(MenuFrames, TheSaucerBobsBetween98And350ReachingEachOncePer168Ticks)
{
    RunningProgram program;
    const MenuPictures pictures;
    std::vector<int> tops;
    // From 98 to 350 is 252 pixels, or 84 steps of 3, so up and down again takes 168 ticks. Two
    // cycles let each frame be compared with its counterpart.
    for (int frame = 0; frame < 2 * 168; ++frame) {
        Form2->Timer1.Fire();
        tops.push_back(pictures.SaucerTopIn(Shown(*Form2)));
    }
    // Up 3 a tick from 260 to 98, the 55th frame, then down to 350 and up again.
    EXPECT_EQ(std::find(tops.begin(), tops.end(), 98) - tops.begin(), 54);
    EXPECT_EQ(tops[55], 101);
    EXPECT_EQ(*std::min_element(tops.begin(), tops.end()), 98);
    EXPECT_EQ(*std::max_element(tops.begin(), tops.end()), 350);
    // 98 falls at indices 54 and 222 and 350 at 138 and 306, so 168 frames from either start hold
    // one of each.
    for (int start : {0, 100}) {
        const auto cycle = std::vector<int>(tops.begin() + start, tops.begin() + start + 168);
        EXPECT_EQ(std::count(cycle.begin(), cycle.end(), 98), 1) << start;
        EXPECT_EQ(std::count(cycle.begin(), cycle.end(), 350), 1) << start;
        for (std::size_t i = 1; i < cycle.size(); ++i) {
            EXPECT_EQ(std::abs(cycle[i] - cycle[i - 1]), 3) << start + i;
        }
    }
    for (int frame = 0; frame < 168; ++frame) {
        EXPECT_EQ(tops[frame], tops[frame + 168]) << frame;
    }
}

TEST(MenuFrames, TheSaucerGoesOnWhileTheMenuIsHidden)
{
    RunningProgram program;
    const MenuPictures pictures;
    Form2->Timer1.Fire();
    Click(*Form2, 100, 240);
    ASSERT_FALSE(Form2->Visible());
    for (int frame = 0; frame < 10; ++frame) {
        Form2->Timer1.Fire();
    }
    Click(*Form3, 190, 460);
    ASSERT_TRUE(Form2->Visible());
    Form2->Timer1.Fire();
    // The 1 + 10 earlier ticks each moved the saucer by 3, so the twelfth frame shows it at 227.
    EXPECT_EQ(pictures.SaucerTopIn(Shown(*Form2)), 260 - 11 * 3);
}
