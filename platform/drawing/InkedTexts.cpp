/*
 * Remembers which text masks were inked where, in one ink, for as long as the canvas's write count
 * shows no other write between them.
 */
#include "platform/drawing/InkedTexts.h"

#include <algorithm>

namespace {

// Thirty popups are the most a frame writes.
constexpr std::size_t kMostInkedTexts = 64;

} // namespace

bool InkedTexts::AlreadyInked(const TextMask& mask, int x, int y, QRgb ink,
                              std::uint64_t writes) const
{
    return Continues(ink, writes) &&
           std::any_of(texts_.begin(), texts_.end(), [&](const Text& text) {
               // Masks are compared by address; the list shares their ownership, so a listed
               // address cannot pass to another mask.
               return text.mask.get() == &mask && text.x == x && text.y == y;
           });
}

void InkedTexts::Inked(std::shared_ptr<const TextMask> mask, int x, int y, QRgb ink,
                       std::uint64_t before, std::uint64_t after)
{
    if (!Continues(ink, before) || texts_.size() >= kMostInkedTexts) {
        texts_.clear();
    }
    texts_.push_back({std::move(mask), x, y});
    ink_ = ink;
    inkedAtWrite_ = after;
}
