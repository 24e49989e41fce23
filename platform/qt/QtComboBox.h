#pragma once

#include "platform/Backend.h"

#include <QComboBox>
#include <QPointer>

#include <functional>

class FormWidget;

// An editable QComboBox over a form's window: typed text is a choice of its own, never added to
// the list.
class QtComboBox final : public BackendComboBox
{
public:
    QtComboBox(FormWidget& window, const ControlPlace& place, std::function<void()> onChange);
    ~QtComboBox() override;
    QtComboBox(const QtComboBox&) = delete;
    QtComboBox& operator=(const QtComboBox&) = delete;

    void SetItems(const std::vector<std::string>& items) override;
    void SetItemHeight(int pixels) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;

    QComboBox& Widget() { return *box_; }

private:
    // The window deletes its children when it goes first; the pointer then reads null.
    QPointer<QComboBox> box_;
};
