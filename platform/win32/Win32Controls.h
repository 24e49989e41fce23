#pragma once

#include "platform/Backend.h"
#include "platform/win32/Win32Window.h"

// The options' controls as Windows' own, children of the window whose view they sit over.
// Their window tells them of their notifications and asks them for their colours.

class Win32ComboBox final : public BackendComboBox, public Win32Control
{
public:
    Win32ComboBox(Win32Window& window, const ControlPlace& place, std::function<void()> onChange);
    ~Win32ComboBox() override;
    Win32ComboBox(const Win32ComboBox&) = delete;
    Win32ComboBox& operator=(const Win32ComboBox&) = delete;

    void SetItems(const std::vector<std::string>& items) override;
    void SetItemHeight(int pixels) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;

    bool Owns(HWND window) const override;
    void Command(WORD code) override;
    HBRUSH Color(HDC dc) override;

private:
    void ShowTextFromItsStart();

    Win32Window& window_;
    ControlPlace place_;
    std::function<void()> onChange_;
    HWND combo_ = nullptr;
    HWND edit_ = nullptr;
    HWND list_ = nullptr;
    HFONT font_ = nullptr;
    // The program's own changes are no person's: onChange is not run for them.
    bool changing_ = false;
};

class Win32CheckBox final : public BackendCheckBox, public Win32Control
{
public:
    Win32CheckBox(Win32Window& window, const ControlPlace& place);
    ~Win32CheckBox() override;
    Win32CheckBox(const Win32CheckBox&) = delete;
    Win32CheckBox& operator=(const Win32CheckBox&) = delete;

    bool Checked() const override;
    void SetChecked(bool checked) override;
    void SetCaption(const std::string& caption) override;
    void SetColor(std::uint32_t color) override;

    bool Owns(HWND window) const override { return window == box_; }
    void Command(WORD /*code*/) override {}
    HBRUSH Color(HDC dc) override;

private:
    Win32Window& window_;
    ControlPlace place_;
    HWND box_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH brush_ = nullptr;
    COLORREF color_ = 0;
};
