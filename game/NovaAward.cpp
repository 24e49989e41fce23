/*
 * Turns score into novas by comparing whole marks.
 */
#include "game/NovaAward.h"

namespace {
constexpr std::int32_t PointsPerNova = 10000;
} // namespace

void AwardNovas(TGameState& State)
{
    const std::int32_t marksNow = State.Score / PointsPerNova;
    const std::int32_t marksAwarded = State.ScoreAwarded / PointsPerNova;
    if (marksNow > marksAwarded) {
        // With the last award at 10 400 and the score at 30 100, this adds 3 - 1 = 2.
        State.NovaCount += marksNow - marksAwarded;
        State.ScoreAwarded = State.Score;
    }
}
