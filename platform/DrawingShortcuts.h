#pragma once

// Canvases and windows take shortcuts that leave every pixel as drawing everything in full would:
// a bitmap composed of pictures redraws only where they differ from the last time (nothing at
// all for pictures drawn again over themselves), a picture the size of a canvas is shared rather
// than copied, a text inked again over itself is not written again, and a window repaints only
// what changed. With the shortcuts off every call is carried out in full and every change
// repaints the whole window: the plain path that tests hold the shortcuts against.
void SetDrawingShortcuts(bool on);
bool DrawingShortcuts();
