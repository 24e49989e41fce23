#include "game/GameWindow.h"

#include "game/ArenaBackdrop.h"
#include "game/Bullets.h"
#include "game/Counters.h"
#include "game/EnemyWaves.h"
#include "game/Explosions.h"
#include "game/GameStartUp.h"
#include "game/Hud.h"
#include "game/Nova.h"
#include "game/NovaAward.h"
#include "game/ScorePopups.h"
#include "game/ShipContact.h"
#include "game/ShipControl.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"
#include "platform/Random.h"

#include <string>

namespace {

constexpr int TickInterval = 24;
constexpr int VK_C = 'C';
constexpr int VK_P = 'P';
constexpr int VK_V = 'V';
// The cursor index that has no cursor of its own, so the default arrow shows.
constexpr int PauseCursor = 1;

// A game code, typed into the code prompt: a full stock of novas and full health.
constexpr const char* FullStockCode = "load max";
constexpr const char* CodePromptText = "Введите код";
constexpr const char* DefeatMessage = "Вы проиграли!!!";
constexpr const char* ReturnQuestion = "Вы действительно хотите вернуться в меню?";

} // namespace

TForm1::TForm1() : TForm(ViewWidth, ViewHeight, clBlack, GameCaption)
{
    SetCursor(crNone);
    Timer1.SetInterval(TickInterval);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    Randomize();
    BuildExplosionTemplates(State);
    CreateBackBuffer(State);
    LoadGamePictures(State);
    PlaceStars(State);
    SetStartUpValues(State);
    CreateSounds();
}

void TForm1::FormDestroy()
{
    Timer1.SetEnabled(false);
    State.MusicSegment = nullptr;
    State.GunSound = nullptr;
    State.BoomSound = nullptr;
    State.MusicManager.reset();
}

void TForm1::CreateSounds()
{
    State.MusicManager = std::make_unique<TdxMusicManager>();
    if (State.MusicManager->Initialize() < 0) {
        // No sound device to be had: the whole run is silent.
        State.MusicManager.reset();
    }
    State.GunSound = LoadSegment(State.MusicManager.get(), "data\\gun.wav");
    if (State.GunSound != nullptr) {
        State.BoomSound = LoadSegment(State.MusicManager.get(), "data\\boom.wav");
    }
}

void TForm1::Timer1Timer()
{
    RunCodePrompt();
    ApplyFreezeKeys();
    CountProgress(State, Links.SoundSwitchOn());
    CountTick(State);
    Regenerate(State);
    PlaceCamera(State);
    ClearFrame(State);
    DrawArenaBorder(State);
    DrawStars(State);
    DrawExplosions(State);
    DrawBullets(State);
    FlyNova(State);
    AimBarrel(State);
    FireBullet(State, Links.SoundSwitchOn());
    CheckShipContacts(State, Links.SoundSwitchOn(), [this] { LoseGame(); });
    CheckBulletHits(State);
    CheckNovaHits(State);
    DrawScorePopups(State);
    FlyBullets(State);
    MoveShip(State);
    MoveEnemies(State);
    UpdateWaves(State);
    DrawEnemies(State);
    DrawShip(State);
    DrawHealth(State);
    ActOnPauseRequest();
    DrawScore(State);
    DrawNovaLabel(State);
    DrawNovaStock(State);
    CapNovaStock(State);
    DrawCrosshair(State);
    ShowFrame();
    AwardNovas(State);
}

void TForm1::RunCodePrompt()
{
    if (!IsKeyDown(VK_INSERT)) {
        return;
    }
    std::string code = CodePromptText;
    // The game stands still while the box is open.
    Timer1.SetEnabled(false);
    InputQuery(CodePromptText, "", code);
    Timer1.SetEnabled(true);
    if (code == FullStockCode) {
        State.NovaCount = MaxNovaStock;
        State.Health = FullHealth;
    }
}

void TForm1::ApplyFreezeKeys()
{
    // Looked at only inside a tick: once C has frozen the game, V is not seen again.
    if (IsKeyDown(VK_C)) {
        Timer1.SetEnabled(false);
    }
    if (IsKeyDown(VK_V)) {
        Timer1.SetEnabled(true);
    }
}

void TForm1::ActOnPauseRequest()
{
    if (!State.PauseRequested) {
        return;
    }
    State.BackBuffer.Canvas().Draw(250, 400, State.PauseImage);
    SetCaption(PauseCaption);
    Timer1.SetEnabled(false);
    SetCursor(PauseCursor);
}

void TForm1::LoseGame()
{
    // The rest of this tick still runs; no tick follows until the timer is turned on again.
    Timer1.SetEnabled(false);
    if (MessageDlg(DefeatMessage, mtWarning, mbOK) == mrOk) {
        Hide();
        Stop(State.MusicSegment);
        // The return question may still be open under this message, as the game went on under
        // it. Left open it would block the menu, hidden behind it. Either answer would change
        // nothing now, the game window being hidden, its timer off and the music stopped: it
        // is closed as No.
        EndMessageDlg(ReturnQuestion, mrNo);
        ForgetFocusLossPause();
        Links.ShowMenu();
    }
}

void TForm1::ShowFrame()
{
    Canvas().Draw(0, 0, State.BackBuffer);
}

void TForm1::StartMusicAndTick()
{
    State.MusicSegment = LoadSegment(State.MusicManager.get(), "data\\games.wav");
    SetRepeats(State.MusicSegment, RepeatForever);
    if (State.MusicSegment != nullptr && Links.SoundSwitchOn()) {
        Play(State.MusicSegment, true);
    }
    // Without music the game still runs, silent.
    Timer1.SetEnabled(true);
}

void TForm1::ReturnToMenu()
{
    Hide();
    Links.HideOptions();
    Links.ShowMenu();
    Timer1.SetEnabled(false);
    Stop(State.MusicSegment);
    ForgetFocusLossPause();
}

bool TForm1::AskReturnToMenu()
{
    // The game goes on running under the question.
    if (MessageDlg(ReturnQuestion, mtConfirmation, mbYes | mbNo) != mrYes) {
        return false;
    }
    ReturnToMenu();
    return true;
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    (void)CanClose;
    if (!AskReturnToMenu()) {
        Abort();
    }
}

void TForm1::FormKeyDown(int& Key, TShiftState Shift)
{
    if (Key == VK_F11 || (Key == VK_RETURN && (Shift & ssAlt))) {
        SetFullScreen(!FullScreen());
    } else if (Key == VK_P || Key == VK_PAUSE) {
        PauseOrResume();
    }
}

void TForm1::FormKeyPress(char32_t& Key)
{
    (void)Key;
    if (IsKeyDown(VK_ESCAPE) && !AskReturnToMenu()) {
        Abort();
    }
}

void TForm1::FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)X, (void)Y;
    if (Button == mbRight) {
        LaunchNova(State);
    }
    if (Shift & ssLeft) {
        State.Firing = true;
    }
}

void TForm1::FormMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    State.Firing = false;
}

void TForm1::FormMouseMove(TShiftState Shift, int X, int Y)
{
    (void)Shift;
    State.MouseX = X;
    State.MouseY = Y;
}

void TForm1::FormMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)
{
    (void)Shift, (void)WheelDelta, (void)MousePos, (void)Handled;
    RequestPause();
}

void TForm1::FormMouseWheelDown(TShiftState Shift, TPoint MousePos, bool& Handled)
{
    (void)Shift, (void)MousePos, (void)Handled;
    Resume();
}

void TForm1::RequestPause()
{
    // The next tick shows the pause sign and stops.
    State.PauseRequested = true;
    FocusLossPause = false;
}

void TForm1::Resume()
{
    State.PauseRequested = false;
    FocusLossPause = false;
    Timer1.SetEnabled(true);
    SetCursor(crNone);
    SetCaption(GameCaption);
}

void TForm1::PauseOrResume()
{
    // Every wheel event requests the pause; a downward notch then resumes at once.
    RequestPause();
    if (!Timer1.Enabled()) {
        Resume();
    }
}

void TForm1::PauseOnFocusLoss()
{
    // A pause the player has already asked for stays theirs.
    if (Visible() && Timer1.Enabled() && !State.PauseRequested) {
        State.PauseRequested = true;
        FocusLossPause = true;
    }
}

void TForm1::ForgetFocusLossPause()
{
    if (!FocusLossPause) {
        return;
    }
    // The player paused nothing: the next game starts running.
    FocusLossPause = false;
    State.PauseRequested = false;
    SetCursor(crNone);
    SetCaption(GameCaption);
}
