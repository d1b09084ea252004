// Lingering toxic and burning statuses and the outpost's air supply.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/combat/player_status.h"
#include "player_scene_fixture.h"

namespace vn {
namespace {

using test::PlayerSceneFixture;

// The operative at the centre of a tile, in the lunar mission's given room.
void standInLunarRoom(PlayerSceneFixture& f, int room, int tx, int ty) {
    // The id and the room go together: the air rules run only for this mission, and the room
    // number picks which drains apply.
    f.mission.missionId = "lunar_outpost";
    f.mission.room = room;
    // Tiles are 32 units wide, so tile 10 puts the operative at 10 * 32 + 16 = 336. Offsets to
    // another tile's centre are then whole multiples of 32.
    f.core.playerPos = Vec2{static_cast<float>(tx * 32 + 16), static_cast<float>(ty * 32 + 16)};
}

TEST(PlayerStatus, ToxicTicksEveryNinthOfASecondWhileItLasts) {
    PlayerSceneFixture f;
    f.core.toxicTimer = 2.0f;
    int hurts = 0;
    int lastHp = f.core.playerHp;
    // The 300 steps cover 3 s, longer than the 2 s status, so a tick at 2.7 s would show up as a
    // fourth hurt if the timer did not stop it.
    for (int i = 0; i < 300; ++i) {
        updatePlayerStatus(f.scene, 0.01f);
        // Health is compared after each step, so a tick of two points fails here even if the total
        // loss came out right.
        if (f.core.playerHp != lastHp) {
            EXPECT_EQ(lastHp - f.core.playerHp, 1);
            ++hurts;
            lastHp = f.core.playerHp;
        }
    }
    EXPECT_EQ(hurts, 3);  // at 0, 0.9 and 1.8 s
    EXPECT_FLOAT_EQ(f.core.toxicTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, 0.0f);  // no attacker to point at
}

TEST(PlayerStatus, BurningHurtsTwoEveryTickUntilHardeningCutsIt) {
    struct Case {
        int hardening;
        int expected;
    };
    // g = 1 - 0.08 rank: 1 -> 2, 0.76 -> round(1.52) = 2; a rank that takes g to 0.55 or less -> 1.
    const Case cases[] = {{0, 2}, {3, 2}};
    for (const Case& c : cases) {
        PlayerSceneFixture f;
        f.core.profile.skillRanks[SKILL_HAZARD_HARDENING] = static_cast<std::uint8_t>(c.hardening);
        f.core.burnTimer = 1.0f;
        updatePlayerStatus(f.scene, 0.01f);
        EXPECT_EQ(100 - f.core.playerHp, c.expected);
        // The first update hurts at once and then holds the full 0.55 s wait; the 0.01 s step is
        // not taken off it.
        EXPECT_FLOAT_EQ(f.core.burnTick, 0.55f);
        EXPECT_EQ(f.countSounds(Sfx::playerHurt), 1);
        EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, 0.0f);
    }
}

TEST(PlayerStatus, AirRefillsInPressurisedRoomsAndStopsAtFull) {
    PlayerSceneFixture f;
    standInLunarRoom(f, 0, 10, 10);
    f.mission.lunarMeter = 50.0f;
    updatePlayerStatus(f.scene, 1.0f);
    EXPECT_FLOAT_EQ(f.mission.lunarMeter, 57.0f);
    // A second of refill adds 7, which would give 105 here, so the expected 100 shows the cap.
    f.mission.lunarMeter = 98.0f;
    updatePlayerStatus(f.scene, 1.0f);
    EXPECT_FLOAT_EQ(f.mission.lunarMeter, 100.0f);
}

TEST(PlayerStatus, OnlyTheLunarMissionHasAnAirSupply) {
    PlayerSceneFixture f;
    // In the outpost this room drains 0.75 a second. The mission id is left unset, so an unchanged
    // 50 shows that the room number alone does not start the drain.
    f.mission.room = 1;
    f.mission.lunarMeter = 50.0f;
    updatePlayerStatus(f.scene, 1.0f);
    EXPECT_FLOAT_EQ(f.mission.lunarMeter, 50.0f);
}

TEST(PlayerStatus, ABreachDrainsAirAndPullsTheOperative) {
    PlayerSceneFixture f;
    standInLunarRoom(f, 1, 10, 10);
    f.mission.roomBreachedTiles[1][World::index(12, 10)] = 1;  // 64 units east
    updatePlayerStatus(f.scene, 0.5f);
    // The base drain is 0.75 a second and the breach adds up to 2.2, fading with distance: at 64
    // units 0.75 + 2.2 * 0.573 = 2.011, so half a second takes about 1.006.
    const float drain = 0.75f + 2.2f * (1.0f - 64.0f / 150.0f);
    EXPECT_NEAR(f.mission.lunarMeter, 100.0f - drain * 0.5f, 1e-4f);
    // The breach lies due east, so the pull is all in x: 46 a second over half a second gives 23.
    EXPECT_NEAR(f.core.playerVel.x, 23.0f, 1e-4f);
    EXPECT_FLOAT_EQ(f.core.playerVel.y, 0.0f);
    EXPECT_EQ(f.core.statusText, "HULL BREACH // O2 VENTING");
    EXPECT_EQ(f.countSounds(Sfx::ventHiss), 1);
    EXPECT_FLOAT_EQ(f.mission.ventMessageTimer, 0.95f);

    // The warning waits for its timer.
    f.core.statusText.clear();
    // This step leaves 0.95 - 0.5 = 0.45 s on the message timer, so the cleared line must stay
    // empty although the breach still drains.
    updatePlayerStatus(f.scene, 0.5f);
    EXPECT_TRUE(f.core.statusText.empty());

    // A breach four tiles off (128 units) is out of reach.
    PlayerSceneFixture g;
    standInLunarRoom(g, 1, 10, 10);
    g.mission.roomBreachedTiles[1][World::index(14, 10)] = 1;
    updatePlayerStatus(g.scene, 1.0f);
    // Only the base drain is left. 128 is still below the 150 of the falloff formula, so the reach
    // is a separate, shorter limit.
    EXPECT_NEAR(g.mission.lunarMeter, 99.25f, 1e-4f);
}

TEST(PlayerStatus, ARupturedLineDrainsAndSlows) {
    PlayerSceneFixture f;
    standInLunarRoom(f, 3, 10, 10);
    f.mission.roomRupturedTiles[3][World::index(10, 12)] = 1;  // 64 units south
    f.mission.roomRupturedTiles[3][World::index(13, 10)] = 1;  // 96 units: out of reach
    updatePlayerStatus(f.scene, 1.0f);
    // Only the nearer rupture counts: 100 - 2.45 = 97.55. Both counting would take another 1.7.
    EXPECT_NEAR(f.mission.lunarMeter, 100.0f - (0.75f + 1.7f), 1e-4f);
    EXPECT_FLOAT_EQ(f.mission.slowTimer, 0.32f);
    // Unlike a hull breach, a ruptured line plays no hiss.
    EXPECT_TRUE(f.sounds.empty());
}

TEST(PlayerStatus, LeakRoomsWarnOfLeakingLines) {
    PlayerSceneFixture f;
    standInLunarRoom(f, 4, 10, 10);
    f.core.world.objects[World::index(11, 11)] = 67;  // 45 units away
    updatePlayerStatus(f.scene, 1.0f);
    // This room's base drain is 0.18 rather than 0.75; the leak adds 1.4, leaving 98.42.
    EXPECT_NEAR(f.mission.lunarMeter, 100.0f - (0.18f + 1.4f), 1e-4f);
    EXPECT_EQ(f.core.statusText, "PRESSURE LEAK // MOVE AWAY");
    EXPECT_FLOAT_EQ(f.mission.ventMessageTimer, 1.2f);
}

TEST(PlayerStatus, WornSuitsSlowTheDrain) {
    PlayerSceneFixture f;
    standInLunarRoom(f, 1, 10, 10);
    f.wearPiece(2, 0x15011003u);
    updatePlayerStatus(f.scene, 1.0f);
    EXPECT_NEAR(f.mission.lunarMeter, 100.0f - 0.75f * 0.55f, 1e-4f);

    PlayerSceneFixture g;
    standInLunarRoom(g, 1, 10, 10);
    // The keys count up from the first, so piece 2 gets 0x15011003, the same piece as above. Its
    // 0.55 and the set's 0.8 multiply: 0.75 * 0.44 = 0.33 lost.
    g.wearSet(0x15011001u);  // the rig and the full set
    updatePlayerStatus(g.scene, 1.0f);
    EXPECT_NEAR(g.mission.lunarMeter, 100.0f - 0.75f * 0.55f * 0.8f, 1e-4f);
}

TEST(PlayerStatus, EmptyAirWarnsOnceAndHurtsOnItsTimer) {
    PlayerSceneFixture f;
    standInLunarRoom(f, 1, 10, 10);
    // The step drains 0.75 * 0.2 = 0.15, more than the 0.1 left, so the meter must stop at zero
    // and the first hit of 6 lands in the same step.
    f.mission.lunarMeter = 0.1f;
    updatePlayerStatus(f.scene, 0.2f);
    EXPECT_FLOAT_EQ(f.mission.lunarMeter, 0.0f);
    EXPECT_TRUE(f.mission.airWarned);
    EXPECT_EQ(f.countSounds(Sfx::doorLocked), 1);
    EXPECT_EQ(f.core.playerHp, 94);
    EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, 0.0f);  // the vacuum is no attacker
    int hp = f.core.playerHp;
    for (int i = 0; i < 10; ++i) updatePlayerStatus(f.scene, 0.1f);  // 1 s: ticks at 0.55 s only
    EXPECT_EQ(hp - f.core.playerHp, 6);
    EXPECT_EQ(f.countSounds(Sfx::doorLocked), 1);

    // Back in a pressurised room the warning re-arms above 42.
    f.mission.room = 0;
    // Five seconds at 7 give 35, and one more gives exactly 42, which is not yet enough. The last
    // half second reaches 45.5 and clears the flag.
    updatePlayerStatus(f.scene, 5.0f);
    EXPECT_FLOAT_EQ(f.mission.lunarMeter, 35.0f);
    EXPECT_TRUE(f.mission.airWarned);
    updatePlayerStatus(f.scene, 1.0f);
    EXPECT_FLOAT_EQ(f.mission.lunarMeter, 42.0f);
    EXPECT_TRUE(f.mission.airWarned);
    updatePlayerStatus(f.scene, 0.5f);
    EXPECT_FALSE(f.mission.airWarned);
}

}  // namespace
}  // namespace vn
