#pragma once

#include "platform/Backend.h"

class WebBackend;

// The options' drop-down list: an edit with the page's own list of choices under it.
class WebComboBox final : public BackendComboBox
{
public:
    WebComboBox(WebBackend& backend, int windowId, const ControlPlace& place,
                std::function<void()> onChange);
    ~WebComboBox() override;
    WebComboBox(const WebComboBox&) = delete;
    WebComboBox& operator=(const WebComboBox&) = delete;

    void SetItems(const std::vector<std::string>& items) override;
    void SetItemHeight(int pixels) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;

    int Id() const { return id_; }
    void Changed() const;

private:
    WebBackend& backend_;
    int id_;
    std::vector<std::string> items_;
    std::function<void()> onChange_;
};

// A check box with its caption, the page's own.
class WebCheckBox final : public BackendCheckBox
{
public:
    WebCheckBox(WebBackend& backend, int windowId, const ControlPlace& place);
    ~WebCheckBox() override;
    WebCheckBox(const WebCheckBox&) = delete;
    WebCheckBox& operator=(const WebCheckBox&) = delete;

    bool Checked() const override;
    void SetChecked(bool checked) override;
    void SetCaption(const std::string& caption) override;
    void SetColor(std::uint32_t color) override;

private:
    void Update() const;

    int id_;
    std::string caption_;
    std::uint32_t color_ = 0xffffff;
};

// A string in JSON, and a JSON list of strings.
std::string JsonText(const std::string& text);
std::string JsonList(const std::vector<std::string>& items);
