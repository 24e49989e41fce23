/*
 * Checks how TGamepad merges the connected controllers into one reading of held buttons, new
 * presses and stick positions, with VirtualPad objects standing for the controllers. Changes made
 * to a pad are looked at through the next Read, so the tests change a pad, read, and then compare.
 * One fixture opens the reader; the other adds a pad and a first reading that takes it in, so
 * tests built on it start with a controller attached.
 */
#include "input/Gamepad.h"
#include "tests/support/VirtualPad.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class Gamepad : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(gamepad, nullptr); }

    // Opened anew for each test and closed with the fixture. Because a second reader cannot be
    // opened while one exists, a reader left over from an earlier test would make this null and
    // SetUp would report it.
    std::unique_ptr<TGamepad> gamepad = TGamepad::Open();
};

// A controller plugged in and taken in by a first reading.
class PluggedGamepad : public Gamepad
{
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so the check of the reader has to be called by
        // hand.
        Gamepad::SetUp();
        pad.emplace();
        gamepad->Read();
        ASSERT_TRUE(gamepad->Attached());
    }

    // As a member of the derived fixture it is destroyed, and so unplugged, before the reader in
    // the base.
    std::optional<VirtualPad> pad;
};

} // namespace

TEST_F(Gamepad, WithoutAControllerEveryReadingIsAtRest)
{
    const TPadReading reading = gamepad->Read();
    EXPECT_FALSE(gamepad->Attached());
    EXPECT_EQ(reading.Held, 0u);
    EXPECT_EQ(reading.Pressed, 0u);
    EXPECT_FALSE(OutsideDeadZone(reading.LeftStick));
    EXPECT_FALSE(OutsideDeadZone(reading.RightStick));
}

TEST_F(Gamepad, OnlyOneReaderAtATime)
{
    // The fixture already holds the one reader allowed.
    EXPECT_EQ(TGamepad::Open(), nullptr);
}

TEST_F(Gamepad, ControllersArePluggedInAndPulledOutAtAnyTime)
{
    auto first = std::make_unique<VirtualPad>();
    gamepad->Read();
    EXPECT_TRUE(gamepad->Attached());

    auto second = std::make_unique<VirtualPad>();
    gamepad->Read();
    // The pad that was plugged in first goes while the second stays, so the reader must remain
    // attached and still take the second pad's buttons.
    first.reset();
    gamepad->Read();
    EXPECT_TRUE(gamepad->Attached());
    second->Hold(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(gamepad->Read().Held, unsigned{pbA});

    // The pad is pulled out with A still held and no release sent; the next reading has to drop
    // the button by itself.
    second.reset();
    EXPECT_EQ(gamepad->Read().Held, 0u);
    EXPECT_FALSE(gamepad->Attached());

    // A controller plugged in again later is taken in as well.
    VirtualPad third;
    gamepad->Read();
    EXPECT_TRUE(gamepad->Attached());
}

TEST_F(PluggedGamepad, EachButtonReadsHeldAndItsPressOnce)
{
    struct Case
    {
        SDL_GameControllerButton button;
        TPadButton bit;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, pbA},
        {SDL_CONTROLLER_BUTTON_B, pbB},
        {SDL_CONTROLLER_BUTTON_BACK, pbBack},
        {SDL_CONTROLLER_BUTTON_START, pbStart},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pbRightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, pbDpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pbDpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pbDpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pbDpadRight},
    };
    for (const auto& c : cases) {
        pad->Hold(c.button, true);
        // The first reading after the press carries the bit in both masks, the second in Held
        // alone, and the one after the release in neither. Whole masks are compared, so a stray
        // bit from another button would fail as well.
        TPadReading reading = gamepad->Read();
        EXPECT_EQ(reading.Held, unsigned{c.bit}) << c.button;
        EXPECT_EQ(reading.Pressed, unsigned{c.bit}) << c.button;
        reading = gamepad->Read();
        EXPECT_EQ(reading.Held, unsigned{c.bit}) << c.button;
        EXPECT_EQ(reading.Pressed, 0u) << c.button;
        pad->Hold(c.button, false);
        reading = gamepad->Read();
        EXPECT_EQ(reading.Held, 0u) << c.button;
        EXPECT_EQ(reading.Pressed, 0u) << c.button;
    }
    // Buttons the program has no use for read as nothing.
    pad->Hold(SDL_CONTROLLER_BUTTON_GUIDE, true);
    pad->Hold(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    const TPadReading unused = gamepad->Read();
    EXPECT_EQ(unused.Held, 0u);
    EXPECT_EQ(unused.Pressed, 0u);
}

TEST_F(PluggedGamepad, AQuickTapBetweenTwoReadingsIsStillAPress)
{
    pad->Hold(SDL_CONTROLLER_BUTTON_START, true);
    // Reporting after each change makes the press and the release two separate events. Otherwise
    // the release could replace the press before it was noticed.
    pad->Report();
    pad->Hold(SDL_CONTROLLER_BUTTON_START, false);
    pad->Report();
    const TPadReading reading = gamepad->Read();
    // Pressed may hold a bit that Held lacks, so it cannot be worked out by comparing the Held
    // masks of two readings.
    EXPECT_EQ(reading.Pressed, unsigned{pbStart});
    EXPECT_EQ(reading.Held, 0u);
}

TEST_F(PluggedGamepad, ATriggerIsAButtonPastHalfItsTravel)
{
    struct Step
    {
        double travel;
        bool held, pressed;
    };
    // The steps run in order and each builds on the one before: 0.9 is a new press, 0.6 and 1.0
    // keep it held, 0.2 lets go, and 0.7 is a press again.
    const Step steps[] = {
        {0.4, false, false}, {0.9, true, true},   {0.6, true, false},
        {1.0, true, false},  {0.2, false, false}, {0.7, true, true},
    };
    for (const auto& trigger : {std::pair{SDL_CONTROLLER_AXIS_TRIGGERLEFT, pbLeftTrigger},
                                std::pair{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, pbRightTrigger}}) {
        for (const auto& step : steps) {
            pad->Pull(trigger.first, step.travel);
            const TPadReading reading = gamepad->Read();
            EXPECT_EQ(reading.Held, step.held ? unsigned{trigger.second} : 0u)
                << trigger.first << " at " << step.travel;
            EXPECT_EQ(reading.Pressed, step.pressed ? unsigned{trigger.second} : 0u)
                << trigger.first << " at " << step.travel;
        }
        // The steps end at 0.7, still held. Without this release and reading, the left trigger's
        // bit would show up in the right trigger's round.
        pad->Pull(trigger.first, 0);
        gamepad->Read();
    }
}

TEST_F(PluggedGamepad, SticksReadBothAxesYDownwards)
{
    // Four different values, two of them negative, so that a swapped axis or a flipped sign shows.
    pad->Tilt(SDL_CONTROLLER_AXIS_LEFTX, -1);
    pad->Tilt(SDL_CONTROLLER_AXIS_LEFTY, 0.5);
    pad->Tilt(SDL_CONTROLLER_AXIS_RIGHTX, 0.25);
    pad->Tilt(SDL_CONTROLLER_AXIS_RIGHTY, -0.75);
    const TPadReading reading = gamepad->Read();
    // SDL reports axes as 16-bit integers, so a value can be off by about 1/32768, well within the
    // tolerance.
    EXPECT_NEAR(reading.LeftStick.X, -1, 1e-4);
    EXPECT_NEAR(reading.LeftStick.Y, 0.5, 1e-4);
    EXPECT_NEAR(reading.RightStick.X, 0.25, 1e-4);
    EXPECT_NEAR(reading.RightStick.Y, -0.75, 1e-4);
}

TEST_F(PluggedGamepad, OfTwoControllersTheStickPushedFurthestCounts)
{
    VirtualPad second;
    // Takes the second pad in before any input is made on it.
    gamepad->Read();
    // Each stick is decided separately: the left comes from the second pad (0.9 against 0.1), the
    // right from the first (0.8 against 0.05). The winner supplies both axes, so the left X is 0
    // and not the first pad's 0.1. Buttons of both pads are joined.
    pad->Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.1);
    second.Tilt(SDL_CONTROLLER_AXIS_LEFTY, -0.9);
    second.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, 0.05);
    pad->Tilt(SDL_CONTROLLER_AXIS_RIGHTX, -0.8);
    pad->Hold(SDL_CONTROLLER_BUTTON_A, true);
    second.Hold(SDL_CONTROLLER_BUTTON_B, true);
    const TPadReading reading = gamepad->Read();
    EXPECT_NEAR(reading.LeftStick.Y, -0.9, 1e-4);
    EXPECT_NEAR(reading.LeftStick.X, 0, 1e-4);
    EXPECT_NEAR(reading.RightStick.X, -0.8, 1e-4);
    EXPECT_EQ(reading.Held, unsigned{pbA | pbB});
}
