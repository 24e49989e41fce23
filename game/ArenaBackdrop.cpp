/*
 * Paints the backdrop into the back buffer, turning world positions into view positions by
 * subtracting the camera.
 */
#include "game/ArenaBackdrop.h"

void ClearFrame(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    canvas.Brush.Color = clBlack;
    // DrawArenaBorder leaves the brush clear, so the fill has to make it solid again each frame.
    canvas.Brush.Style = bsSolid;
    canvas.FillRect({0, 0, ViewWidth, ViewHeight});
}

void DrawArenaBorder(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    canvas.Pen.Color = RGB(40, 40, 70);
    canvas.Pen.Width = 3;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(-State.CameraX, -State.CameraY, ArenaSize - State.CameraX,
                     ArenaSize - State.CameraY);
}

void DrawStars(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    for (int i = 1; i <= StarCount; ++i) {
        const int x = State.StarX[i] - State.CameraX;
        const int y = State.StarY[i] - State.CameraY;
        // Both far bounds are exclusive, so no star is written outside the view.
        if (x >= 0 && x < ViewWidth && y >= 0 && y < ViewHeight) {
            canvas.Pixels(x, y) = clWhite;
        }
    }
}
