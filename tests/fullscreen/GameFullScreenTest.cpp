#include "tests/fullscreen/LargeScreens.h"
#include "tests/screens/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

class GameFullScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OnTheLargeScreens());
        Click(*Form2, 90, 100);
        ASSERT_EQ(ShownWindows(), OnlyGame);
    }

    void PressKey(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&QtWidgetOf(form), key, modifiers);
    }

    RunningProgram program{{{mrYes, ""}}};
};

} // namespace

TEST_F(GameFullScreen, F11AndAltEnterSwitchTheGameWindowOnly)
{
    PressKey(*Form1, Qt::Key_F11);
    EXPECT_TRUE(Form1->FullScreen());
    EXPECT_EQ(QtWidgetOf(*Form1).geometry(), LargeScreen()->geometry());
    PressKey(*Form1, Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(Form1->FullScreen());
    EXPECT_EQ(QtWidgetOf(*Form1).size(), QSize(800, 600));
    PressKey(*Form1, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(Form1->FullScreen());
    // Enter alone is no switch.
    PressKey(*Form1, Qt::Key_Return);
    EXPECT_TRUE(Form1->FullScreen());

    // The small windows stay windows.
    PressEscape(*Form1);
    ASSERT_EQ(ShownWindows(), OnlyMenu);
    for (const auto key : {Qt::Key_F11, Qt::Key_Return}) {
        PressKey(*Form2, key, key == Qt::Key_Return ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_FALSE(Form2->FullScreen());
        EXPECT_EQ(QtWidgetOf(*Form2).size(), QSize(400, 500));
    }
}

TEST_F(GameFullScreen, AimingHitsWhereTheCrosshairShowsAndTheQuestionStillWorks)
{
    PressKey(*Form1, Qt::Key_F11);
    // A point of the screen to the right of the ship, at view pixel (700, 300).
    const QPoint pointer(480 + 2 * 700, 200 + 2 * 300);
    QTest::mouseMove(&QtWidgetOf(*Form1), pointer);
    EXPECT_EQ(Form1->State.MouseX, 700);
    EXPECT_EQ(Form1->State.MouseY, 300);
    Form1->Timer1Timer();
    EXPECT_NEAR(Form1->State.AimX, 20.0001, 1e-9);
    EXPECT_NEAR(Form1->State.AimY, 0.0001, 1e-9);

    // What the screen shows around the pointer is the frame's crosshair, pixel for pixel.
    const QImage shown = Shown(*Form1);
    for (int dy = -15; dy <= 15; dy += 3) {
        for (int dx = -15; dx <= 15; dx += 3) {
            const TColor frame = Form1->State.BackBuffer.Canvas().Pixels(700 + dx, 300 + dy);
            EXPECT_EQ(shown.pixel(pointer + QPoint(2 * dx, 2 * dy)),
                      qRgb(RedOf(frame), GreenOf(frame), BlueOf(frame)))
                << dx << ", " << dy;
        }
    }

    // The question shows over the full screen, and the game comes back in full screen.
    PressEscape(*Form1);
    ASSERT_EQ(program.Dialogs.Asked.size(), 1u);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
    Click(*Form2, 90, 100);
    EXPECT_TRUE(Form1->FullScreen());
    EXPECT_EQ(QtWidgetOf(*Form1).geometry(), LargeScreen()->geometry());
}
