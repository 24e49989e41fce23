#pragma once

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <vector>

// How a list of changed boxes becomes the rectangles that a window sends to the display server.
// A rectangle of pixels is one request. On Xvfb (bench/DamageBalance.cpp), with the frames handed
// over in shared memory (platform/qt/XcbPresenter.h), a request costs about 0.5 us, this process
// and the server together, and a pixel about 1.1 ns: a request is worth some 450 pixels. Two
// boxes whose common bounding box adds fewer pixels than the slack go as one; the slack is about
// a request.
// A spot, a box of a few pixels (a star of a scrolling view, old place or new), costs far less
// sent as rectangles filled in its colours, which go with those of every other spot in one
// request a colour (platform/qt/SendingPlan.h): 256 spots of 2 x 2 pixels cost 0.14 us each
// in this process and 0.06 in the server, against 0.27 and 0.30 sent as images. So spots merge
// with nothing, up to a cap; past it they merge as other boxes do.
// Other scattered boxes merge with ever more slack down to the cap of rectangles.
struct DamageBalance
{
    std::int64_t MergeSlack;
    std::size_t MostRectangles;
    std::int64_t SpotPixels;
    std::size_t MostSpots;
};
constexpr DamageBalance kDamageBalance{512, 64, 16, 1024};

// The boxes merged as the balance says, as a region.
QRegion MergeDamage(const std::vector<QRect>& rects, DamageBalance balance = kDamageBalance);
