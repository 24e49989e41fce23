#pragma once

class QWidget;

// What keeps a dialog within the player's reach while it blocks the program's windows.

// The window a dialog opening now belongs to: the dialog already open, which the new one
// covers; else the program's window that has the focus; else the one shown. Tied to it, the
// dialog is kept above it by the window manager and minimised and restored with it. Null
// where no window is shown yet, as for an error at start-up.
QWidget* DialogOwner();

// From the first call on, the focus coming to the program while a dialog is open, as when the
// player clicks a window that the dialog blocks or types into it, brings the dialog back to
// the front: restored if it was minimised, raised, and given the focus.
void KeepDialogsInReach();
