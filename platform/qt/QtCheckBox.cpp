/*
 * Backs a form's check box with a toolkit widget that itself holds the checked state, caption and
 * colour, so nothing is cached here.
 */
#include "platform/qt/QtCheckBox.h"

#include "platform/Colors.h"
#include "platform/qt/ControlDress.h"
#include "platform/qt/FormWidget.h"

#include <QPalette>

QtCheckBox::QtCheckBox(FormWidget& window, const ControlPlace& place) : box_(new QCheckBox(&window))
{
    Dress(window, *box_, place);
}

QtCheckBox::~QtCheckBox()
{
    // Null if the window has already deleted its children, and deleting null does nothing.
    delete box_.data();
}

bool QtCheckBox::Checked() const
{
    return box_->isChecked();
}

void QtCheckBox::SetChecked(bool checked)
{
    box_->setChecked(checked);
}

void QtCheckBox::SetCaption(const std::string& caption)
{
    box_->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void QtCheckBox::SetColor(std::uint32_t color)
{
    // Edits a copy of the current palette, so the other colour roles keep their values.
    QPalette palette = box_->palette();
    palette.setColor(QPalette::Window, QColor(RedOf(color), GreenOf(color), BlueOf(color)));
    box_->setPalette(palette);
    // A button fills with its button colour, which also shades the box of the check mark.
    box_->setBackgroundRole(QPalette::Window);
    box_->setAutoFillBackground(true);
}
