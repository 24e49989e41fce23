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

void ChangeLog::Begin(const QRect& area)
{
    newest_ = (newest_ + 1) % kRemembered;
    const std::uint64_t next = FreshNumber();
    changes_[newest_] = {content_, area};
    count_ = count_ < kRemembered ? count_ + 1 : kRemembered;
    content_ = next;
    looked_ = false;
}

QRect ChangeLog::ChangedSince(std::uint64_t since, const QRect& bounds) const
{
    if (since == content_) {
        return {};
    }
    QRect area;
    for (int back = 0; back < count_; ++back) {
        const Change& change = changes_[(newest_ - back + kRemembered) % kRemembered];
        area |= change.area;
        if (change.from == since) {
            return area & bounds;
        }
    }
    return bounds;
}
