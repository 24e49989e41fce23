/*
 * Puts combo boxes and check boxes on a form by passing calls on to controls the backend opens in
 * the form's window. Selection, text and checked state are read back from those controls. The item
 * list and the caption are also kept here, and their getters answer from these copies.
 */
#include "platform/Controls.h"

#include "platform/Backend.h"
#include "platform/Form.h"
#include "platform/WindowPresenting.h"

namespace {

ControlPlace PlaceOf(const TControlBounds& bounds, const TControlFont& font)
{
    ControlPlace place;
    // Turns position and size into edges: Left 10 with Width 50 gives a right edge of 60.
    place.bounds = {bounds.Left, bounds.Top, bounds.Left + bounds.Width,
                    bounds.Top + bounds.Height};
    place.fontSize = font.Size;
    place.bold = font.Bold;
    place.textColor = font.Color;
    return place;
}

} // namespace

struct TComboBox::Impl
{
    std::unique_ptr<BackendComboBox> box;
    std::vector<std::string> items;
};

TComboBox::TComboBox(TForm& parent, const TControlBounds& bounds, const TControlFont& font)
    : impl_(std::make_unique<Impl>())
{
    // The callback captures this but looks up OnChange at each call, so a handler can be set or
    // replaced after construction.
    impl_->box = TheBackend().OpenComboBox(parent.Window(), PlaceOf(bounds, font), [this] {
        if (OnChange) {
            OnChange();
        }
        // Runs after the handler, and even when none is set.
        PresentWindows();
    });
}

// Defaulted here because unique_ptr can delete Impl only where its definition is complete.
TComboBox::~TComboBox() = default;

void TComboBox::SetItems(const std::vector<std::string>& items)
{
    impl_->items = items;
    impl_->box->SetItems(items);
}

std::vector<std::string> TComboBox::Items() const
{
    return impl_->items;
}

void TComboBox::SetItemHeight(int pixels)
{
    impl_->box->SetItemHeight(pixels);
}

int TComboBox::ItemIndex() const
{
    return impl_->box->ItemIndex();
}

void TComboBox::SetItemIndex(int index)
{
    impl_->box->SetItemIndex(index);
}

std::string TComboBox::Text() const
{
    return impl_->box->Text();
}

void TComboBox::SetText(const std::string& text)
{
    impl_->box->SetText(text);
}

BackendComboBox& TComboBox::Control()
{
    return *impl_->box;
}

struct TCheckBox::Impl
{
    std::unique_ptr<BackendCheckBox> box;
    std::string caption;
};

TCheckBox::TCheckBox(TForm& parent, const TControlBounds& bounds, const TControlFont& font)
    : impl_(std::make_unique<Impl>())
{
    // No change callback is passed, so callers learn of a click by asking Checked().
    impl_->box = TheBackend().OpenCheckBox(parent.Window(), PlaceOf(bounds, font));
}

TCheckBox::~TCheckBox() = default;

bool TCheckBox::Checked() const
{
    return impl_->box->Checked();
}

void TCheckBox::SetChecked(bool checked)
{
    impl_->box->SetChecked(checked);
}

std::string TCheckBox::Caption() const
{
    return impl_->caption;
}

void TCheckBox::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    impl_->box->SetCaption(caption);
}

void TCheckBox::SetColor(TColor color)
{
    impl_->box->SetColor(color);
}

BackendCheckBox& TCheckBox::Control()
{
    return *impl_->box;
}
