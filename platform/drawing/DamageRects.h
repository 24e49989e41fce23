#pragma once

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <vector>

// How a list of changed boxes becomes the rectangles that a window sends to the display server.
// Every rectangle is one request. On Xvfb (bench/DamageBalance.cpp), with the frames handed over
// in shared memory (platform/qt/XcbPresenter.h), a request costs about 0.5 us, this process and
// the server together, and a pixel about 1.1 ns: a request is worth some 450 pixels. Two boxes
// whose common bounding box adds fewer pixels than the slack go as one; the slack is about a
// request.
// Scattered boxes (the stars of a scrolling view) merge with ever more slack down to the cap;
// the region that carries them splits rectangles into bands, so a frame of a scrolling view
// sends some 220 rectangles (bench/ShownBytes.cpp): 2.5 times fewer bytes than a cap of 16
// gave, for a tenth of a millisecond more in requests, less than the bytes saved cost.
struct DamageBalance
{
    std::int64_t MergeSlack;
    std::size_t MostRectangles;
};
constexpr DamageBalance kDamageBalance{512, 64};

// The boxes merged as the balance says, as a region.
QRegion MergeDamage(const std::vector<QRect>& rects, DamageBalance balance = kDamageBalance);
