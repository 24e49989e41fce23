#pragma once

#include <algorithm>

// A rectangle of pixels; the right and bottom edges are excluded.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Contains(const Rect& other) const
    {
        return other.left >= left && other.right <= right && other.top >= top &&
               other.bottom <= bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part that both cover; empty when they do not meet.
inline Rect Intersection(const Rect& a, const Rect& b)
{
    const Rect cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
    return cut.Empty() ? Rect{} : cut;
}

// The smallest rectangle covering both; an empty one adds nothing.
inline Rect Bounding(const Rect& a, const Rect& b)
{
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
