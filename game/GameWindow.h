#pragma once

#include "game/GameState.h"
#include "game/ScreenLinks.h"
#include "platform/Form.h"
#include "platform/Timer.h"

// The game window: the arena seen through an 800 x 600 view, driven by a 24 ms tick.
class TForm1 : public TForm
{
public:
    TForm1();
    ~TForm1() override;

    // The one game state of the program.
    TGameState State;
    TTimer Timer1;
    TScreenLinks Links;

    // One tick: reads the controls, advances the game, composes the frame and shows it.
    void Timer1Timer();

    // Loads the music anew and plays it when it loaded and the sound switch is on; the tick
    // starts either way.
    void StartMusicAndTick();
    // Hides the game, shows the menu, stops the tick and the music; the game state is kept.
    void ReturnToMenu();
    // The return question: on Yes back to the menu (true); any other answer changes nothing.
    bool AskReturnToMenu();

    // Pauses a running game as an upward wheel notch does, and resumes a paused or frozen one
    // as a downward notch does: the pause key's and the gamepad's way into the pause.
    void PauseOrResume();
    // Pauses the game, as an upward wheel notch would, if it runs: another program has taken
    // the focus. That pause is the program's, not the player's: a game left for the menu
    // does not hand it on to the next game, as it hands on a pause the player asked for.
    void PauseOnFocusLoss();

protected:
    void FormCreate() override;
    void FormDestroy() override;
    void FormCloseQuery(bool& CanClose) override;
    void FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void FormMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void FormMouseMove(TShiftState Shift, int X, int Y) override;
    void FormMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled) override;
    void FormMouseWheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) override;
    void FormKeyDown(int& Key, TShiftState Shift) override;
    void FormKeyPress(char32_t& Key) override;

private:
    void RunCodePrompt();
    void ApplyFreezeKeys();
    void ActOnPauseRequest();
    void LoseGame();
    void ShowFrame();
    void RequestPause();
    void Resume();
    void ForgetFocusLossPause();
    void CreateSounds();

    // The pause requested is the one the focus loss asked for, not the player.
    bool FocusLossPause = false;
};

// The captions of the game window while it runs and while it is paused.
inline constexpr const char* GameCaption = "Zorvanta: ИГРА";
inline constexpr const char* PauseCaption = "Zorvanta: ПАУЗА";
