/*
 * Wraps the page's own combo boxes and check boxes, and writes the JSON the page reads lists from.
 * The chosen text and the checked state live in the page and are asked for at each read, while
 * items, caption and colour are kept here. Each control takes its number from the backend, opens
 * in its constructor and is removed in its destructor.
 */
#include "platform/web/WebControls.h"

#include "platform/web/PageCalls.h"
#include "platform/web/WebBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Escapes quotes, backslashes and control characters; the bytes of UTF-8 letters pass unchanged.
// The test is on an unsigned value, since such bytes can be negative as char and would be taken
// for control characters.
std::string JsonText(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + '"';
}

std::string JsonList(const std::vector<std::string>& items)
{
    std::string json = "[";
    for (const std::string& item : items) {
        if (json.size() > 1) {
            json += ',';
        }
        json += JsonText(item);
    }
    return json + "]";
}

WebComboBox::WebComboBox(WebBackend& backend, int windowId, const ControlPlace& place,
                         std::function<void()> onChange)
    : backend_(backend), id_(backend.NextId()), onChange_(std::move(onChange))
{
    const Rect& at = place.bounds;
    web_open_combo_box(id_, windowId, at.left, at.top, at.Width(), at.Height(), place.fontSize,
                       place.bold ? 1 : 0, place.textColor);
}

WebComboBox::~WebComboBox()
{
    // After this a change still queued for the box finds no entry, so Changed is not called on a
    // destroyed object.
    backend_.Forget(*this);
    web_remove_control(id_);
}

void WebComboBox::SetItems(const std::vector<std::string>& items)
{
    items_ = items;
    web_set_combo_items(id_, JsonList(items).c_str());
}

void WebComboBox::SetItemHeight(int pixels)
{
    web_set_combo_item_height(id_, pixels);
}

// Found by comparing texts: one that is not in the list gives -1, and of equal items the first is
// meant.
int WebComboBox::ItemIndex() const
{
    const std::string text = Text();
    const auto found = std::find(items_.begin(), items_.end(), text);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void WebComboBox::SetItemIndex(int index)
{
    // An index outside the list empties the text: with three items, both -1 and 3 do.
    SetText(index >= 0 && index < static_cast<int>(items_.size()) ? items_[index] : "");
}

std::string WebComboBox::Text() const
{
    char* text = web_combo_text(id_);
    std::string copy = text;
    std::free(text);
    return copy;
}

void WebComboBox::SetText(const std::string& text)
{
    web_set_combo_text(id_, text.c_str());
}

void WebComboBox::Changed() const
{
    if (onChange_) {
        onChange_();
    }
}

WebCheckBox::WebCheckBox(WebBackend& backend, int windowId, const ControlPlace& place)
    : id_(backend.NextId())
{
    const Rect& at = place.bounds;
    web_open_check_box(id_, windowId, at.left, at.top, at.Width(), at.Height(), place.fontSize,
                       place.bold ? 1 : 0, place.textColor);
}

WebCheckBox::~WebCheckBox()
{
    web_remove_control(id_);
}

bool WebCheckBox::Checked() const
{
    return web_check_box_checked(id_) != 0;
}

void WebCheckBox::SetChecked(bool checked)
{
    web_set_check_box(id_, checked ? 1 : 0, caption_.c_str(), color_);
}

void WebCheckBox::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Update();
}

void WebCheckBox::SetColor(std::uint32_t color)
{
    color_ = color;
    Update();
}

void WebCheckBox::Update() const
{
    // The call sets all three values at once, so the checked state is read back first; otherwise a
    // new caption or colour could undo the user's click.
    web_set_check_box(id_, Checked() ? 1 : 0, caption_.c_str(), color_);
}
