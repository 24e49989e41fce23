/*
 * Merges the events and the present state of all attached controllers into one reading. Each Read
 * turns the source's events into Pressed, then asks for the controls as they stand for Held and
 * the sticks. Trigger travel becomes button presses through a map kept from one reading to the
 * next.
 */
#include "input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TriggerHalfway = 0.5;

// On a tie the first argument stays, so of two sticks pushed equally far the earlier controller's
// wins.
TStick FurtherOf(TStick a, TStick b)
{
    return std::hypot(b.X, b.Y) > std::hypot(a.X, a.Y) ? b : a;
}

} // namespace

std::unique_ptr<TGamepad> TGamepad::Open()
{
    std::unique_ptr<TPadSource> source = OpenPadSource();
    return source != nullptr ? std::make_unique<TGamepad>(std::move(source)) : nullptr;
}

TGamepad::TGamepad(std::unique_ptr<TPadSource> source) : source_(std::move(source)) {}

TPadReading TGamepad::Read()
{
    TPadReading reading;
    // Events go first: taking them also updates which controllers the source has, and Controls
    // below answers from that.
    for (const TPadEvent& event : source_->TakeEvents()) {
        reading.Pressed |= event.Kind == TPadEvent::TKind::ButtonDown ? TPadButtons{event.Control}
                                                                      : TriggerPull(event);
    }
    const std::vector<TPadControls> controllers = source_->Controls();
    for (const TPadControls& controller : controllers) {
        reading.Held |= controller.Held;
        if (controller.LeftTrigger >= TriggerHalfway) {
            reading.Held |= pbLeftTrigger;
        }
        if (controller.RightTrigger >= TriggerHalfway) {
            reading.Held |= pbRightTrigger;
        }
        reading.LeftStick = FurtherOf(reading.LeftStick, controller.LeftStick);
        reading.RightStick = FurtherOf(reading.RightStick, controller.RightStick);
    }
    // A controller pulled out takes its triggers with it.
    std::erase_if(triggersPulled_, [&](const auto& known) {
        return std::none_of(controllers.begin(), controllers.end(),
                            [&](const TPadControls& c) { return c.Controller == known.first; });
    });
    attached_ = !controllers.empty();
    return reading;
}

// One pull gives one press: travel of 0.3, 0.6, 0.8, 0.4, 0.5 returns the trigger's bit at 0.6 and
// again at 0.5, otherwise 0.
TPadButtons TGamepad::TriggerPull(const TPadEvent& moved)
{
    TPadButtons& pulled = triggersPulled_[moved.Controller];
    const bool wasPulled = (pulled & moved.Control) != 0;
    const bool isPulled = moved.Travel >= TriggerHalfway;
    pulled = isPulled ? pulled | moved.Control : pulled & ~moved.Control;
    return isPulled && !wasPulled ? TPadButtons{moved.Control} : 0;
}
