#pragma once

#include "platform/Colors.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
class BackendCheckBox;
class BackendComboBox;

// Where a control sits in its window's client area, in pixels.
struct TControlBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The look of a control's text; the size is in points on a 96 dots-per-inch screen.
struct TControlFont
{
    int Size = 8;
    bool Bold = false;
    TColor Color = clBlack;
};

// An editable drop-down list, a child of its window: the person picks an item or types.
// The window owns it for as long as the window lives; it shows and hides with the window.
class TComboBox
{
public:
    TComboBox(TForm& parent, const TControlBounds& bounds, const TControlFont& font);
    ~TComboBox();
    TComboBox(const TComboBox&) = delete;
    TComboBox& operator=(const TComboBox&) = delete;

    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;
    // The height of each row of the drop-down list.
    void SetItemHeight(int pixels);

    // The 0-based index of the item whose text the box shows; -1 when the text shown is no
    // item, as after typing something else.
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::string Text() const;
    void SetText(const std::string& text);

    // Runs after every change the person makes: a choice from the list (mouse, arrow keys,
    // wheel) or a keystroke in the text. Changes made by the program do not run it.
    std::function<void()> OnChange;

    // The backend's control, for the platform layer and its backends.
    BackendComboBox& Control();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A check box with a caption, a child of its window.
class TCheckBox
{
public:
    TCheckBox(TForm& parent, const TControlBounds& bounds, const TControlFont& font);
    ~TCheckBox();
    TCheckBox(const TCheckBox&) = delete;
    TCheckBox& operator=(const TCheckBox&) = delete;

    bool Checked() const;
    void SetChecked(bool checked);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The control's colour: its whole rectangle behind the box and the caption.
    void SetColor(TColor color);

    // The backend's control, for the platform layer and its backends.
    BackendCheckBox& Control();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
