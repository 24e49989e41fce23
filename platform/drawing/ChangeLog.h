#pragma once

#include "platform/drawing/ChangedTiles.h"

#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>

// A number that nothing else in this run of the program has been given.
std::uint64_t FreshNumber();

// The recent changes of one canvas's pixels, so that whoever copies them can copy only what
// changed since its last copy. Every content gets a number that no content of any canvas has had
// before, so two equal numbers always mean the same pixels.
class ChangeLog
{
public:
    ChangeLog();

    // The number of the pixels as they are now, for someone who takes a copy of them: the next
    // change gets a number of its own.
    std::uint64_t Look();

    // Pixels within the area, inside an image of this size, may have changed. Changes that
    // nobody has looked at in between share one number.
    void Changed(const QRect& area, QSize size)
    {
        if (area.isEmpty()) {
            return;
        }
        if (looked_ || count_ == 0 || changes_[newest_].tiles.Size() != size) {
            Begin(size);
        }
        changes_[newest_].tiles.Mark(area);
    }
    // The same for changes already gathered as tiles.
    void Changed(const ChangedTiles& tiles);

    // Where the pixels may differ from the content numbered `since`: empty when they are that
    // content, the whole of `bounds` when it is older than the log remembers.
    QRegion ChangedSince(std::uint64_t since, const QRect& bounds) const;
    // The same as tiles with their rows, for an image of this size; null when all of it may
    // have changed. Valid until the log next changes.
    const ChangedTiles* TilesSince(std::uint64_t since, QSize size) const;

private:
    void Begin(QSize size);

    struct Change
    {
        // The content it changed; the change made the content after it in the log.
        std::uint64_t from = 0;
        ChangedTiles tiles;
    };
    // Each canvas is copied by one or two others, once a tick.
    static constexpr int kRemembered = 8;

    std::array<Change, kRemembered> changes_{};
    int count_ = 0;
    int newest_ = kRemembered - 1;
    std::uint64_t content_;
    bool looked_ = true;
    // Gathers the changes since a content, kept from call to call.
    mutable ChangedTiles since_;
};
