#pragma once

#include "platform/Backend.h"

class FormWidget;
class QWidget;

// Places a new child control in its window and gives it the program's face at the size and
// weight asked for, the text colour going to the palette roles the styles paint text with. The
// control shows and hides with its window from then on.
void Dress(FormWidget& window, QWidget& control, const ControlPlace& place);
