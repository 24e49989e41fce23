/*
 * Opens the help window from the menu, turns its page and leaves again, comparing what it shows
 * with the page files. Clicks change the page or the window, and Form4's timer is fired by hand to
 * draw each frame before Shown reads it.
 */
#include "tests/screens/ProgramFixture.h"
#include "tests/support/PixelImage.h"

#include <gtest/gtest.h>

namespace {

// The path is relative, so the result depends on the working directory at the time of the call.
QImage Page(const char* file)
{
    TBitmap page;
    page.LoadFromFile(file);
    return ImageOf(page.Buffer());
}

} // namespace

TEST(Help, OpensOnTheFirstPageEveryTimeAndNextPageShowsTheSecond)
{
    RunningProgram program;
    const QImage first = Page("data\\menu-help1.bmp");
    const QImage second = Page("data\\menu-help2.bmp");
    // With equal pages the comparisons below could not tell which one is shown.
    ASSERT_NE(first, second);

    Form4->Timer1.Fire();
    EXPECT_TRUE(Shown(*Form4) == first);

    // The second visit starts with the second page left open, so it checks that opening goes back
    // to the first.
    for (int visit = 1; visit <= 2; ++visit) {
        Click(*Form2, 100, 200);
        ASSERT_EQ(ShownWindows(), OnlyHelp);
        Form4->Timer1.Fire();
        EXPECT_TRUE(Shown(*Form4) == first) << "visit " << visit;
        Click(*Form4, 330, 470);
        Form4->Timer1.Fire();
        EXPECT_TRUE(Shown(*Form4) == second) << "visit " << visit;
        // Left on the second page.
        Click(*Form4, 190, 460);
        ASSERT_EQ(ShownWindows(), OnlyMenu);
        Form4->Timer1.Fire();
        EXPECT_TRUE(Shown(*Form4) == second) << "visit " << visit;
    }
}

TEST(Help, APageSmallerThanTheWindowLeavesTheRestAsTheLastFrameLeftIt)
{
    TempDir folder;
    CopyDataWithout(folder, {});
    TBitmap small;
    small.SetSize(100, 80);
    small.Canvas().Brush.Color = clYellow;
    small.Canvas().FillRect({0, 0, 100, 80});
    ImageOf(small.Buffer())
        .save(QString::fromStdString((folder.Path() / "data/menu-help2.bmp").string()), "BMP");
    // Must come before the program and Page, so that both load from the copied folder with the
    // small second page.
    WorkingDirectory inFolder(folder.Path());
    RunningProgram program;
    ASSERT_TRUE(program.Dialogs.Asked.empty());
    const QImage first = Page("data\\menu-help1.bmp");

    // Draws the full first page, which has to remain around the small one.
    Form4->Timer1.Fire();
    Click(*Form2, 100, 200);
    Click(*Form4, 330, 470);
    Form4->Timer1.Fire();
    const QImage shown = Shown(*Form4);
    EXPECT_EQ(shown.pixel(50, 40), qRgb(255, 255, 0));
    // The strips right of column 100 and below row 80 together cover everything outside the 100 by
    // 80 page.
    EXPECT_EQ(shown.copy(100, 0, 300, 500), first.copy(100, 0, 300, 500));
    EXPECT_EQ(shown.copy(0, 80, 400, 420), first.copy(0, 80, 400, 420));
}
