#include "platform/DrawingShortcuts.h"
#include "platform/Bitmap.h"
#include "tests/support/PixelImage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;

void Paint(TBitmap& picture, int width, int height, TColor color, bool transparent)
{
    picture.SetSize(width, height);
    TCanvas& canvas = picture.Canvas();
    canvas.Brush.Color = color;
    canvas.FillRect({0, 0, width, height});
    // A few pixels of another colour, so that a shifted copy shows.
    canvas.Pixels(1, 1) = RGB(255, 255, 0);
    canvas.Pixels(width / 2, height / 3) = RGB(0, 255, 255);
    if (transparent) {
        canvas.Pixels(0, height - 1) = RGB(255, 0, 255);
        canvas.Pixels(width - 1, height - 1) = RGB(255, 0, 255);
        canvas.Pixels(width - 2, 0) = RGB(255, 0, 255);
    }
    picture.Transparent = transparent;
}

// A long run of drawing calls picked by a seeded generator, the same in every run: pictures
// over the whole frame and on top of it, shapes, pixels and texts on it, pictures changed
// between draws, the frame copied onto a second canvas as a window copies its frame, and
// reads. Gives both canvases' pixels whenever the second copies the frame and every so often,
// and the colours read.
struct DrawnRun
{
    std::vector<QImage> Looks;
    std::vector<TColor> Reads;
};

DrawnRun DrawTheRun(unsigned seed)
{
    TBitmap backdrop;
    TBitmap otherBackdrop;
    TBitmap stamp;
    TBitmap patch;
    TBitmap large;
    Paint(backdrop, kWidth, kHeight, RGB(20, 40, 60), false);
    Paint(otherBackdrop, kWidth, kHeight, RGB(60, 40, 20), false);
    Paint(stamp, 12, 9, RGB(200, 10, 10), true);
    Paint(patch, 15, 10, RGB(10, 200, 10), false);
    Paint(large, kWidth + 10, kHeight + 10, RGB(10, 10, 200), false);
    TBitmap frame;
    frame.SetSize(kWidth, kHeight);
    TBitmap screen;
    screen.SetSize(kWidth, kHeight);

    std::mt19937 generator(seed);
    const auto pick = [&](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(generator);
    };
    const auto anywhere = [&](int reach) { return pick(reach + 30) - 15; };
    const TColor colours[] = {clWhite, clYellow, RGB(9, 99, 199)};
    const char* const texts[] = {"7", "42", "999"};

    // What a display shows of the screen, kept by the screen's changes alone, as a window's is.
    PixelBuffer display(kWidth, kHeight);
    DrawnRun run;
    const auto look = [&] {
        run.Looks.push_back(ImageOf(frame.Buffer()));
        for (const Rect& changed : screen.Canvas().TakeChanges()) {
            for (int y = changed.top; y < changed.bottom; ++y) {
                std::copy(screen.Buffer().Row(y) + changed.left,
                          screen.Buffer().Row(y) + changed.right, display.Row(y) + changed.left);
            }
        }
        run.Looks.push_back(ImageOf(screen.Buffer()));
        run.Looks.push_back(ImageOf(display));
    };
    TCanvas& canvas = frame.Canvas();
    int wandererX = 30;
    int wandererY = 20;
    // The calls of a game frame drawn again and again, each time with at most one setting of
    // one call changed: where the calls repeat, the frames need no comparing; where one differs,
    // in whatever setting, they do.
    struct RepeatedFrame
    {
        int starX[3] = {3, 30, 51};
        int starY[3] = {4, 20, 33};
        TColor starColour[3] = {clWhite, clWhite, clYellow};
        int penWidth = 1;
        TColor penColour = clYellow;
        TBrushStyle shapeBrush = bsClear;
        int shapeX = 20;
        int lineEnd = 40;
        int textIndex = 0;
        int fontSize = 8;
        bool yellowOnTop = true;
    } repeated;
    const auto changeOneSetting = [&] {
        switch (pick(11)) {
        case 0:
            repeated.starX[pick(3)] = pick(kWidth);
            break;
        case 1:
            repeated.starColour[pick(3)] = colours[pick(3)];
            break;
        case 2:
            repeated.penWidth = 1 + pick(3);
            break;
        case 3:
            repeated.penColour = colours[pick(3)];
            break;
        case 4:
            repeated.shapeBrush = pick(2) == 0 ? bsClear : bsSolid;
            break;
        case 5:
            repeated.shapeX = 15 + pick(10);
            break;
        case 6:
            repeated.lineEnd = 30 + pick(20);
            break;
        case 7:
            repeated.textIndex = pick(3);
            break;
        case 8:
            repeated.fontSize = 8 + pick(2) * 2;
            break;
        case 9:
            repeated.yellowOnTop = !repeated.yellowOnTop;
            break;
        default:
            break;
        }
    };
    const auto drawRepeatedFrame = [&] {
        canvas.Brush.Color = clBlack;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect({0, 0, kWidth, kHeight});
        for (int star = 0; star < 3; ++star) {
            canvas.Pixels(repeated.starX[star], repeated.starY[star]) = repeated.starColour[star];
        }
        canvas.Pen.Width = repeated.penWidth;
        canvas.Pen.Color = repeated.penColour;
        canvas.Brush.Style = repeated.shapeBrush;
        canvas.Brush.Color = RGB(9, 99, 199);
        canvas.Ellipse(repeated.shapeX, 5, repeated.shapeX + 9, 12);
        canvas.Rectangle(repeated.shapeX - 10, 22, repeated.shapeX + 5, 30);
        canvas.MoveTo(2, 36);
        canvas.LineTo(repeated.lineEnd, 38);
        canvas.Draw(40, 2, stamp);
        canvas.Font.Color = clWhite;
        canvas.Font.Size = repeated.fontSize;
        canvas.Brush.Style = bsClear;
        canvas.TextOut(33, 24, texts[repeated.textIndex]);
        canvas.Font.Size = 8;
        // Two calls over one pixel: only their order tells the frames apart.
        const TColor under = repeated.yellowOnTop ? clWhite : clYellow;
        canvas.Pixels(10, 10) = under;
        canvas.Pixels(10, 10) = under == clWhite ? clYellow : clWhite;
        screen.Canvas().Draw(0, 0, frame);
        look();
    };
    for (int step = 1; step <= 3000; ++step) {
        switch (pick(26)) {
        case 0:
        case 1:
            canvas.Draw(0, 0, pick(4) == 0 ? otherBackdrop : backdrop);
            break;
        case 2:
        case 3:
            canvas.Draw(anywhere(kWidth), anywhere(kHeight), pick(2) == 0 ? stamp : patch);
            break;
        case 4:
            canvas.Draw(-pick(11), -pick(11), large);
            break;
        case 5:
            canvas.Brush.Color = colours[pick(3)];
            canvas.Brush.Style = bsSolid;
            canvas.FillRect(pick(3) == 0 ? TRect{0, 0, kWidth, kHeight}
                                         : TRect{anywhere(kWidth), anywhere(kHeight),
                                                 anywhere(kWidth), anywhere(kHeight)});
            break;
        case 6:
            canvas.Pixels(anywhere(kWidth), anywhere(kHeight)) = colours[pick(3)];
            break;
        case 7:
        case 8: {
            // Texts come in runs, written again and again over one another, as the popups are.
            const int x = pick(3) * 15;
            const int y = pick(2) * 12;
            canvas.Font.Color = colours[pick(2)];
            canvas.Brush.Style = pick(5) == 0 ? bsSolid : bsClear;
            canvas.TextOut(x, y, texts[pick(3)]);
            break;
        }
        case 9:
            stamp.Canvas().Pixels(pick(12), pick(9)) = colours[pick(3)];
            break;
        case 10:
            stamp.Transparent = pick(4) != 0;
            break;
        case 11:
            screen.Canvas().Draw(0, 0, frame);
            look();
            break;
        case 12:
            screen.Canvas().Draw(anywhere(kWidth), anywhere(kHeight), frame);
            look();
            break;
        case 14:
        case 15:
        case 16:
        case 17:
            // A frame of a window like the menu: the same pictures over the backdrop, now and
            // then one fewer, and one that wanders, then the frame copied to the window.
            canvas.Draw(0, 0, backdrop);
            if (pick(8) != 0) {
                canvas.Draw(5, 5, patch);
            }
            canvas.Draw(wandererX, wandererY, stamp);
            wandererX += pick(5) - 2;
            wandererY += pick(5) - 2;
            screen.Canvas().Draw(0, 0, frame);
            look();
            break;
        case 18:
        case 19:
        case 20:
        case 21:
            // A frame of a window like the game's: cleared whole, a few pixels, a picture and a
            // text on it, then copied to the window.
            canvas.Brush.Color = clBlack;
            canvas.Brush.Style = bsSolid;
            canvas.FillRect({0, 0, kWidth, kHeight});
            for (int star = 0; star < 4; ++star) {
                canvas.Pixels(pick(kWidth), pick(kHeight)) = colours[pick(3)];
            }
            canvas.Draw(anywhere(kWidth), anywhere(kHeight), stamp);
            canvas.Font.Color = colours[pick(2)];
            canvas.Brush.Style = bsClear;
            {
                const int textX = pick(kWidth);
                const int textY = pick(kHeight);
                const char* const text = texts[pick(3)];
                canvas.TextOut(textX, textY, text);
                if (pick(2) == 0) {
                    // A pixel on the text, then the text again, whose ink covers the pixel anew.
                    canvas.Pixels(textX + pick(6), textY + pick(10)) = colours[2];
                    canvas.TextOut(textX, textY, text);
                }
                // Two texts written in turns, as the score popups are, one perhaps in another
                // ink or on a background, whose overlap then shows which was written last.
                const int otherX = textX + pick(9) - 4;
                const int otherY = textY + pick(9) - 4;
                const TColor ink = canvas.Font.Color;
                const int other = pick(3);
                for (int pass = 0; pass < 3; ++pass) {
                    canvas.Font.Color = other == 1 ? colours[2] : ink;
                    canvas.Brush.Style = other == 2 ? bsSolid : bsClear;
                    canvas.TextOut(otherX, otherY, texts[2]);
                    canvas.Font.Color = ink;
                    canvas.Brush.Style = bsClear;
                    canvas.TextOut(textX, textY, text);
                }
            }
            screen.Canvas().Draw(0, 0, frame);
            look();
            break;
        case 22:
        case 23:
        case 24:
        case 25:
            if (pick(2) == 0) {
                changeOneSetting();
            }
            drawRepeatedFrame();
            break;
        case 13:
            // A read composes whatever the frame holds back.
            run.Reads.push_back(canvas.Pixels(pick(kWidth), pick(kHeight)));
            break;
        }
        if (step % 50 == 0) {
            look();
        }
    }
    return run;
}

} // namespace

TEST(DrawingShortcuts, ARunOfDrawingCallsLeavesThePixelsThatDrawingInFullLeaves)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        ASSERT_TRUE(DrawingShortcuts());
        const DrawnRun shortcuts = DrawTheRun(seed);
        SetDrawingShortcuts(false);
        const DrawnRun inFull = DrawTheRun(seed);
        SetDrawingShortcuts(true);
        ASSERT_GT(shortcuts.Looks.size(), 200u);
        ASSERT_EQ(shortcuts.Looks.size(), inFull.Looks.size());
        for (std::size_t i = 0; i < shortcuts.Looks.size(); ++i) {
            ASSERT_TRUE(shortcuts.Looks[i] == inFull.Looks[i]) << "seed " << seed << ", look " << i;
        }
        EXPECT_EQ(shortcuts.Reads, inFull.Reads) << "seed " << seed;
    }
}
