#include "game/ShipControl.h"

#include "platform/KeyboardState.h"

#include <cmath>

namespace {

constexpr int ShipStep = 10;
constexpr std::int32_t ShipMin = 11;
constexpr std::int32_t ShipMax = 1489;
constexpr double AimLength = 20;
// Added to both aim components: the aim is never exactly axis-aligned.
constexpr double AimNudge = 0.0001;
// How far from the ship's centre a pointed direction puts the cursor: well clear of the ship,
// well inside the view.
constexpr double PointedCursorDistance = 150;

bool Held(int arrow, int letter)
{
    return IsKeyDown(arrow) || IsKeyDown(letter);
}

bool PairHeld(int arrow1, int arrow2, int letter1, int letter2)
{
    return (IsKeyDown(arrow1) && IsKeyDown(arrow2)) || (IsKeyDown(letter1) && IsKeyDown(letter2));
}

} // namespace

void MoveShip(TGameState& State)
{
    // Eight tests in this order, each later one overriding what it sets; a pair pairs an arrow
    // with an arrow or a letter with a letter only.
    int sx = 0;
    int sy = 0;
    if (Held(VK_UP, 'W')) {
        sy = -ShipStep;
    }
    if (PairHeld(VK_UP, VK_RIGHT, 'W', 'D')) {
        sy = -ShipStep;
        sx = ShipStep;
    }
    if (Held(VK_RIGHT, 'D')) {
        sx = ShipStep;
    }
    if (PairHeld(VK_RIGHT, VK_DOWN, 'D', 'S')) {
        sx = ShipStep;
        sy = ShipStep;
    }
    if (Held(VK_DOWN, 'S')) {
        sy = ShipStep;
    }
    if (PairHeld(VK_LEFT, VK_DOWN, 'A', 'S')) {
        sx = -ShipStep;
        sy = ShipStep;
    }
    if (Held(VK_LEFT, 'A')) {
        sx = -ShipStep;
    }
    if (PairHeld(VK_LEFT, VK_UP, 'A', 'W')) {
        sx = -ShipStep;
        sy = -ShipStep;
    }

    const std::int32_t x = State.PlayerX + sx;
    const std::int32_t y = State.PlayerY + sy;
    if (x < ShipMin || x > ShipMax || y < ShipMin || y > ShipMax) {
        return;
    }
    State.PlayerX = x;
    State.PlayerY = y;
}

void AimBarrel(TGameState& State)
{
    const double dx = State.MouseX - ViewCentreX;
    const double dy = State.MouseY - ViewCentreY;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        State.AimX = dx * AimLength / length + AimNudge;
        State.AimY = dy * AimLength / length + AimNudge;
    } else if (State.AimX == 0 && State.AimY == 0) {
        // The cursor on the ship's centre has no direction: the aim of the last tick stands,
        // and before any aim at all the barrel points up.
        State.AimX = AimNudge;
        State.AimY = -AimLength + AimNudge;
    }

    TCanvas& canvas = State.BackBuffer.Canvas();
    canvas.Pen.Color = clYellow;
    canvas.Pen.Width = 5;
    canvas.MoveTo(ViewCentreX, ViewCentreY);
    canvas.LineTo(Round(ViewCentreX + State.AimX), Round(ViewCentreY + State.AimY));
}

void PointCursorTowards(TGameState& State, double dx, double dy)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        return;
    }
    State.MouseX = Round(ViewCentreX + PointedCursorDistance * dx / length);
    State.MouseY = Round(ViewCentreY + PointedCursorDistance * dy / length);
}
