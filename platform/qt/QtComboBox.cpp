#include "platform/qt/QtComboBox.h"

#include "platform/qt/ControlDress.h"
#include "platform/qt/FormWidget.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

QtComboBox::QtComboBox(FormWidget& window, const ControlPlace& place,
                       std::function<void()> onChange)
    : box_(new QComboBox(&window))
{
    QComboBox& box = *box_;
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    Dress(window, box, place);
    // A choice from the list (mouse, arrow keys, wheel) or a keystroke in the text; the
    // program's own changes make neither signal.
    QObject::connect(&box, &QComboBox::activated, [onChange] { onChange(); });
    QObject::connect(box.lineEdit(), &QLineEdit::textEdited,
                     [onChange = std::move(onChange)] { onChange(); });
}

QtComboBox::~QtComboBox()
{
    delete box_.data();
}

void QtComboBox::SetItems(const std::vector<std::string>& items)
{
    QStringList list;
    for (const auto& item : items) {
        list.append(FromUtf8(item));
    }
    // Replacing the list keeps the text the person sees.
    const QString text = box_->currentText();
    box_->clear();
    box_->addItems(list);
    SetText(text.toStdString());
}

void QtComboBox::SetItemHeight(int pixels)
{
    box_->setItemDelegate(new FixedRowHeight(pixels, box_));
}

int QtComboBox::ItemIndex() const
{
    const QString text = box_->currentText();
    const int current = box_->currentIndex();
    if (current >= 0 && box_->itemText(current) == text) {
        return current;
    }
    return box_->findText(text, Qt::MatchExactly);
}

void QtComboBox::SetItemIndex(int index)
{
    box_->setCurrentIndex(index);
}

std::string QtComboBox::Text() const
{
    return box_->currentText().toStdString();
}

void QtComboBox::SetText(const std::string& text)
{
    // Text that names an item selects it, so the arrow keys go on from there.
    const QString shown = FromUtf8(text);
    const int item = box_->findText(shown, Qt::MatchExactly);
    if (item >= 0) {
        box_->setCurrentIndex(item);
    }
    box_->setEditText(shown);
}
