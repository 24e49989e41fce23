#pragma once

#include "game/GameStartUp.h"
#include "game/GameState.h"
#include "platform/KeyboardState.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// A game state as the game window's start-up leaves it, without pictures or window, and with
// the random generator seeded so that every run draws the same numbers.
class GameStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RandSeed(20261215);
        KeyboardState::Instance().ReleaseAll();
        CreateBackBuffer(State);
        PlaceStars(State);
        SetStartUpValues(State);
    }
    void TearDown() override { KeyboardState::Instance().ReleaseAll(); }

    TColor PixelAt(int x, int y) { return State.BackBuffer.Canvas().Pixels(x, y); }

    // Holds exactly these keys for the scope of a check.
    static void Hold(std::initializer_list<int> keys)
    {
        KeyboardState::Instance().ReleaseAll();
        for (int key : keys) {
            KeyboardState::Instance().Press(key);
        }
    }

    std::unique_ptr<TGameState> StatePtr = std::make_unique<TGameState>();
    TGameState& State = *StatePtr;
};

// A picture of one solid colour in place of a game picture file; its Transparent flag is left
// as it was.
inline void MakeTestPicture(TBitmap& picture, int width, int height, TColor color)
{
    picture.SetSize(width, height);
    picture.Canvas().Brush.Color = color;
    picture.Canvas().Brush.Style = bsSolid;
    picture.Canvas().FillRect({0, 0, width, height});
}
