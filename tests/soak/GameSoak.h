#pragma once

#include "tests/screens/ProgramFixture.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>

// The whole program driven as a restless player would: seeded random keys, mouse moves,
// buttons and wheel turns in the game, Insert and Esc answered every way, new games through
// the menu, a look at the options and the help now and then. Every dialog is answered by the
// soak itself. After each game tick the game state is checked.
class TGameSoak
{
public:
    explicit TGameSoak(std::uint64_t seed);
    ~TGameSoak();
    TGameSoak(const TGameSoak&) = delete;
    TGameSoak& operator=(const TGameSoak&) = delete;

    // Plays until that many more game ticks have run or a check fails; the first failure, or
    // an empty string.
    std::string Run(std::int64_t ticks);

    std::int64_t Ticks() const { return ticks_; }

    // What the play went through, to tell that the soak reached every part it means to.
    struct TCounts
    {
        std::int64_t Games = 0;
        std::int64_t Defeats = 0;
        std::int64_t ReturnsToMenu = 0;
        std::int64_t StaysInGame = 0;
        std::int64_t CodePrompts = 0;
        std::int64_t FullStockCodes = 0;
        std::int64_t Pauses = 0;
        std::int64_t Freezes = 0;
        std::int64_t Novas = 0;
        std::int32_t BestScore = 0;
        std::int64_t OptionsVisits = 0;
        std::int64_t HelpVisits = 0;
    };
    const TCounts& Counts() const { return counts_; }

private:
    TDialogAnswer Answer(const TDialogRequest& request);
    void ActInMenu();
    void ActInGame();
    void PressOrRelease(int qtKey);
    std::string CheckState() const;

    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    bool Chance(std::uint64_t perThousand) { return Below(1000) < perThousand; }

    RunningProgram program_;
    TDialogAnswerer previousAnswerer_;
    std::mt19937_64 random_;
    // The keys the soak holds down in the game window.
    std::set<int> heldKeys_;
    std::int64_t ticks_ = 0;
    TCounts counts_;
    std::string failure_;
};
