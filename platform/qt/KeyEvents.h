#pragma once

#include <QKeyEvent>

// The virtual-key code of a key event, or 0 for a key the program has no code for. Letters
// count by their place on the keyboard, whatever the layout.
int VirtualKeyOf(const QKeyEvent& event);
