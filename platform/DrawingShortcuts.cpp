/*
 * Holds one switch for the whole program, on from the start.
 */
#include "platform/DrawingShortcuts.h"

namespace {

bool shortcutsOn = true;

} // namespace

void SetDrawingShortcuts(bool on)
{
    shortcutsOn = on;
}

bool DrawingShortcuts()
{
    return shortcutsOn;
}
