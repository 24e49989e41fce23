/*
 * Wraps Windows' own combo box and check box as child windows of a Win32Window. Each constructor
 * makes its font, then its child window, and registers with the parent last, so the parent finds a
 * control only once its handles are known. The parent then looks a control up by Owns and passes
 * it notifications through Command and colour questions through Color. The combo box sets
 * changing_ around its own changes, which keeps onChange_ for what a person does.
 */
#include "platform/win32/Win32Controls.h"

#include "platform/win32/face/WideText.h"

#include <algorithm>
#include <utility>

namespace {

// The drop-down list shows this many items before it scrolls.
constexpr int ListItems = 8;

// The system's message font at the control's size in points on a 96 dots-per-inch screen.
HFONT FontOf(const ControlPlace& place)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // A negative height asks for the height of the characters, not of the whole line cell: 9
    // points become -12 and 12 points -16.
    font.lfHeight = -MulDiv(place.fontSize, 96, 72);
    // Zero lets Windows choose the width that suits the new height.
    font.lfWidth = 0;
    font.lfWeight = place.bold ? FW_BOLD : FW_NORMAL;
    return CreateFontIndirectW(&font);
}

// The height comes apart from the bounds because a combo box counts its drop-down list in it. The
// child only borrows the font, so the caller must keep the font until the child is destroyed.
HWND MakeChild(HWND parent, const wchar_t* kind, DWORD style, const Rect& bounds, int height,
               HFONT font)
{
    HWND child = CreateWindowExW(0, kind, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                                 bounds.left, bounds.top, bounds.Width(), height, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return child;
}

} // namespace

Win32ComboBox::Win32ComboBox(Win32Window& window, const ControlPlace& place,
                             std::function<void()> onChange)
    : window_(window), place_(place), onChange_(std::move(onChange)), font_(FontOf(place))
{
    // The window's height covers the field and the list together: a place 24 high asks for 24 * 9
    // = 216. SetItemHeight below then fits the field alone to the place.
    combo_ = MakeChild(window.Handle(), L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                       place.bounds, place.bounds.Height() * (ListItems + 1), font_);
    // The field and the list are windows of their own, and colour messages name them, not the
    // combo box. If the call fails both stay null, which Owns allows for.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(combo_, &parts) != FALSE) {
        edit_ = parts.hwndItem;
        list_ = parts.hwndList;
    }
    SetItemHeight(place.bounds.Height());
    window_.Add(*this);
}

Win32ComboBox::~Win32ComboBox()
{
    // Unregistered first, so that no message sent during the destruction is passed on to this
    // object. The font goes last, after the window that uses it.
    window_.Remove(*this);
    DestroyWindow(combo_);
    DeleteObject(font_);
}

void Win32ComboBox::SetItems(const std::vector<std::string>& items)
{
    // Emptying the list empties the field too, so the text is kept and put back afterwards, even
    // when no new item matches it.
    const std::string text = Text();
    changing_ = true;
    SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    }
    changing_ = false;
    SetText(text);
}

void Win32ComboBox::SetItemHeight(int pixels)
{
    // The field's height is its text's plus its frame: the frame kept, the whole fills the
    // place given.
    RECT shown{};
    GetWindowRect(combo_, &shown);
    // Index -1 stands for the field, index 0 for the list's items. With a place 30 high, a box
    // shown 26 high and a field of 20, the frame is 6 and the field becomes 24.
    const auto field = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, -1, 0));
    const int frame = (shown.bottom - shown.top) - field;
    SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 std::max(1, place_.bounds.Height() - frame));
    SendMessageW(combo_, CB_SETITEMHEIGHT, 0, std::max(1, pixels));
}

// Compares the field's text with the items instead of asking for the list's selection, so a text
// typed or given to SetText counts as well. The match is exact; of equal items the first wins, and
// -1 means none.
int Win32ComboBox::ItemIndex() const
{
    const std::string text = Text();
    const auto count = static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        const auto length =
            static_cast<std::size_t>(SendMessageW(combo_, CB_GETLBTEXTLEN, index, 0));
        // The length leaves out the closing null that CB_GETLBTEXT writes, so there is room for
        // one more, cut off again afterwards.
        std::wstring item(length + 1, L'\0');
        SendMessageW(combo_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
        item.resize(length);
        if (Narrow(item) == text) {
            return index;
        }
    }
    return -1;
}

// An index of -1 clears the selection and the field.
void Win32ComboBox::SetItemIndex(int index)
{
    changing_ = true;
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    changing_ = false;
}

std::string Win32ComboBox::Text() const
{
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(combo_));
    std::wstring text(length + 1, L'\0');
    // The length asked for beforehand may be larger than the text, so the count really copied
    // decides.
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(combo_, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void Win32ComboBox::SetText(const std::string& text)
{
    changing_ = true;
    SetWindowTextW(combo_, Wide(text).c_str());
    ShowTextFromItsStart();
    changing_ = false;
}

void Win32ComboBox::ShowTextFromItsStart()
{
    // A text wider than the field shows its beginning, the caret before it, not its end.
    SendMessageW(combo_, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
}

bool Win32ComboBox::Owns(HWND window) const
{
    // A null handle must not match an edit_ or list_ that was left null.
    return window == combo_ || (window != nullptr && (window == edit_ || window == list_));
}

void Win32ComboBox::Command(WORD code)
{
    if (changing_ || !onChange_) {
        return;
    }
    if (code == CBN_SELCHANGE) {
        // The list's choice is in the field only once the notification has returned.
        const auto index = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
        if (index != CB_ERR) {
            const auto length =
                static_cast<std::size_t>(SendMessageW(combo_, CB_GETLBTEXTLEN, index, 0));
            std::wstring item(length + 1, L'\0');
            SendMessageW(combo_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
            item.resize(length);
            // The choice is written into the field by hand before onChange_ runs, so that Text and
            // ItemIndex already give the new item there.
            changing_ = true;
            SetWindowTextW(combo_, item.c_str());
            ShowTextFromItsStart();
            changing_ = false;
        }
        onChange_();
    } else if (code == CBN_EDITCHANGE) {
        onChange_();
    }
}

// The background behind the letters matches the brush, or their cells would stand out. The brush
// belongs to the system and must not be deleted.
HBRUSH Win32ComboBox::Color(HDC dc)
{
    SetTextColor(dc, place_.textColor);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

// The button style toggles the mark by itself, which is why Command has nothing to do. brush_
// stays null until SetColor is called.
Win32CheckBox::Win32CheckBox(Win32Window& window, const ControlPlace& place)
    : window_(window), place_(place), font_(FontOf(place))
{
    box_ = MakeChild(window.Handle(), L"BUTTON", BS_AUTOCHECKBOX, place.bounds,
                     place.bounds.Height(), font_);
    window_.Add(*this);
}

Win32CheckBox::~Win32CheckBox()
{
    window_.Remove(*this);
    DestroyWindow(box_);
    DeleteObject(font_);
    if (brush_ != nullptr) {
        DeleteObject(brush_);
    }
}

bool Win32CheckBox::Checked() const
{
    return SendMessageW(box_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32CheckBox::SetChecked(bool checked)
{
    SendMessageW(box_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32CheckBox::SetCaption(const std::string& caption)
{
    SetWindowTextW(box_, Wide(caption).c_str());
}

void Win32CheckBox::SetColor(std::uint32_t color)
{
    if (brush_ != nullptr) {
        DeleteObject(brush_);
    }
    // The colour is kept beside the brush because Color needs both: the brush for the area, the
    // colour for behind the letters. The repaint asked for below makes Windows ask for them again.
    color_ = color;
    brush_ = CreateSolidBrush(color);
    InvalidateRect(box_, nullptr, TRUE);
}

HBRUSH Win32CheckBox::Color(HDC dc)
{
    SetTextColor(dc, place_.textColor);
    // Without a colour of its own the window falls back to the default handling.
    if (brush_ == nullptr) {
        return nullptr;
    }
    SetBkColor(dc, color_);
    return brush_;
}
