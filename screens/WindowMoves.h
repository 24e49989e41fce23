#pragma once

// The moves between the small windows. Each hides and shows windows in a fixed order; the
// windows themselves keep their state and their timers.

// Menu to options.
void OpenOptions();
// Menu to help, always on its first page.
void OpenHelp();
// Options back to the menu.
void LeaveOptions();
// Help back to the menu.
void LeaveHelp();
