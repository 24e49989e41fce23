/*
 * Checks the small steps that make up a game tick, then the tick as a whole. The TickSteps tests
 * set a few fields of a bare state, run one or two steps and read back the counters or the pixels
 * of the back buffer. Drawing steps need ClearFrame first, and the text and circles rely on the
 * brush that the border step leaves behind. The GameWindowTick tests run the timer handler of a
 * real window and look at the frame that reaches it.
 */
#include "game/ArenaBackdrop.h"
#include "game/Counters.h"
#include "game/GameWindow.h"
#include "game/Hud.h"
#include "tests/game/GameFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/PixelImage.h"

#include <QImage>

#include <climits>

using TickSteps = GameStateTest;

// The counter runs from 0 to 39 and the fortieth tick resets it, adding a point if health is below
// 100. At full health the counter still resets. Negative health recovers too: -10 becomes -9.
TEST_F(TickSteps, HealthRegeneratesOnePointEveryFortiethTickUpToFull)
{
    struct Case
    {
        int health, counter;
        int healthAfter, counterAfter;
    };
    const Case cases[] = {{95, 39, 96, 0}, {100, 39, 100, 0}, {95, 10, 95, 11}, {-10, 39, -9, 0}};
    for (const auto& c : cases) {
        State.Health = c.health;
        State.RegenCounter = c.counter;
        Regenerate(State);
        EXPECT_EQ(State.Health, c.healthAfter);
        EXPECT_EQ(State.RegenCounter, c.counterAfter);
    }
}

// CountProgress takes the sound setting as its second argument and adds nothing when it is off;
// CountTick does not depend on it.
TEST_F(TickSteps, ProgressStandsStillWithTheSoundOffWhileTicksCount)
{
    State.Progress = 7;
    State.TickCount = 40;
    CountProgress(State, false);
    CountTick(State);
    EXPECT_EQ(State.Progress, 7);
    EXPECT_EQ(State.TickCount, 41);
    CountProgress(State, true);
    EXPECT_EQ(State.Progress, 8);
}

// Adding 1 to INT32_MAX as a signed number is undefined in C++, so the steps must wrap explicitly
// to INT32_MIN.
TEST_F(TickSteps, CountersWrapInsteadOfOverflowing)
{
    State.TickCount = INT32_MAX;
    State.Progress = INT32_MAX;
    CountTick(State);
    CountProgress(State, true);
    EXPECT_EQ(State.TickCount, INT32_MIN);
    EXPECT_EQ(State.Progress, INT32_MIN);
}

// A star's column is its x minus CameraX: 100 gives 0, 899 gives 799, and 900 gives 800, just
// outside the 800-pixel view. Each star has its own row (50, 60 and 70), so they cannot be
// confused.
TEST_F(TickSteps, StarsAreDrawnFromTheViewsLeftColumnUpToButNotAtItsRightEdge)
{
    State.CameraX = 100;
    State.CameraY = 200;
    for (int i = 1; i <= StarCount; ++i) {
        State.StarX[i] = -400; // out of view
        State.StarY[i] = -300;
    }
    State.StarX[1] = 100; // column 0
    State.StarY[1] = 250;
    State.StarX[2] = 900; // one past the right edge
    State.StarY[2] = 260;
    State.StarX[3] = 899; // the last column
    State.StarY[3] = 270;
    ClearFrame(State);
    DrawStars(State);
    EXPECT_EQ(PixelAt(0, 50), clWhite);
    EXPECT_EQ(PixelAt(799, 70), clWhite);
    for (int x = 0; x < 800; ++x) {
        EXPECT_EQ(PixelAt(x, 60), clBlack) << x;
    }
}

TEST_F(TickSteps, ArenaBorderIsDrawnAroundTheArenaAndLeavesAClearBrush)
{
    PlaceCamera(State); // ship at (750, 750): the arena's left edge at view x -350
    State.PlayerX = 100;
    State.PlayerY = 100;
    PlaceCamera(State); // now the corner (0, 0) is at view (300, 200)
    ClearFrame(State);
    DrawArenaBorder(State);
    // One point lies on the left edge and one on the top edge; the next two lie inside and outside
    // the arena, where nothing may be filled.
    EXPECT_EQ(PixelAt(300, 300), RGB(40, 40, 70));
    EXPECT_EQ(PixelAt(400, 200), RGB(40, 40, 70));
    EXPECT_EQ(PixelAt(400, 300), clBlack);
    EXPECT_EQ(PixelAt(250, 300), clBlack);
    EXPECT_EQ(State.BackBuffer.Canvas().Brush.Style, bsClear);
    EXPECT_EQ(State.BackBuffer.Canvas().Pen.Width, 3);
}

namespace {
// Whether any pixel of a row segment has the colour.
bool RowHas(TGameState& state, int y, int x1, int x2, TColor color)
{
    for (int x = x1; x <= x2; ++x) {
        if (static_cast<TColor>(state.BackBuffer.Canvas().Pixels(x, y)) == color) {
            return true;
        }
    }
    return false;
}
} // namespace

// Circles start at x = 330 and take 20 pixels each, so 3 end at 390 and 12 at 570. The cap to 10
// comes after drawing, which is why a stock of 12 still shows twelve circles for one frame.
TEST_F(TickSteps, NovaStockShowsOneCircleEachAndIsCappedAfterwards)
{
    struct Case
    {
        int stock;
        int lastRight; // the right edge of the last circle, or 0 for none
        int stockAfter;
    };
    const Case cases[] = {{0, 0, 0}, {3, 390, 3}, {12, 570, 10}};
    for (const auto& c : cases) {
        State.NovaCount = c.stock;
        ClearFrame(State);
        DrawArenaBorder(State);
        DrawNovaStock(State);
        CapNovaStock(State);
        EXPECT_EQ(State.NovaCount, c.stockAfter);
        // Row 40 crosses every circle at its left and right edges.
        EXPECT_EQ(RowHas(State, 40, 320, 329, clWhite), false) << c.stock;
        EXPECT_EQ(RowHas(State, 40, 330, 333, clWhite), c.stock > 0) << c.stock;
        if (c.lastRight > 0) {
            EXPECT_TRUE(RowHas(State, 40, c.lastRight - 3, c.lastRight - 1, clWhite));
        }
        // Nothing white may follow the last circle. With no circles the scan starts at 331.
        EXPECT_FALSE(RowHas(State, 40, std::max(c.lastRight, 331), 799, clWhite)) << c.stock;
    }
}

TEST_F(TickSteps, HealthTextCarriesItsMinusSign)
{
    // The same text drawn the same way gives the same pixels: compare against a reference.
    TBitmap reference;
    reference.SetSize(800, 600);
    auto drawReference = [&](const std::string& text) {
        TCanvas& canvas = reference.Canvas();
        canvas.Brush.Color = clBlack;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect({0, 0, 800, 600});
        canvas.Brush.Style = bsClear;
        canvas.Font.Size = 20;
        canvas.Font.Color = clYellow;
        canvas.TextOut(600, 18, text);
    };
    State.Health = -10;
    ClearFrame(State);
    State.BackBuffer.Canvas().Brush.Style = bsClear; // as the border step leaves it
    DrawHealth(State);
    drawReference("Здоровье -10");
    EXPECT_EQ(ImageOf(State.BackBuffer.Buffer()), ImageOf(reference.Buffer()));
    // Shows that the comparison can fail: without the minus sign the images differ.
    drawReference("Здоровье 10");
    EXPECT_NE(ImageOf(State.BackBuffer.Buffer()), ImageOf(reference.Buffer()));
}

namespace {

class GameWindowTick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KeyboardState::Instance().ReleaseAll();
        form->State.MouseX = 400;
        form->State.MouseY = 100;
        MakeTestPicture(form->State.PauseImage, 300, 120, RGB(0, 200, 0));
        MakeTestPicture(form->State.CrosshairImage, 30, 30, RGB(200, 0, 0));
        // With transparency off, the one-colour pictures are drawn whole and their pixels can be
        // checked.
        form->State.PauseImage.Transparent = false;
        form->State.CrosshairImage.Transparent = false;
    }
    DialogScript dialogs;
    TFormPtr<TForm1> form = CreateForm<TForm1>();
};

} // namespace

TEST_F(GameWindowTick, PauseRequestIsActedOnByTheNextTickWhichStillShowsItsFrame)
{
    form->Show();
    form->Timer1.SetEnabled(true);
    form->State.PauseRequested = true;
    // This point is covered by both pictures, so its colour shows which one was drawn last.
    form->State.MouseX = 300; // crosshair over the pause sign
    form->State.MouseY = 420;
    const std::int32_t ticks = form->State.TickCount;
    form->Timer1Timer();

    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->Caption(), "Zorvanta: ПАУЗА");
    EXPECT_EQ(form->Cursor(), 1);
    EXPECT_EQ(form->State.TickCount, ticks + 1);
    // The frame reached the window: the pause sign, with the crosshair over it.
    EXPECT_EQ(static_cast<TColor>(form->Canvas().Pixels(260, 500)), RGB(0, 200, 0));
    EXPECT_EQ(static_cast<TColor>(form->Canvas().Pixels(300, 420)), RGB(200, 0, 0));
}

TEST_F(GameWindowTick, TickWithoutPauseKeepsRunningAndCentresTheView)
{
    form->Timer1.SetEnabled(true);
    form->Timer1Timer();
    EXPECT_TRUE(form->Timer1.Enabled());
    // The camera is the ship's position minus half the view: 750 - 400 = 350 and 750 - 300 = 450.
    EXPECT_EQ(form->State.CameraX, 350);
    EXPECT_EQ(form->State.CameraY, 450);
    EXPECT_EQ(form->Caption(), "Zorvanta: ИГРА");
    form->Timer1.SetEnabled(false);
}
