#include "game/EnemyWaves.h"

#include "platform/Random.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// An enemy's distance from its formation centre shrinks by this much per approach step.
constexpr int FullRadius = 250;
constexpr int RadiusPerStep = 5;
constexpr int InnermostStep = FullRadius / RadiusPerStep;

// A ring turns one full turn while it closes in; its members stand an eighth of a turn apart.
constexpr double RingTurnPerStep = 2 * std::numbers::pi / InnermostStep;
constexpr double RingSpacing = std::numbers::pi / 4;

// A row's members stand this far apart at full radius.
constexpr int RowSpacing = 100;

// A chasing enemy moves 5 or 6 units a tick towards the ship; the addend keeps the direction
// finite when its centre lies exactly on the ship.
constexpr int ChaseSpeed = 5;
constexpr double ChaseLengthAddend = 0.00001;

// Wave intervals by difficulty: a row holds from its first Progress count up to the next
// row's first count. So 1999, 4999, 7499 and 8999, the counts just below a row, take the lower
// neighbouring row, and every count below 2000 takes the first row.
struct TIntervalTier
{
    std::int32_t FirstProgress;
    int Spread;
    int Shortest;
};
constexpr std::array<TIntervalTier, 5> IntervalTiers{{
    {0, 100, 100},
    {2000, 100, 80},
    {5000, 85, 50},
    {7500, 95, 15},
    {9000, 80, 30},
}};

constexpr int FormationCount = 3;
constexpr int SmallestWave = 2;
constexpr int WaveSizes = 8;

// Puts an approaching enemy's anchor on its formation's path at its current step. Both the
// movement and the creation of an enemy use this, so a new enemy already stands where its
// first movement will leave it.
void PlaceOnPath(TGameState& State, int slot)
{
    const double radius = FullRadius - RadiusPerStep * State.EnemyStep[slot];
    const double centreX = State.EnemyCenterX[slot];
    const double centreY = State.EnemyCenterY[slot];
    const double angle = State.EnemyAngle[slot];
    switch (State.EnemyKind[slot]) {
    case RingFormation: {
        const double turned = angle + State.EnemyStep[slot] * RingTurnPerStep;
        State.EnemyX[slot] = Round(centreX + radius * std::sin(turned));
        State.EnemyY[slot] = Round(centreY - radius * std::cos(turned));
        break;
    }
    case RowFormation:
        State.EnemyX[slot] = Round(centreX + radius * std::tan(angle));
        State.EnemyY[slot] = Round(centreY - radius);
        break;
    case ScatterFormation:
        State.EnemyX[slot] = Round(centreX + radius * std::sin(angle));
        State.EnemyY[slot] = Round(centreY - radius * std::cos(angle));
        break;
    }
}

void Approach(TGameState& State, int slot)
{
    PlaceOnPath(State, slot);
    if (State.EnemyInbound[slot]) {
        State.EnemyStep[slot] += 1;
        if (State.EnemyStep[slot] >= InnermostStep) {
            State.EnemyInbound[slot] = false;
        }
    } else {
        State.EnemyStep[slot] -= 1;
        if (State.EnemyStep[slot] <= 0) {
            State.EnemyChasing[slot] = true;
        }
    }
}

void Chase(TGameState& State, int slot)
{
    const double dx = State.EnemyX[slot] + double{AnchorToCentre} - State.PlayerX;
    const double dy = State.EnemyY[slot] + double{AnchorToCentre} - State.PlayerY;
    const double length = std::sqrt(dx * dx + dy * dy) + ChaseLengthAddend;
    // Each axis draws its own speed, x first.
    State.EnemyX[slot] -= Round((Random(2) + ChaseSpeed) * dx / length);
    State.EnemyY[slot] -= Round((Random(2) + ChaseSpeed) * dy / length);
}

// The lowest free enemy slot, or 0 when the table is full.
int FreeEnemySlot(const TGameState& State)
{
    for (int slot = 1; slot <= MaxEnemies; ++slot) {
        if (!State.EnemyAlive[slot]) {
            return slot;
        }
    }
    return 0;
}

// The place of the wave's member number j in its formation; j runs over count consecutive
// integers around 0. A scatter angle is drawn only for an enemy that found a slot.
double FormationAngle(int formation, int j, int count)
{
    switch (formation) {
    case RingFormation:
        return j * RingSpacing;
    case RowFormation: {
        // An even row is shifted by half a spacing so that it stands symmetric about the centre.
        const double offset = RowSpacing * j + (count % 2 == 0 ? RowSpacing / 2 : 0);
        return std::atan(offset / FullRadius);
    }
    default:
        return Random() * 2 * std::numbers::pi;
    }
}

} // namespace

void MoveEnemies(TGameState& State)
{
    for (int slot = 1; slot <= MaxEnemies; ++slot) {
        if (!State.EnemyAlive[slot]) {
            continue;
        }
        if (State.EnemyChasing[slot]) {
            Chase(State, slot);
        } else {
            Approach(State, slot);
        }
    }
}

void UpdateWaves(TGameState& State)
{
    State.SpawnTimer = WrappingAdd(State.SpawnTimer, -1);
    if (State.SpawnTimer != 0) {
        return;
    }
    const TIntervalTier* tier = &IntervalTiers.front();
    for (const TIntervalTier& candidate : IntervalTiers) {
        if (State.Progress >= candidate.FirstProgress) {
            tier = &candidate;
        }
    }
    State.SpawnTimer = Random(tier->Spread) + tier->Shortest;
    const int formation = Random(FormationCount) + 1;
    const int count = Random(WaveSizes) + SmallestWave;
    SpawnWave(State, formation, count);
}

void SpawnWave(TGameState& State, int formation, int count)
{
    for (int member = 0; member < count; ++member) {
        const int slot = FreeEnemySlot(State);
        if (slot == 0) {
            continue;
        }
        const int j = member - count / 2;
        State.EnemyAngle[slot] = FormationAngle(formation, j, count);
        State.EnemyCenterX[slot] = State.PlayerX;
        State.EnemyCenterY[slot] = State.PlayerY;
        State.EnemyStep[slot] = 0;
        State.EnemyInbound[slot] = true;
        State.EnemyChasing[slot] = false;
        State.EnemyKind[slot] = formation;
        State.EnemyAlive[slot] = true;
        PlaceOnPath(State, slot);
    }
}

void DrawEnemies(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    for (int slot = 1; slot <= MaxEnemies; ++slot) {
        if (State.EnemyAlive[slot] &&
            InArena(State.EnemyX[slot] + AnchorToCentre, State.EnemyY[slot] + AnchorToCentre)) {
            canvas.Draw(State.EnemyX[slot] - State.CameraX, State.EnemyY[slot] - State.CameraY,
                        State.EnemyImage[State.EnemyKind[slot]]);
        }
    }
}
