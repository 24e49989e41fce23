#include "game/Bullets.h"

#include "game/EnemyStrikes.h"
#include "game/Explosions.h"
#include "game/ScorePopups.h"

namespace {
constexpr std::int32_t FiringPeriod = 5;
// The bullet's 10 x 10 picture is drawn centred on its point.
constexpr double PictureHalf = 5;
// The view test's second point lies a whole picture width past the bullet's point, not half
// of it, so a bullet vanishes a few pixels before its picture reaches the view's far edges.
constexpr double ViewTestReach = 10;
// A bullet leaves the arena, and bursts, by the point 5 units right of and below its own.
constexpr double ExitOffset = 5;
} // namespace

void DrawBullets(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    for (int b = 1; b <= MaxBullets; ++b) {
        if (!State.BulletActive[b]) {
            continue;
        }
        const double x = State.BulletX[b];
        const double y = State.BulletY[b];
        if (InView(State, x, y) && InView(State, x + ViewTestReach, y + ViewTestReach)) {
            canvas.Draw(Round(x - State.CameraX - PictureHalf),
                        Round(y - State.CameraY - PictureHalf), State.BulletImage);
        }
    }
}

void FireBullet(TGameState& State, bool soundSwitchOn)
{
    if (!State.Firing || State.TickCount % FiringPeriod != 0) {
        return;
    }
    for (int b = 1; b <= MaxBullets; ++b) {
        if (State.BulletActive[b]) {
            continue;
        }
        if (soundSwitchOn) {
            Play(State.GunSound, false);
        }
        State.BulletX[b] = State.PlayerX + State.AimX;
        State.BulletY[b] = State.PlayerY + State.AimY;
        State.BulletDX[b] = State.AimX;
        State.BulletDY[b] = State.AimY;
        State.BulletActive[b] = true;
        return;
    }
}

void CheckBulletHits(TGameState& State)
{
    for (int b = 1; b <= MaxBullets; ++b) {
        if (!State.BulletActive[b]) {
            continue;
        }
        for (int e = 1; e <= MaxEnemies; ++e) {
            if (State.EnemyAlive[e] &&
                InStrikeReach(State, e, State.BulletX[b], State.BulletY[b])) {
                State.BulletActive[b] = false;
                State.EnemyAlive[e] = false;
                LeaveScorePopup(State, State.EnemyX[e] + AnchorToCentre,
                                State.EnemyY[e] + AnchorToCentre);
                BurstEnemy(State, e);
            }
        }
    }
}

void FlyBullets(TGameState& State)
{
    for (int b = 1; b <= MaxBullets; ++b) {
        if (!State.BulletActive[b]) {
            continue;
        }
        State.BulletX[b] += State.BulletDX[b];
        State.BulletY[b] += State.BulletDY[b];
        const double x = State.BulletX[b] + ExitOffset;
        const double y = State.BulletY[b] + ExitOffset;
        if (!InArena(x, y)) {
            State.BulletActive[b] = false;
            StartExplosion(State, SpiralBurst, x, y);
        }
    }
}
