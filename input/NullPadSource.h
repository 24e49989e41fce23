#pragma once

#include "input/PadSource.h"

// A source without controllers: every reading is at rest.
class TNullPadSource final : public TPadSource
{
public:
    std::vector<TPadEvent> TakeEvents() override { return {}; }
    std::vector<TPadControls> Controls() const override { return {}; }
};
