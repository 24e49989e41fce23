/*
 * Works out in whole pixels where a view sits on a full screen.
 */
#include "platform/win32/ViewFit.h"

#include <algorithm>

ViewFit FitView(int viewWidth, int viewHeight, int screenWidth, int screenHeight)
{
    ViewFit fit;
    if (viewWidth > 0 && viewHeight > 0) {
        // A 640x480 view on 1920x1080 gives min(3, 2) = 2, so 1280x960 shown from (320, 60).
        fit.factor = std::max(1, std::min(screenWidth / viewWidth, screenHeight / viewHeight));
    }
    const int width = viewWidth * fit.factor;
    const int height = viewHeight * fit.factor;
    const int left = (screenWidth - width) / 2;
    const int top = (screenHeight - height) / 2;
    fit.shown = {left, top, left + width, top + height};
    return fit;
}
