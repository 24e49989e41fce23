#pragma once

// Canvases and windows take shortcuts that leave every pixel as drawing everything in full would:
// a frame is carried out only in the tiles whose calls changed, a bitmap drawn whole over a
// window hands the window its calls rather than its pixels, and a window shows only what its
// calls wrote. With the shortcuts off every call is carried out in full and every change shows
// the whole window: the plain path that tests hold the shortcuts against.
void SetDrawingShortcuts(bool on);
bool DrawingShortcuts();
