/*
 * Keeps the backend's count of showing windows in step with each window, changing it only when
 * visibility really changes.
 */
#include "platform/null/NullWindows.h"

#include <algorithm>

NullWindow::~NullWindow()
{
    if (visible_) {
        --shown_;
    }
}

void NullWindow::Show()
{
    if (!visible_) {
        visible_ = true;
        ++shown_;
        events_.Shown(true);
    }
}

void NullWindow::Hide()
{
    if (visible_) {
        visible_ = false;
        --shown_;
        events_.Shown(false);
    }
}

void NullWindow::Close()
{
    if (events_.Closing()) {
        Hide();
    }
}

int NullComboBox::ItemIndex() const
{
    // Only the text is kept, so of equal items the first is reported.
    const auto found = std::find(items_.begin(), items_.end(), text_);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void NullComboBox::SetItemIndex(int index)
{
    // An index outside the list clears the text.
    const bool item = index >= 0 && index < static_cast<int>(items_.size());
    text_ = item ? items_[static_cast<std::size_t>(index)] : std::string();
}
