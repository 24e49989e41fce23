#pragma once

#include <cstdint>

// How LineTo lays out a line's pixels, row by row, without any smoothing. A line's pixels in
// one row always lie side by side, so each row is one span.
//
// A pen 0 or 1 pixel wide draws a thin line, the same pixels whichever end comes first. It
// steps one pixel at a time along its longer axis (the horizontal one when both are equally
// long) from the end with the smaller coordinate on that axis to the other, both ends included,
// and at the k-th step takes the pixel at
//     floor(start + (k * slope + offset) / 65536)
// on the shorter axis, where the slope is the shorter axis's change per step in 1/65536 of a
// pixel, rounded towards zero, and the offset is half the slope (rounded up) while the slope is
// positive and 0 otherwise. A line from a point to itself is that one pixel.
//
// A wider pen, w pixels, draws the pixels whose centres lie within w / 2 of the segment between
// the two ends, each end (x, y) taken as the top-left corner of its pixel: a disc w pixels across
// swept from one end to the other. A centre exactly w / 2 away counts when it lies below the
// nearest point of the segment, or level with it and to its right. So a horizontal line at y
// covers rows y - (w - 1) / 2 to y + (w - 1) / 2 with an odd pen, y - w / 2 to y + w / 2 - 1
// with an even one, and the ends are rounded like the disc. These are Qt's pixels for a round-
// capped wide pen but where Qt's flattened round ends and its own tie-breaking decide otherwise
// (about one pixel in 700 at a width of 5). A pen is at most 65536 pixels wide, and the part of a
// wide line more than 2^28 pixels from (0, 0) is cut off first, its new ends rounded to whole
// pixels.

// Columns first..last of one row, both included; empty while first is past last.
struct LineSpan
{
    std::int64_t first = 0;
    std::int64_t last = -1;
};

class LineRaster
{
public:
    LineRaster(int x1, int y1, int x2, int y2, int penWidth);

    // The rows the line may reach, both included; Row is empty outside them.
    std::int64_t Top() const { return top_; }
    std::int64_t Bottom() const { return bottom_; }
    LineSpan Row(std::int64_t y) const;

private:
    void SetUpThin(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void SetUpWide(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                   int penWidth);
    LineSpan ThinRow(std::int64_t y) const;
    LineSpan WideRow(std::int64_t y) const;
    // Whether the pixel's centre lies within the wide pen's reach of the segment.
    bool Covers(std::int64_t x, std::int64_t y) const;

    bool wide_ = false;
    std::int64_t top_ = 0;
    std::int64_t bottom_ = -1;

    // A thin line: its first end, its steps along the longer axis and the start and slope on the
    // shorter one, in 1/65536 of a pixel.
    bool steep_ = false;
    std::int64_t firstMajor_ = 0;
    std::int64_t steps_ = 0;
    std::int64_t minorStart_ = 0;
    std::int64_t slope_ = 0;

    // A wide line, in half pixels, where pixel x's centre is 2x + 1: the segment's ends and
    // the pen's radius.
    std::int64_t ax_ = 0;
    std::int64_t ay_ = 0;
    std::int64_t bx_ = 0;
    std::int64_t by_ = 0;
    std::int64_t radius_ = 0;
};
