#pragma once

#include "tests/game/GameFixture.h"
#include "tests/support/PixelImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

#include <QImage>
#include <QRect>

#include <ostream>
#include <vector>

// An explosion as the combat steps start it: its kind and rounded world point.
struct Burst
{
    int Kind;
    int X;
    int Y;
    bool operator==(const Burst&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Burst& b)
{
    return out << "kind " << b.Kind << " at (" << b.X << ", " << b.Y << ")";
}

// A game at start-up with enemies, bullets and popups put by hand, the view centred on the
// ship, and on request the gun and boom sounds as real sounds on the audio device.
class CombatTest : public GameStateTest
{
protected:
    // Back to the start of a game with nothing in flight, for the next case of a table.
    void ClearArena()
    {
        State.EnemyAlive.Fill(false);
        State.BulletActive.Fill(false);
        State.ExplosionActive.Fill(false);
        State.PopupActive.Fill(false);
        State.PopupTimer.Fill(PopupIdle);
        State.NovaActive = false;
        State.Health = 100;
        State.Score = 0;
    }

    void PlaceShip(int x, int y)
    {
        State.PlayerX = x;
        State.PlayerY = y;
        State.CameraX = x - ViewWidth / 2;
        State.CameraY = y - ViewHeight / 2;
    }

    void PutEnemy(int slot, int kind, int anchorX, int anchorY)
    {
        State.EnemyAlive[slot] = true;
        State.EnemyKind[slot] = kind;
        State.EnemyX[slot] = anchorX;
        State.EnemyY[slot] = anchorY;
    }

    void PutBullet(int slot, double x, double y, double dx = 0, double dy = 0)
    {
        State.BulletActive[slot] = true;
        State.BulletX[slot] = x;
        State.BulletY[slot] = y;
        State.BulletDX[slot] = dx;
        State.BulletDY[slot] = dy;
    }

    std::vector<Burst> Explosions() const
    {
        std::vector<Burst> bursts;
        for (int e = 1; e <= MaxExplosions; ++e) {
            if (State.ExplosionActive[e]) {
                bursts.push_back(
                    {State.ExplosionKind[e], State.ExplosionX[e], State.ExplosionY[e]});
            }
        }
        return bursts;
    }

    std::vector<int> ShownPopups() const
    {
        std::vector<int> shown;
        for (int p = 1; p <= MaxPopups; ++p) {
            if (State.PopupActive[p]) {
                shown.push_back(p);
            }
        }
        return shown;
    }

    void ClearFrame()
    {
        TCanvas& canvas = State.BackBuffer.Canvas();
        canvas.Brush.Color = clBlack;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect({0, 0, ViewWidth, ViewHeight});
        canvas.Brush.Style = bsClear;
    }

    // The smallest box around every pixel of the colour in the back buffer; empty when none.
    QRect PaintedBox(TColor color) const
    {
        const QImage& image = ImageOf(State.BackBuffer.Buffer());
        const QRgb wanted = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((row[x] & 0xFFFFFF) == (wanted & 0xFFFFFF)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    // Long tones, so that every sound started by a step is still playing when a test looks.
    void LoadEffects()
    {
        TempDir folder;
        folder.Write("data/gun.wav", SquareWave(3000));
        folder.Write("data/boom.wav", SquareWave(3000));
        WorkingDirectory inFolder(folder.Path());
        State.MusicManager = std::make_unique<TdxMusicManager>();
        ASSERT_EQ(State.MusicManager->Initialize(), S_OK);
        State.GunSound = State.MusicManager->LoadSegment("data\\gun.wav");
        State.BoomSound = State.MusicManager->LoadSegment("data\\boom.wav");
        ASSERT_NE(State.GunSound, nullptr);
        ASSERT_NE(State.BoomSound, nullptr);
    }
};
