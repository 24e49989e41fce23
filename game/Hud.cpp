/*
 * Draws the ship and the readouts into the back buffer at fixed view pixels, the crosshair at the
 * cursor, each over what the tick has drawn before. The texts set their colour every time because
 * the score popups leave the canvas font white.
 */
#include "game/Hud.h"

#include <string>

namespace {

void WriteHudText(TGameState& State, int x, int y, const std::string& text)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    canvas.Font.Color = clYellow;
    canvas.TextOut(x, y, text);
}
} // namespace

void DrawShip(TGameState& State)
{
    // The corner lies 15 pixels left of and above the view centre (400, 300).
    State.BackBuffer.Canvas().Draw(385, 285, State.ShipImage);
}

void DrawHealth(TGameState& State)
{
    WriteHudText(State, 600, 18, "Здоровье " + std::to_string(State.Health));
}

void DrawScore(TGameState& State)
{
    WriteHudText(State, 20, 18, "Очки " + std::to_string(State.Score));
}

void DrawNovaLabel(TGameState& State)
{
    WriteHudText(State, 240, 18, "Бонус: ");
}

void DrawNovaStock(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    canvas.Pen.Color = clWhite;
    canvas.Pen.Width = 1;
    for (int i = 1; i <= State.NovaCount; ++i) {
        // Neighbouring circles touch: nova 1 spans x 330 to 350, nova 10 spans 510 to 530.
        canvas.Ellipse(310 + 20 * i, 30, 330 + 20 * i, 50);
    }
}

void CapNovaStock(TGameState& State)
{
    if (State.NovaCount >= MaxNovaStock) {
        State.NovaCount = MaxNovaStock;
    }
}

void DrawCrosshair(TGameState& State)
{
    State.BackBuffer.Canvas().Draw(State.MouseX - 15, State.MouseY - 15, State.CrosshairImage);
}
