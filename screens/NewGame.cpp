#include "screens/NewGame.h"

#include "game/GameWindow.h"
#include "screens/MenuWindow.h"
#include "screens/OptionsWindow.h"
#include "screens/ProgramWindows.h"

namespace {
constexpr std::int32_t StartHealth = 100;
constexpr std::int32_t StartNovas = 3;
} // namespace

void StartNewGame()
{
    TGameState& State = Form1->State;
    State.PlayerX = ArenaSize / 2;
    State.PlayerY = ArenaSize / 2;
    State.Health = StartHealth;
    State.NovaCount = StartNovas;
    State.Progress = 0;
    State.Score = 0;
    State.ScoreAwarded = 0;
    Form3->Hide();
    Form2->Hide();
    Form1->Show();
    // Loads the music anew, plays it with the sound switch on, and starts the tick.
    Form1->StartMusicAndTick();
}
