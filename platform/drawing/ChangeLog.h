#pragma once

#include <QRect>

#include <algorithm>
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

    // Pixels within the area may have changed. Changes that nobody has looked at in between
    // share one number.
    void Changed(const QRect& area)
    {
        if (area.isEmpty()) {
            return;
        }
        if (looked_ || count_ == 0) {
            Begin(area);
            return;
        }
        // By hand rather than with QRect's union, which is not inline: single pixels come by the
        // hundred thousand.
        QRect& open = changes_[newest_].area;
        open.setCoords(std::min(open.left(), area.left()), std::min(open.top(), area.top()),
                       std::max(open.right(), area.right()),
                       std::max(open.bottom(), area.bottom()));
    }

    // Where the pixels may differ from the content numbered `since`: empty when they are that
    // content, the whole of `bounds` when it is older than the log remembers.
    QRect ChangedSince(std::uint64_t since, const QRect& bounds) const;

private:
    void Begin(const QRect& area);

    struct Change
    {
        // The content it changed; the change made the content after it in the log.
        std::uint64_t from = 0;
        QRect area;
    };
    // Each canvas is copied by one or two others, once a tick.
    static constexpr int kRemembered = 8;

    std::array<Change, kRemembered> changes_{};
    int count_ = 0;
    int newest_ = kRemembered - 1;
    std::uint64_t content_;
    bool looked_ = true;
};
