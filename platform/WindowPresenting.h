#pragma once

// Sends what changed on every shown window to the display: after each handler, timer firing
// and later action, once it has drawn.
void PresentWindows();
