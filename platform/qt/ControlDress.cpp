#include "platform/qt/ControlDress.h"

#include "platform/Colors.h"
#include "platform/drawing/TextCache.h"
#include "platform/qt/FormWidget.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace {

// The face the canvas writes with, so the controls read like the rest of the program, in its
// narrow cut: the controls are laid out for a narrow face.
const char* const kControlFace = "DejaVu Sans";

} // namespace

void Dress(FormWidget& window, QWidget& control, const ControlPlace& place)
{
    window.HoldControl(control);
    control.setGeometry(place.bounds.left, place.bounds.top, place.bounds.Width(),
                        place.bounds.Height());
    QFont face(QString::fromLatin1(kControlFace));
    face.setPixelSize(FontPixelSize(place.fontSize));
    face.setBold(place.bold);
    face.setStretch(QFont::Condensed);
    control.setFont(face);
    QPalette palette = control.palette();
    const QColor text(RedOf(place.textColor), GreenOf(place.textColor), BlueOf(place.textColor));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    control.setPalette(palette);
    control.show();
}
