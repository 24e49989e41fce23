/*
 * Plays the game for 100000 ticks from a fixed seed, expects the run to return no failure text,
 * and then reads the counts to see that the play reached each part in the table.
 */
#include "tests/soak/GameSoak.h"

#include <gtest/gtest.h>

TEST(Soak, AHundredThousandTicksOfRandomPlayKeepTheGameWhole)
{
    TGameSoak soak(20240614);

    // A failed run comes back as text. EXPECT lets the test go on, so the tick count and the parts
    // reached are reported beside it.
    EXPECT_EQ(soak.Run(100000), "");
    EXPECT_EQ(soak.Ticks(), 100000);

    // The play went through every part it means to, each more than once.
    const TGameSoak::TCounts& c = soak.Counts();
    const struct
    {
        const char* what;
        std::int64_t count;
    } reached[] = {
        {"games started from the menu", c.Games},
        {"defeats", c.Defeats},
        {"returns to the menu", c.ReturnsToMenu},
        {"questions answered No", c.StaysInGame},
        {"code prompts", c.CodePrompts},
        {"full stock codes", c.FullStockCodes},
        {"pauses", c.Pauses},
        {"freezes", c.Freezes},
        {"novas", c.Novas},
        {"visits to the options", c.OptionsVisits},
        {"visits to the help", c.HelpVisits},
        {"best score", c.BestScore},
    };
    for (const auto& r : reached) {
        EXPECT_GT(r.count, 1) << r.what;
    }
}
