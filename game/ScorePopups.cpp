/*
 * Shows kill points as numbers from a fixed table of slots. LeaveScorePopup fills a slot and
 * DrawScorePopups counts it down and frees it; the two share the rule that a free slot's
 * PopupTimer holds PopupIdle.
 */
#include "game/ScorePopups.h"

#include "platform/Random.h"

#include <string>

namespace {
constexpr int PassesPerFrame = 30;
} // namespace

void LeaveScorePopup(TGameState& State, int x, int y)
{
    for (int p = 1; p <= MaxPopups; ++p) {
        if (State.PopupActive[p]) {
            continue;
        }
        // The slot's count is the 1000 that every free slot holds.
        State.PopupX[p] = x;
        State.PopupY[p] = y;
        State.PopupValue[p] = Random(300) + 100;
        State.Score = WrappingAdd(State.Score, State.PopupValue[p]);
        State.PopupActive[p] = true;
        return;
    }
}

void DrawScorePopups(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    canvas.Font.Color = clWhite;
    for (int pass = 1; pass <= PassesPerFrame; ++pass) {
        for (int p = 1; p <= MaxPopups; ++p) {
            if (!State.PopupActive[p]) {
                continue;
            }
            canvas.TextOut(State.PopupX[p] - State.CameraX, State.PopupY[p] - State.CameraY,
                           std::to_string(State.PopupValue[p]));
            --State.PopupTimer[p];
            // From 1000 to -1 takes 1001 counts: 33 frames of 30 and 11 passes of the next.
            if (State.PopupTimer[p] < 0) {
                State.PopupActive[p] = false;
                // Restored here because LeaveScorePopup does not set the count itself.
                State.PopupTimer[p] = PopupIdle;
                break;
            }
        }
    }
}
