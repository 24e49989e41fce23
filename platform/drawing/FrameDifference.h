#pragma once

#include "platform/drawing/ChangedTiles.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where two frames of the same size and 32-bit layout differ, looked for only inside the
// candidate region: every differing pixel lies in the result, which holds the smallest box of
// differing pixels in each 16 x 16 tile, merged into a few rectangles. A picture drawn again
// where it stood, or a frame cleared and drawn again the same, gives nothing. Where the frames
// can differ only in the rows marked in `rows` (tiles it leaves unmarked are looked at whole),
// the other rows are not looked at.
QRegion FrameDifference(const QImage& before, const QImage& after, const QRegion& candidates,
                        const ChangedTiles* rows = nullptr);

// The smallest box of the differing pixels of one tile, from its rows compared one by one.
// Inline: a frame drawn again in tiles compares some thousands of rows.
class TileDifference
{
public:
    // Compares `count` pixels of row y from column `left` on, of the frame before and after,
    // each pointing at its pixel of that column.
    void Compare(const QRgb* before, const QRgb* after, int y, int left, int count)
    {
        int first = 0;
        int last = count - 1;
#if defined(__SSE2__)
        if (count == ChangedTiles::kTileSize) {
            // A whole row of a tile, the common case, in four comparisons of four pixels each:
            // the differing pixels as the clear bits of one mask. Every row the plain way below
            // cost bench_SecondOfPlay 15 to 20 % more time.
            int same = 0;
            for (int quarter = 0; quarter < 4; ++quarter) {
                const __m128i a =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(before) + quarter);
                const __m128i b =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(after) + quarter);
                same |= _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, b))) << (4 * quarter);
            }
            const auto differing = static_cast<std::uint32_t>(~same & 0xFFFF);
            if (differing == 0) {
                return;
            }
            first = std::countr_zero(differing);
            last = 31 - std::countl_zero(differing);
            Grow(y, left + first, left + last);
            return;
        }
#endif
        if (!RowsDiffer(before, after, count)) {
            return;
        }
        while (before[first] == after[first]) {
            ++first;
        }
        while (before[last] == after[last]) {
            --last;
        }
        Grow(y, left + first, left + last);
    }
    // Adds the box, if any pixel differed, to the boxes, and starts afresh for another tile.
    void AddTo(std::vector<QRect>& boxes);

private:
    // Whether `count` pixels of two rows differ: every pixel looked at, without a branch, so
    // that the loop compares several at a time; a tile's row is a few of them.
    static bool RowsDiffer(const QRgb* a, const QRgb* b, int count)
    {
        QRgb differ = 0;
        for (int x = 0; x < count; ++x) {
            differ |= a[x] ^ b[x];
        }
        return differ != 0;
    }
    // Row y differed from column first to column last.
    void Grow(int y, int first, int last)
    {
        left_ = std::min(left_, first);
        right_ = std::max(right_, last);
        top_ = top_ < 0 ? y : top_;
        bottom_ = y;
    }

    int left_ = std::numeric_limits<int>::max();
    int right_ = -1;
    int top_ = -1;
    int bottom_ = -1;
};
