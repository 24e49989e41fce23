#pragma once

#include "platform/drawing/Rect.h"

// Where a window's view lies on a screen in full screen: magnified by the largest whole
// factor that fits (1 when even the view itself does not), centred, the rest black.
struct ViewFit
{
    int factor = 1;
    Rect shown;

    // The view's pixel under a point of the screen area (outside the view in the black).
    int ViewX(int x) const { return (x - shown.left) / factor; }
    int ViewY(int y) const { return (y - shown.top) / factor; }
};

ViewFit FitView(int viewWidth, int viewHeight, int screenWidth, int screenHeight);
