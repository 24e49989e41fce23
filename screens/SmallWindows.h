#pragma once

// The menu, options and help windows share their client size and the pace at which their
// timers redraw them.
constexpr int SmallWindowWidth = 400;
constexpr int SmallWindowHeight = 500;
constexpr int SmallWindowTick = 24;
