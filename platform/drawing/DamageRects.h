#pragma once

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <vector>

// How a list of changed boxes becomes the rectangles that a window sends to the display server.
// Every rectangle is one request. On Xvfb (bench/DamageBalance.cpp) a request costs about
// 1.7 us, this process and the server together, and a pixel about 0.85 ns: a request is worth
// some 2000 pixels. Two boxes whose common bounding box adds fewer pixels than the slack go as
// one; the slack is half a request, which costs the same as a whole one for a still ship in a
// wave and sends a third fewer pixels. Scattered boxes (the stars of a scrolling view) merge
// with ever more slack down to the cap: the region that carries them splits rectangles
// into bands, two to three times as many, and past some 40 requests a frame they cost more
// than the pixels saved.
struct DamageBalance
{
    std::int64_t MergeSlack;
    std::size_t MostRectangles;
};
constexpr DamageBalance kDamageBalance{1024, 16};

// The boxes merged as the balance says, as a region.
QRegion MergeDamage(const std::vector<QRect>& rects, DamageBalance balance = kDamageBalance);
