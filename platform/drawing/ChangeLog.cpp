/*
 * Records pixel changes in a ring of steps, each holding the content number it started from and
 * the tiles touched since. Changes join the newest step until Look hands out the current number;
 * the next one then opens another step. TilesSince walks back from the newest step, joining tiles
 * until it meets the number asked for.
 */
#include "platform/drawing/ChangeLog.h"

#include <atomic>

std::uint64_t FreshNumber()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

ChangeLog::ChangeLog() : content_(FreshNumber()) {}

std::uint64_t ChangeLog::Look()
{
    looked_ = true;
    return content_;
}

// Once the ring is full this overwrites the oldest step, and the content that step started from
// can no longer be found.
void ChangeLog::Begin(QSize size)
{
    newest_ = (newest_ + 1) % kRemembered;
    Change& change = changes_[newest_];
    change.from = content_;
    if (change.tiles.Size() == size) {
        change.tiles.Clear();
    } else {
        change.tiles = ChangedTiles(size);
    }
    count_ = count_ < kRemembered ? count_ + 1 : kRemembered;
    content_ = FreshNumber();
    looked_ = false;
}

void ChangeLog::Changed(const ChangedTiles& tiles)
{
    if (tiles.Empty()) {
        return;
    }
    if (looked_ || count_ == 0 || changes_[newest_].tiles.Size() != tiles.Size()) {
        Begin(tiles.Size());
    }
    changes_[newest_].tiles |= tiles;
}

QRegion ChangeLog::ChangedSince(std::uint64_t since, const QRect& bounds) const
{
    if (since == content_) {
        return {};
    }
    const ChangedTiles* tiles = TilesSince(since, bounds.size());
    return tiles != nullptr ? tiles->Region() : QRegion(bounds);
}

// A non-null result points at since_, which the next call overwrites.
const ChangedTiles* ChangeLog::TilesSince(std::uint64_t since, QSize size) const
{
    if (since == content_) {
        if (since_.Size() == size) {
            since_.Clear();
        } else {
            since_ = ChangedTiles(size);
        }
        return &since_;
    }
    for (int back = 0; back < count_; ++back) {
        // Adding kRemembered keeps the index from going negative: newest_ 1 and back 3 give 6.
        const Change& change = changes_[(newest_ - back + kRemembered) % kRemembered];
        if (back == 0) {
            since_ = change.tiles;
        } else {
            // Tiles of another size mean the image was resized in between: all of it changed.
            if (change.tiles.Size() != since_.Size()) {
                return nullptr;
            }
            since_ |= change.tiles;
        }
        if (change.from == since) {
            return since_.Size() == size ? &since_ : nullptr;
        }
    }
    return nullptr;
}
