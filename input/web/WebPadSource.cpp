#include "input/web/WebPadSource.h"

#include <algorithm>
#include <array>

extern "C" {
// library_gamepad.js: how many controllers the page has a place for, and one of them as
// buttons (the standard layout's bits) and axes; 0 where no standard controller is.
int web_pad_slots();
int web_pad_read(int slot, unsigned* buttons, double* axes);
}

namespace {

// The standard layout's buttons the program reads, by their place in Gamepad.buttons.
struct StandardButton
{
    int index;
    TPadButton button;
};
constexpr std::array<StandardButton, 9> kButtons = {{
    {0, pbA},
    {1, pbB},
    {5, pbRightShoulder},
    {8, pbBack},
    {9, pbStart},
    {12, pbDpadUp},
    {13, pbDpadDown},
    {14, pbDpadLeft},
    {15, pbDpadRight},
}};
// Axes 0 to 3: the left stick's x and y, the right stick's x and y; then the triggers' travel
// (buttons 6 and 7 of the layout).
constexpr int kAxes = 6;

std::vector<TPadControls> ReadPads()
{
    std::vector<TPadControls> pads;
    for (int slot = 0; slot < web_pad_slots(); ++slot) {
        unsigned pressed = 0;
        std::array<double, kAxes> axes{};
        if (web_pad_read(slot, &pressed, axes.data()) == 0) {
            continue;
        }
        TPadControls controls;
        controls.Controller = slot;
        for (const StandardButton& standard : kButtons) {
            if (pressed & (1u << standard.index)) {
                controls.Held |= standard.button;
            }
        }
        controls.LeftStick = {std::clamp(axes[0], -1.0, 1.0), std::clamp(axes[1], -1.0, 1.0)};
        controls.RightStick = {std::clamp(axes[2], -1.0, 1.0), std::clamp(axes[3], -1.0, 1.0)};
        controls.LeftTrigger = std::clamp(axes[4], 0.0, 1.0);
        controls.RightTrigger = std::clamp(axes[5], 0.0, 1.0);
        // A trigger counts as a button past half of its travel.
        if (controls.LeftTrigger > 0.5) {
            controls.Held |= pbLeftTrigger;
        }
        if (controls.RightTrigger > 0.5) {
            controls.Held |= pbRightTrigger;
        }
        pads.push_back(controls);
    }
    return pads;
}

} // namespace

std::vector<TPadEvent> TWebPadSource::TakeEvents()
{
    std::vector<TPadEvent> events;
    std::map<int, TPadControls> now;
    for (const TPadControls& pad : ReadPads()) {
        now[pad.Controller] = pad;
        const auto before = seen_.find(pad.Controller);
        const TPadControls last = before == seen_.end() ? TPadControls{} : before->second;
        for (const StandardButton& standard : kButtons) {
            if ((pad.Held & standard.button) && !(last.Held & standard.button)) {
                events.push_back(
                    {TPadEvent::TKind::ButtonDown, pad.Controller, standard.button, 0});
            }
        }
        if (pad.LeftTrigger != last.LeftTrigger) {
            events.push_back(
                {TPadEvent::TKind::TriggerMoved, pad.Controller, pbLeftTrigger, pad.LeftTrigger});
        }
        if (pad.RightTrigger != last.RightTrigger) {
            events.push_back(
                {TPadEvent::TKind::TriggerMoved, pad.Controller, pbRightTrigger, pad.RightTrigger});
        }
    }
    seen_ = std::move(now);
    return events;
}

std::vector<TPadControls> TWebPadSource::Controls() const
{
    return ReadPads();
}

std::unique_ptr<TPadSource> OpenPadSource()
{
    return std::make_unique<TWebPadSource>();
}
