#pragma once

#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/TileClip.h"

#include <QRect>
#include <QRegion>
#include <QSize>
#include <QtGui/qrgb.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A bijective mix in which every bit of the input reaches every bit of the output.
constexpr std::uint64_t MixBits(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// Folding mixes after each part, so the order of the parts counts.
constexpr std::uint64_t FoldBits(std::uint64_t number, std::uint64_t part)
{
    return MixBits(number + 0x9e3779b97f4a7c15ULL + part);
}

// One number for a drawing call and everything that decides its pixels: the same call with the
// same settings gets the same number, any other call another one (two share a number once in
// 2^64). Inline, as the parts are few and known where it is called: the game numbers a thousand
// pixels a frame.
inline std::uint64_t CallNumber(std::initializer_list<std::uint64_t> parts)
{
    std::uint64_t number = 0;
    for (const std::uint64_t part : parts) {
        number = FoldBits(number, part);
    }
    return number;
}

// How each tile of an image came to be since it was last filled whole in one colour: a number
// folded, in order, from the colour and from every drawing call that wrote within the tile. A
// drawing call's pixels follow from its number and from the pixels under it, so two frames whose
// numbers for a tile agree hold the same pixels there, and whoever compares the frames need not
// read them: a star drawn where it stood last frame costs no look at either frame.
class TileRecipes
{
public:
    // The image was filled whole: every tile starts afresh from the colour.
    void Filled(QSize size, QRgb colour);
    // The call numbered `call` wrote within the area, which lies within the image of that size.
    void Drew(const QRect& area, std::uint64_t call, QSize size);
    void Drew(const QRegion& area, std::uint64_t call, QSize size);
    // The call numbered `call` wrote the one pixel (x, y), within the image last filled. Inline:
    // pixels come by the thousand a frame.
    void DrewPixel(int x, int y, std::uint64_t call)
    {
        if (!known_) {
            return;
        }
        if (x < 0 || y < 0 || x >= size_.width() || y >= size_.height()) {
            known_ = false;
            return;
        }
        std::uint64_t& tile = tiles_[static_cast<std::size_t>(y >> ChangedTiles::kTileShift) *
                                         static_cast<std::size_t>(columns_) +
                                     static_cast<std::size_t>(x >> ChangedTiles::kTileShift)];
        tile = FoldBits(tile, call);
    }
    // Something else wrote: nothing is known until the next fill.
    void Lost() { known_ = false; }
    // The recipes as they stand are those of the pixels numbered `content`.
    void Keep(std::uint64_t content);
    // Unmarks the tiles that the contents `before` and `after` both came to by the same recipe.
    void LeaveOutUnchanged(std::uint64_t before, std::uint64_t after, ChangedTiles& tiles) const;
    // Adds to the clip, of the image's size, the tiles whose recipes as they stand differ from
    // those of the content `before`; false, with nothing added, when those are not known.
    bool AddDiffering(std::uint64_t before, TileClip& clip) const;

private:
    struct Kept
    {
        std::uint64_t content = 0;
        QSize size;
        std::vector<std::uint64_t> tiles;
    };
    const Kept* KeptFor(std::uint64_t content) const;

    QSize size_;
    int columns_ = 0;
    bool known_ = false;
    std::vector<std::uint64_t> tiles_;
    // A window compares the frame it shows with the new one: two contents, and a spare.
    std::array<Kept, 3> kept_{};
    std::size_t newest_ = 0;
};
