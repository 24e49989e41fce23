#include "platform/Controls.h"

#include "platform/Form.h"
#include "platform/drawing/TextCache.h"
#include "platform/qt/FormWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

// The face the canvas writes with, so the controls read like the rest of the program, in its
// narrow cut: the controls are laid out for a narrow face.
const char* const kControlFace = "DejaVu Sans";

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor QtColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// Places a new child control in its window and gives it the font, the text colour going to
// the palette roles the styles paint text with.
void Dress(TForm& parent, QWidget& control, const TControlBounds& bounds, const TControlFont& font)
{
    parent.Widget().HoldControl(control);
    control.setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    QFont face(QString::fromLatin1(kControlFace));
    face.setPixelSize(FontPixelSize(font.Size));
    face.setBold(font.Bold);
    face.setStretch(QFont::Condensed);
    control.setFont(face);
    QPalette palette = control.palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QtColor(font.Color));
    }
    control.setPalette(palette);
    // A child shows and hides with its window from now on.
    control.show();
}

// Every row of the drop-down list the same height.
class FixedRowHeight : public QStyledItemDelegate
{
public:
    FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

} // namespace

struct TComboBox::Impl
{
    // The window deletes its children when it goes first; the pointer then reads null.
    QPointer<QComboBox> box;
};

TComboBox::TComboBox(TForm& parent, const TControlBounds& bounds, const TControlFont& font)
    : impl_(std::make_unique<Impl>())
{
    impl_->box = new QComboBox(&parent.Widget());
    QComboBox& box = *impl_->box;
    box.setEditable(true);
    // Typed text is a choice of its own, never added to the list.
    box.setInsertPolicy(QComboBox::NoInsert);
    Dress(parent, box, bounds, font);
    QObject::connect(&box, &QComboBox::activated, [this] {
        if (OnChange) {
            OnChange();
        }
    });
    QObject::connect(box.lineEdit(), &QLineEdit::textEdited, [this] {
        if (OnChange) {
            OnChange();
        }
    });
}

TComboBox::~TComboBox()
{
    delete impl_->box.data();
}

void TComboBox::SetItems(const std::vector<std::string>& items)
{
    QStringList list;
    for (const auto& item : items) {
        list.append(FromUtf8(item));
    }
    // Replacing the list keeps the text the person sees.
    const QString text = impl_->box->currentText();
    impl_->box->clear();
    impl_->box->addItems(list);
    SetText(text.toStdString());
}

std::vector<std::string> TComboBox::Items() const
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(impl_->box->count()));
    for (int i = 0; i < impl_->box->count(); ++i) {
        items.push_back(impl_->box->itemText(i).toStdString());
    }
    return items;
}

void TComboBox::SetItemHeight(int pixels)
{
    impl_->box->setItemDelegate(new FixedRowHeight(pixels, impl_->box));
}

int TComboBox::ItemIndex() const
{
    const QComboBox& box = *impl_->box;
    const QString text = box.currentText();
    const int current = box.currentIndex();
    if (current >= 0 && box.itemText(current) == text) {
        return current;
    }
    return box.findText(text, Qt::MatchExactly);
}

void TComboBox::SetItemIndex(int index)
{
    impl_->box->setCurrentIndex(index);
}

std::string TComboBox::Text() const
{
    return impl_->box->currentText().toStdString();
}

void TComboBox::SetText(const std::string& text)
{
    // Text that names an item selects it, so the arrow keys go on from there.
    const QString shown = FromUtf8(text);
    const int item = impl_->box->findText(shown, Qt::MatchExactly);
    if (item >= 0) {
        impl_->box->setCurrentIndex(item);
    }
    impl_->box->setEditText(shown);
}

QComboBox& TComboBox::Widget()
{
    return *impl_->box;
}

struct TCheckBox::Impl
{
    QPointer<QCheckBox> box;
};

TCheckBox::TCheckBox(TForm& parent, const TControlBounds& bounds, const TControlFont& font)
    : impl_(std::make_unique<Impl>())
{
    impl_->box = new QCheckBox(&parent.Widget());
    Dress(parent, *impl_->box, bounds, font);
}

TCheckBox::~TCheckBox()
{
    delete impl_->box.data();
}

bool TCheckBox::Checked() const
{
    return impl_->box->isChecked();
}

void TCheckBox::SetChecked(bool checked)
{
    impl_->box->setChecked(checked);
}

std::string TCheckBox::Caption() const
{
    return impl_->box->text().toStdString();
}

void TCheckBox::SetCaption(const std::string& caption)
{
    impl_->box->setText(FromUtf8(caption));
}

void TCheckBox::SetColor(TColor color)
{
    QCheckBox& box = *impl_->box;
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, QtColor(color));
    box.setPalette(palette);
    // A button fills with its button colour, which also shades the box of the check mark.
    box.setBackgroundRole(QPalette::Window);
    box.setAutoFillBackground(true);
}

QCheckBox& TCheckBox::Widget()
{
    return *impl_->box;
}
