#pragma once

#include "platform/Backend.h"

#include <QCheckBox>
#include <QPointer>

class FormWidget;

// A QCheckBox over a form's window.
class QtCheckBox final : public BackendCheckBox
{
public:
    QtCheckBox(FormWidget& window, const ControlPlace& place);
    ~QtCheckBox() override;
    QtCheckBox(const QtCheckBox&) = delete;
    QtCheckBox& operator=(const QtCheckBox&) = delete;

    bool Checked() const override;
    void SetChecked(bool checked) override;
    void SetCaption(const std::string& caption) override;
    void SetColor(std::uint32_t color) override;

    QCheckBox& Widget() { return *box_; }

private:
    // The window deletes its children when it goes first; the pointer then reads null.
    QPointer<QCheckBox> box_;
};
