#pragma once

#include "platform/Backend.h"

// The null backend's windows and controls: a window keeps whether it shows and nothing of what
// it is shown, and tells its form when it shows, hides or is closed; the controls keep what
// the program sets, as no person changes it.

class NullWindow final : public BackendWindow
{
public:
    // `shown` counts the windows of the backend that show.
    NullWindow(WindowEvents& events, int& shown) : events_(events), shown_(shown) {}
    ~NullWindow() override;
    NullWindow(const NullWindow&) = delete;
    NullWindow& operator=(const NullWindow&) = delete;

    void Show() override;
    void Hide() override;
    bool Visible() const override { return visible_; }
    void Close() override;
    void SetCaption(const std::string& /*caption*/) override {}
    void SetCursorShown(bool /*shown*/) override {}
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    bool FullScreen() const override { return fullScreen_; }
    void Present(const PixelBuffer& /*view*/, std::span<const Rect> /*changed*/) override {}

private:
    WindowEvents& events_;
    int& shown_;
    bool visible_ = false;
    bool fullScreen_ = false;
};

class NullComboBox final : public BackendComboBox
{
public:
    void SetItems(const std::vector<std::string>& items) override { items_ = items; }
    void SetItemHeight(int /*pixels*/) override {}
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::vector<std::string> items_;
    std::string text_;
};

class NullCheckBox final : public BackendCheckBox
{
public:
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override { checked_ = checked; }
    void SetCaption(const std::string& /*caption*/) override {}
    void SetColor(std::uint32_t /*color*/) override {}

private:
    bool checked_ = false;
};
