#include "input/Gamepad.h"
#include "input/NullPadSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A source that tells what the test sets on it: the events once, the controls until changed.
class ScriptedPadSource final : public TPadSource
{
public:
    std::vector<TPadEvent> TakeEvents() override { return std::exchange(events, {}); }
    std::vector<TPadControls> Controls() const override { return controls; }

    std::vector<TPadEvent> events;
    std::vector<TPadControls> controls;
};

TPadControls AtRest(int controller)
{
    TPadControls controls;
    controls.Controller = controller;
    return controls;
}

class PadMapping : public ::testing::Test
{
protected:
    // Moves a trigger of an attached controller as a backend tells it: the event and where the
    // trigger now stands.
    void Move(int controller, TPadButton trigger, double travel)
    {
        source->events.push_back({TPadEvent::TKind::TriggerMoved, controller, trigger, travel});
        for (TPadControls& controls : source->controls) {
            if (controls.Controller == controller) {
                (trigger == pbLeftTrigger ? controls.LeftTrigger : controls.RightTrigger) = travel;
            }
        }
    }

    ScriptedPadSource* source = new ScriptedPadSource;
    TGamepad gamepad{std::unique_ptr<TPadSource>(source)};
};

TEST(PadSources, WithoutControllersEveryReadingIsAtRest)
{
    TGamepad gamepad(std::make_unique<TNullPadSource>());
    const TPadReading reading = gamepad.Read();
    EXPECT_FALSE(gamepad.Attached());
    EXPECT_EQ(reading.Held, 0u);
    EXPECT_EQ(reading.Pressed, 0u);
    EXPECT_FALSE(OutsideDeadZone(reading.LeftStick));
    EXPECT_FALSE(OutsideDeadZone(reading.RightStick));
}

TEST_F(PadMapping, EachControllersTriggerIsPulledOnItsOwn)
{
    source->controls = {AtRest(1), AtRest(2)};
    struct Step
    {
        int controller;
        double travel;
        bool pressed;
    };
    // The second controller's pull is new while the first's trigger is held.
    const Step steps[] = {
        {1, 0.9, true}, {2, 0.8, true}, {1, 0.2, false}, {2, 0.6, false}, {1, 0.5, true},
    };
    for (const Step& step : steps) {
        Move(step.controller, pbRightTrigger, step.travel);
        const TPadReading reading = gamepad.Read();
        EXPECT_EQ(reading.Pressed, step.pressed ? unsigned{pbRightTrigger} : 0u)
            << step.controller << " at " << step.travel;
        EXPECT_EQ(reading.Held, unsigned{pbRightTrigger})
            << step.controller << " at " << step.travel;
    }
}

// Sources that number their controllers by slot give a slot's number to the next controller
// plugged into it.
TEST_F(PadMapping, AControllerPluggedInWhereOneWasPulledOutStartsLetGo)
{
    source->controls = {AtRest(0)};
    Move(0, pbLeftTrigger, 1.0);
    EXPECT_EQ(gamepad.Read().Pressed, unsigned{pbLeftTrigger});

    source->controls.clear();
    EXPECT_EQ(gamepad.Read().Held, 0u);
    EXPECT_FALSE(gamepad.Attached());

    source->controls = {AtRest(0)};
    Move(0, pbLeftTrigger, 1.0);
    const TPadReading reading = gamepad.Read();
    EXPECT_TRUE(gamepad.Attached());
    EXPECT_EQ(reading.Pressed, unsigned{pbLeftTrigger});
    EXPECT_EQ(reading.Held, unsigned{pbLeftTrigger});
}

} // namespace
