#pragma once

#include "platform/drawing/TileClip.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <limits>

// The part of a width x height image that the box from (left, top) to (right, bottom), both
// excluded, covers.
QRect Cut(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
          std::int64_t width, std::int64_t height);

// An image's pixels for the length of one drawing call, with every write clipped and the area
// written kept.
class PixelSurface
{
public:
    PixelSurface(uchar* bits, qsizetype stride, int width, int height)
        : bits_(bits), stride_(stride), width_(width), height_(height)
    {
    }

    // Writes only within these tiles from now on (a frame drawn again where it changed); the
    // clip must outlive the surface's writes.
    void ClipTo(const TileClip* clip) { clip_ = clip; }
    const TileClip* Clip() const { return clip_; }
    // Whether a pixel on the surface may be written.
    bool Writes(std::int64_t x, std::int64_t y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_ &&
               (clip_ == nullptr || clip_->Holds(static_cast<int>(x), static_cast<int>(y)));
    }

    // Writes the pixel where it may be written; false where it may not.
    bool WritePixel(std::int64_t x, std::int64_t y, QRgb pixel)
    {
        if (!Writes(x, y)) {
            return false;
        }
        Row(y)[x] = pixel;
        return true;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasRow(std::int64_t y) const { return y >= 0 && y < height_; }
    QRgb* Row(std::int64_t y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

    // Columns first..last (inclusive) of row y. Inline, as Wrote: text comes in spans by the
    // hundred thousand a frame.
    void FillSpan(std::int64_t y, std::int64_t first, std::int64_t last, QRgb pixel)
    {
        if (!HasRow(y)) {
            return;
        }
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width_ - 1);
        if (first > last) {
            return;
        }
        if (clip_ != nullptr) {
            clip_->ForEachRun(static_cast<int>(y), static_cast<int>(first), static_cast<int>(last),
                              [&](int from, int to) {
                                  std::fill(Row(y) + from, Row(y) + to + 1, pixel);
                                  Wrote(from, y, to, y);
                              });
            return;
        }
        std::fill(Row(y) + first, Row(y) + last + 1, pixel);
        Wrote(first, y, last, y);
    }
    // The box from (left, top) to (right, bottom), both excluded.
    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 QRgb pixel);

    // Pixels from (left, top) to (right, bottom), all included and on the surface, were
    // written through Row.
    void Wrote(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
    {
        writtenLeft_ = std::min(writtenLeft_, left);
        writtenTop_ = std::min(writtenTop_, top);
        writtenRight_ = std::max(writtenRight_, right);
        writtenBottom_ = std::max(writtenBottom_, bottom);
    }

    QRect Written() const;

private:
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    const TileClip* clip_ = nullptr;
    // Counted with plain numbers: a frame writes spans by the hundred thousand.
    std::int64_t writtenLeft_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t writtenTop_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t writtenRight_ = -1;
    std::int64_t writtenBottom_ = -1;
};
