#pragma once

// The controls of a game controller that the program reads, named as in the standard
// controller layout (A is the lowest of the four face buttons, whatever its print). A trigger
// counts as a button once it is pulled past half of its travel.
enum TPadButton : unsigned {
    pbA = 1u << 0,
    pbB = 1u << 1,
    pbBack = 1u << 2,
    pbStart = 1u << 3,
    pbRightShoulder = 1u << 4,
    pbLeftTrigger = 1u << 5,
    pbRightTrigger = 1u << 6,
    pbDpadUp = 1u << 7,
    pbDpadDown = 1u << 8,
    pbDpadLeft = 1u << 9,
    pbDpadRight = 1u << 10,
};
using TPadButtons = unsigned;
