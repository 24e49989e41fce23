#pragma once

#include "input/PadSource.h"

#include <map>

// The controllers a page sees through the Gamepad API, in its standard layout. The page only
// lets the program look at them, so each reading is compared with the last: a button gone
// down since, or a trigger moved, is told as an event.
class TWebPadSource final : public TPadSource
{
public:
    std::vector<TPadEvent> TakeEvents() override;
    std::vector<TPadControls> Controls() const override;

private:
    // Each controller as the last look saw it, by the page's index of it.
    std::map<int, TPadControls> seen_;
};
