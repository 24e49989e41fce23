#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/qt/FormWidget.h"

#include <QCheckBox>
#include <QComboBox>

// The Qt widgets behind a form and its controls on the Qt backend, for what drives them with
// Qt's own events (the tests, the benchmarks).
FormWidget& QtWidgetOf(TForm& form);
QComboBox& QtWidgetOf(TComboBox& box);
QCheckBox& QtWidgetOf(TCheckBox& box);
