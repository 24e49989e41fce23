/*
 * Casts a form's or control's backend object to its Qt class; an object of another class throws
 * std::bad_cast.
 */
#include "platform/qt/QtReach.h"

#include "platform/qt/QtCheckBox.h"
#include "platform/qt/QtComboBox.h"

FormWidget& QtWidgetOf(TForm& form)
{
    return dynamic_cast<FormWidget&>(form.Window());
}

QComboBox& QtWidgetOf(TComboBox& box)
{
    return dynamic_cast<QtComboBox&>(box.Control()).Widget();
}

QCheckBox& QtWidgetOf(TCheckBox& box)
{
    return dynamic_cast<QtCheckBox&>(box.Control()).Widget();
}
