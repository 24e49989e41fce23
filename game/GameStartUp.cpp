#include "game/GameStartUp.h"

#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <string>

namespace {

constexpr std::int32_t StartNovas = 3;

void LoadTransparentPicture(TBitmap& picture, const std::string& fileName)
{
    try {
        picture.LoadFromFile(fileName);
    } catch (const EPictureLoadError& error) {
        ShowError(error.what());
    }
    picture.Transparent = true;
}

} // namespace

void CreateBackBuffer(TGameState& State)
{
    State.BackBuffer.SetSize(ViewWidth, ViewHeight);
    // Every text of the game is drawn in this font; nothing changes its size later.
    State.BackBuffer.Canvas().Font.Color = clYellow;
    State.BackBuffer.Canvas().Font.Size = 20;
}

void LoadGamePictures(TGameState& State)
{
    LoadTransparentPicture(State.ShipImage, "data\\UFO.bmp");
    LoadTransparentPicture(State.CrosshairImage, "data\\pric.bmp");
    LoadTransparentPicture(State.BulletImage, "data\\bomb.bmp");
    LoadTransparentPicture(State.PauseImage, "data\\pause.bmp");
    for (int i = 1; i <= 3; ++i) {
        LoadTransparentPicture(State.EnemyImage[i], "data\\vrag" + std::to_string(i) + ".bmp");
    }
}

void PlaceStars(TGameState& State)
{
    // Wide enough to cover every point the view can show while the ship keeps within its
    // limits: x from -389 to 1888, y from -289 to 1788.
    for (int i = 1; i <= StarCount; ++i) {
        State.StarX[i] = Random(2300) - 400;
        State.StarY[i] = Random(2100) - 300;
    }
}

void SetNewGameValues(TGameState& State)
{
    State.PlayerX = ArenaSize / 2;
    State.PlayerY = ArenaSize / 2;
    State.Health = FullHealth;
    State.NovaCount = StartNovas;
    State.Progress = 0;
    State.Score = 0;
    State.ScoreAwarded = 0;
}

void SetStartUpValues(TGameState& State)
{
    SetNewGameValues(State);
    State.ExplosionActive.Fill(false);
    State.BulletActive.Fill(false);
    State.SpawnTimer = Random(50) + 100;
    State.ExplosionDetail = 0;
    State.PopupTimer.Fill(PopupIdle);
    State.PopupActive.Fill(false);
}
