#pragma once

#include "platform/drawing/TextCache.h"

#include <QRgb>

#include <cstdint>
#include <memory>
#include <vector>

// Texts written with a clear brush only set pixels to the ink's colour, so a text written again
// at the same place in the same ink, with nothing but such texts written since, changes nothing:
// the score popups write each of theirs thirty times a frame. These are the texts inked since
// the canvas's count of writes last stood at something else.
class InkedTexts
{
public:
    // Whether this text already stands at (x, y) in this ink, the canvas having made `writes`
    // writes so far.
    bool AlreadyInked(const TextMask& mask, int x, int y, QRgb ink, std::uint64_t writes) const;
    // The text was inked at (x, y); the canvas's count of writes went from `before` to `after`.
    void Inked(std::shared_ptr<const TextMask> mask, int x, int y, QRgb ink, std::uint64_t before,
               std::uint64_t after);

private:
    bool Continues(QRgb ink, std::uint64_t writes) const
    {
        return inkedAtWrite_ == writes && ink_ == ink;
    }

    struct Text
    {
        std::shared_ptr<const TextMask> mask;
        int x = 0;
        int y = 0;
    };
    std::vector<Text> texts_;
    QRgb ink_ = 0;
    std::uint64_t inkedAtWrite_ = 0;
};
