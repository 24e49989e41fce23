/*
 * Tests what happens when enemies run into the ship. CheckShipContacts measures from the ship's
 * point to each living enemy's centre; a contact kills the enemy, takes 10 health, leaves a burst
 * and gives no points. It plays the boom if the sound switch is on and calls the defeat callback
 * when health has fallen below zero. In a tick it runs before the bullet and nova checks, so these
 * no longer find an enemy that has touched.
 */
#include "game/ShipContact.h"
#include "game/Bullets.h"
#include "game/EnemyStrikes.h"
#include "game/Nova.h"
#include "tests/game/CombatFixture.h"

#include <vector>

namespace {

using ShipContact = CombatTest;

constexpr int ShipX = 750;
constexpr int ShipY = 700;

void NoDefeat() {}

TEST_F(ShipContact, EnemyTouchesWhenItsCentreIsWithinThirtyOfTheShip)
{
    struct Case
    {
        int centreDX, centreDY; // from the ship's point to the enemy's centre
        bool touches;
    };
    // The centre lies 22 right of and below the anchor. The limit of 30 is included: (-18, 24) is
    // exactly 30 away and touches, (-21, 22) is 30.4 away and does not.
    const Case cases[] = {
        {30, 0, true},
        {0, -30, true},
        {-18, 24, true},
        {0, 0, true},
        {31, 0, false},
        {-21, 22, false},
        // The anchor on the ship's point puts the centre 31.1 away: no contact.
        {22, 22, false},
    };
    for (const auto& c : cases) {
        ClearArena();
        PlaceShip(ShipX, ShipY);
        PutEnemy(4, 3, ShipX + c.centreDX - 22, ShipY + c.centreDY - 22);
        CheckShipContacts(State, false, NoDefeat);
        SCOPED_TRACE(testing::Message()
                     << "centre at (" << c.centreDX << ", " << c.centreDY << ")");
        EXPECT_EQ(State.EnemyAlive[4], !c.touches);
        EXPECT_EQ(State.Health, c.touches ? 90 : 100);
        const std::vector<Burst> bursts =
            c.touches ? std::vector<Burst>{{3, ShipX + c.centreDX, ShipY + c.centreDY}}
                      : std::vector<Burst>{};
        EXPECT_EQ(Explosions(), bursts);
        EXPECT_EQ(State.Score, 0);
    }

    // The ship comes within 20 of the wall, so an enemy centred beyond it can touch: the
    // arena's edge bounds only what is drawn.
    ClearArena();
    PlaceShip(20, ShipY);
    // The centre is at x -5, 25 from the ship at x 20 and so within the limit.
    PutEnemy(4, 3, -5 - 22, ShipY - 22);
    CheckShipContacts(State, false, NoDefeat);
    EXPECT_FALSE(State.EnemyAlive[4]);
    EXPECT_EQ(State.Health, 90);
}

TEST_F(ShipContact, EachContactCostsTenAndEveryOneBelowZeroRunsTheDefeat)
{
    struct Case
    {
        int health;
        int contacts;
        std::vector<int> healthAtDefeats;
        int healthAfter;
    };
    // Health of exactly 0 is no defeat. From 15, three contacts give 5, -5 and -15, so the
    // callback runs twice in the same step.
    const Case cases[] = {
        {10, 1, {}, 0},
        {5, 1, {-5}, -5},
        {15, 3, {-5, -15}, -15},
        // A game resumed after the message with health below zero loses again at its next contact.
        {-5, 1, {-15}, -15},
    };
    for (const auto& c : cases) {
        ClearArena();
        PlaceShip(ShipX, ShipY);
        State.Health = c.health;
        for (int e = 1; e <= c.contacts; ++e) {
            // The centres lie 1 to 3 units from the ship, so all of them touch. Every second slot
            // is used, so the step also has to pass over empty ones.
            PutEnemy(2 * e, e, ShipX - 22 + e, ShipY - 22);
        }
        std::vector<int> healthAtDefeats;
        std::vector<size_t> explosionsAtDefeats;
        CheckShipContacts(State, false, [&] {
            healthAtDefeats.push_back(State.Health);
            explosionsAtDefeats.push_back(Explosions().size());
        });
        SCOPED_TRACE(testing::Message()
                     << "health " << c.health << ", " << c.contacts << " contacts");
        EXPECT_EQ(healthAtDefeats, c.healthAtDefeats);
        EXPECT_EQ(State.Health, c.healthAfter);
        EXPECT_EQ(Explosions().size(), static_cast<size_t>(c.contacts))
            << "the step carries on after the defeat";
        // The defeat runs before the burst of the enemy that brought it.
        for (size_t d = 0; d < explosionsAtDefeats.size(); ++d) {
            // With three contacts and two defeats, the first defeat sees 3 - 2 + 0 = 1 burst, that
            // of the harmless first contact, and the second sees 2.
            EXPECT_EQ(explosionsAtDefeats[d], c.contacts - c.healthAtDefeats.size() + d);
        }
    }
}

TEST_F(ShipContact, BoomSoundsForEveryContactOnlyWithTheSwitchOn)
{
    ASSERT_NO_FATAL_FAILURE(LoadEffects());
    for (bool soundSwitchOn : {false, true}) {
        Stop(State.BoomSound);
        PlaceShip(ShipX, ShipY);
        // The first two centres are 0 and 8 units from the ship, the third 122. Two booms playing
        // at once show that the second contact does not cut off or skip its sound.
        PutEnemy(1, 1, ShipX - 22, ShipY - 22);
        PutEnemy(2, 2, ShipX - 30, ShipY - 22);
        PutEnemy(3, 2, ShipX + 100, ShipY);
        CheckShipContacts(State, soundSwitchOn, NoDefeat);
        EXPECT_EQ(State.BoomSound->PlayingCount(), soundSwitchOn ? 2 : 0);
        EXPECT_EQ(State.GunSound->PlayingCount(), 0);
    }
}

TEST_F(ShipContact, EnemyThatTouchesDiesThereWithoutPointsBeforeBulletsAndNovaLookForIt)
{
    PlaceShip(ShipX, ShipY);
    // The bullet lies on the enemy's anchor, and the ring at 30 units passes about 1 unit from it,
    // as the anchor is 31.1 from the ship. Either would kill the enemy if it were still alive, so
    // the missing points and popup show that the contact came first.
    PutEnemy(1, 1, ShipX - 22, ShipY - 22);
    PutBullet(1, ShipX - 22, ShipY - 22);
    State.NovaCount = 1;
    LaunchNova(State);
    FlyNova(State);
    bool particleInReach = false;
    for (int i = 1; i <= NovaParticles; ++i) {
        particleInReach =
            particleInReach || InStrikeReach(State, 1, State.NovaX[i], State.NovaY[i]);
    }
    ASSERT_TRUE(particleInReach) << "the ring passes the anchor 30 units up and left of the ship";

    CheckShipContacts(State, false, NoDefeat);
    CheckBulletHits(State);
    CheckNovaHits(State);

    EXPECT_FALSE(State.EnemyAlive[1]);
    EXPECT_EQ(State.Score, 0);
    EXPECT_TRUE(ShownPopups().empty());
    EXPECT_EQ(Explosions(), (std::vector<Burst>{{1, ShipX, ShipY}}));
    EXPECT_TRUE(State.BulletActive[1]) << "the bullet found nothing to hit";
}

} // namespace
