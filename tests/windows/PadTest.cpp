// The controllers on XInput: what a controller's state means to the program, in the same
// buttons as on Linux, and what is told between two readings.

#include "input/win32/XInputControls.h"

#include <gtest/gtest.h>

namespace {

// One row of the button table: the mask XInput reports and the whole set of program buttons it
// must become, 0 where the program reads none of them.
struct ButtonCase
{
    WORD xinput;
    TPadButtons program;
};

class XInputButtons : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P(XInputButtons, AreTheStandardLayoutsButtons)
{
    XINPUT_GAMEPAD pad{};
    pad.wButtons = GetParam().xinput;
    // Compared as a whole set, so a button too many fails as surely as one missing: A with Start
    // must give pbA | pbStart and nothing else.
    EXPECT_EQ(ControlsOf(3, pad).Held, GetParam().program);
    // 3 is the last of XInput's four user indices, which count from 0.
    EXPECT_EQ(ControlsOf(3, pad).Controller, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, XInputButtons,
    ::testing::Values(ButtonCase{XINPUT_GAMEPAD_A, pbA}, ButtonCase{XINPUT_GAMEPAD_B, pbB},
                      ButtonCase{XINPUT_GAMEPAD_BACK, pbBack},
                      ButtonCase{XINPUT_GAMEPAD_START, pbStart},
                      ButtonCase{XINPUT_GAMEPAD_RIGHT_SHOULDER, pbRightShoulder},
                      ButtonCase{XINPUT_GAMEPAD_DPAD_UP, pbDpadUp},
                      ButtonCase{XINPUT_GAMEPAD_DPAD_DOWN, pbDpadDown},
                      ButtonCase{XINPUT_GAMEPAD_DPAD_LEFT, pbDpadLeft},
                      ButtonCase{XINPUT_GAMEPAD_DPAD_RIGHT, pbDpadRight},
                      // Buttons the program does not read.
                      ButtonCase{XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y |
                                     XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_LEFT_THUMB,
                                 0},
                      ButtonCase{XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_START, pbA | pbStart}));

TEST(XInputControls, TellTheSticksWithYDownwardsAndTheTriggersByTravel)
{
    XINPUT_GAMEPAD pad{};
    pad.sThumbLX = 32767;
    pad.sThumbLY = 32767;
    // A thumb axis reaches one step further down than up: -32768 divided by 32767 would be about
    // -1.00003, yet the result must be exactly -1.
    pad.sThumbRX = -32768;
    // Half way down in XInput, where up is positive, so +0.5 here. The tolerance takes a division
    // by 32767 (0.500015) as well as one by 32768.
    pad.sThumbRY = -16384;
    pad.bLeftTrigger = 255;
    // A trigger's byte runs to 255: 51 / 255 = 0.2.
    pad.bRightTrigger = 51;
    const TPadControls controls = ControlsOf(0, pad);
    EXPECT_DOUBLE_EQ(controls.LeftStick.X, 1.0);
    EXPECT_DOUBLE_EQ(controls.LeftStick.Y, -1.0);
    EXPECT_DOUBLE_EQ(controls.RightStick.X, -1.0);
    EXPECT_NEAR(controls.RightStick.Y, 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(controls.LeftTrigger, 1.0);
    EXPECT_DOUBLE_EQ(controls.RightTrigger, 0.2);
}

TEST(XInputControls, TellButtonsGoneDownAndTriggersMovedBetweenReadings)
{
    XINPUT_GAMEPAD before{};
    // A is held in both readings, so it must give no event.
    before.wButtons = XINPUT_GAMEPAD_A;
    XINPUT_GAMEPAD after{};
    after.wButtons = XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_DPAD_LEFT;
    after.bRightTrigger = 255;
    const std::vector<TPadEvent> events =
        EventsBetween(ControlsOf(2, before), ControlsOf(2, after));
    // Asserted, not expected: the lines below index three events and would read past the end of a
    // shorter list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Kind, TPadEvent::TKind::ButtonDown);
    // The order counts too: the buttons gone down come first, B before the pad's left, then the
    // trigger.
    EXPECT_EQ(events[0].Control, pbB);
    EXPECT_EQ(events[1].Control, pbDpadLeft);
    EXPECT_EQ(events[2].Kind, TPadEvent::TKind::TriggerMoved);
    EXPECT_EQ(events[2].Control, pbRightTrigger);
    EXPECT_DOUBLE_EQ(events[2].Travel, 1.0);
    EXPECT_EQ(events[2].Controller, 2);
    // Letting go is no event (the held buttons say it); the trigger coming back is one.
    EXPECT_TRUE(EventsBetween(ControlsOf(2, after), ControlsOf(2, before)).size() == 1u);
}

} // namespace
