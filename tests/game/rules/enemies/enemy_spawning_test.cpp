// Level scaling, elite tiers, network ids and the four enemy builders.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "enemy_scene_fixture.h"
#include "game/rules/enemies/enemy_spawning.h"

namespace vn {
namespace {

using test::EnemySceneFixture;

// The scale is a level factor times a difficulty factor or, online, the mission power. The rows
// fit 0.018 per level above 1 for ordinary types and 0.03 for the Warden: at level 50, 1 + 49 x
// 0.018 = 1.882 turns 100 into 188, and 1 + 49 x 0.03 = 2.47 turns 3200 into 7904. Hero at level
// 11 is 50 x 1.18 x 4 = 236.
TEST(EnemyScalingTest, HitPointsFollowLevelDifficultyAndMissionPower) {
    struct Case {
        const char* name;
        EnemyType type;
        int level;
        int difficulty;
        bool online;
        float power;
        int base;
        int hp;
    };
    // The power has to be bounded before the result becomes an int: 50 x 1e30 does not fit, and
    // converting such a float is undefined behaviour in C++. At the bound the result is 50 x 8 =
    // 400.
    const Case cases[] = {
        {"level 1 normal keeps the base", EnemyType::Infested, 1, 0, false, 1.0f, 64, 64},
        {"level 50", EnemyType::Infested, 50, 0, false, 1.0f, 100, 188},
        {"boss at level 50", EnemyType::Warden, 50, 0, false, 1.0f, 3200, 7904},
        {"hard doubles", EnemyType::Runner, 1, 1, false, 1.0f, 50, 100},
        {"hero quadruples", EnemyType::Runner, 1, 2, false, 1.0f, 50, 200},
        {"hero at level 11", EnemyType::Runner, 11, 2, false, 1.0f, 50, 236},
        {"online uses power, not difficulty", EnemyType::Runner, 1, 2, true, 1.5f, 50, 75},
        {"online power below 1 is ignored", EnemyType::Runner, 1, 0, true, 0.5f, 50, 50},
        // Whatever the service sends, the power is at most 8 and not a number counts as 1.
        {"online power 1e30 is capped", EnemyType::Runner, 1, 0, true, 1e30f, 50, 400},
        {"online power at the float limit is capped", EnemyType::Runner, 1, 0, true, FLT_MAX, 50, 400},
        {"online power infinite is capped", EnemyType::Runner, 1, 0, true, INFINITY, 50, 400},
        {"online power not a number is ignored", EnemyType::Runner, 1, 0, true, NAN, 50, 50},
        {"online power minus infinity is ignored", EnemyType::Runner, 1, 0, true, -INFINITY, 50, 50},
        {"online power negative is ignored", EnemyType::Runner, 1, 0, true, -3.0f, 50, 50},
        {"zero rounds up to 1", EnemyType::Crawler, 1, 0, false, 1.0f, 0, 1},
        {"negative base gives 1", EnemyType::Crawler, 1, 0, false, 1.0f, -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scale and rounding are separate calls. The second one holds the floor of 1, so a zero or
        // negative base still leaves one hit point.
        const float s = enemyHpScale(static_cast<int>(c.type), c.level, c.difficulty, c.online, c.power);
        EXPECT_EQ(scaledEnemyHp(c.base, s), c.hp);
    }
}

// The tier is computed from the arguments, so the same enemy gets the same tier again. The offline
// rows fit h = (17 x n + 13 x level) mod 100, plus 7 for a Runner: n = 5 at level 40 gives 85 +
// 520 = 605, so h = 5. Online, a party of three or more has a separate roll that can grant tier 1
// even at level 1.
TEST(EnemyScalingTest, EliteTierByHashLevelAndParty) {
    struct Case {
        const char* name;
        EnemyType type;
        // The spawn id for room enemies, or the running spawn number for queued ones.
        long long n;
        int level;
        bool online;
        int party;
        float eliteScale;
        int tier;
    };
    const Case cases[] = {
        {"level 40, h 5", EnemyType::Infested, 5, 40, false, 1, 1.0f, 4},
        {"level 40, h 20", EnemyType::Infested, 0, 40, false, 1, 1.0f, 3},
        {"level 20, h 1", EnemyType::Runner, 2, 20, false, 1, 1.0f, 2},
        {"level 20, h 67", EnemyType::Runner, 0, 20, false, 1, 1.0f, 0},
        {"level 10, h 30", EnemyType::Infested, 0, 10, false, 1, 1.0f, 1},
        {"level 10, h 47", EnemyType::Infested, 1, 10, false, 1, 1.0f, 0},
        {"party of 3, roll 8 under 10", EnemyType::Infested, 3, 1, true, 3, 2.0f, 1},
        {"party of 3, roll 37", EnemyType::Infested, 4, 1, true, 3, 2.0f, 0},
        {"party of 2 never", EnemyType::Infested, 3, 1, true, 2, 2.0f, 0},
        {"offline party ignored", EnemyType::Infested, 3, 1, false, 3, 2.0f, 0},
        {"crawler never", EnemyType::Crawler, 5, 40, true, 5, 20.0f, 0},
        {"nest never", EnemyType::CrawlerNest, 5, 40, true, 5, 20.0f, 0},
        {"warden never", EnemyType::Warden, 5, 40, true, 5, 20.0f, 0},
        {"certain party roll", EnemyType::Spitter, 77, 1, true, 5, 20.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rollEliteTier(static_cast<int>(c.type), c.n, c.level, c.online, c.party, c.eliteScale), c.tier);
    }
}

// Sweeps types 0 to 4 with ids from -50 to 499, since the level limits must hold whatever the hash
// yields. Negative ids matter because a C++ remainder keeps their sign, and a negative h could
// slip under a threshold meant for small values.
TEST(EnemyScalingTest, NoTierFourBelowLevelFortyAndNoEliteBelowTenOffline) {
    for (int type = 0; type <= 4; ++type) {
        for (long long n = -50; n < 500; ++n) {
            EXPECT_LT(rollEliteTier(type, n, 39, false, 1, 1.0f), 4);
            EXPECT_EQ(rollEliteTier(type, n, 9, false, 1, 1.0f), 0);
        }
    }
}

// A room id is 1000000 + 100000 x room + spawn id, so room 3 with id 50 gives 1300050. A negative
// spawn id counts as 0, and room 11 gets the numbers of room 0. The Warden sits 90000 into its
// room's block: 1000000 + 10 x 100000 + 90000 = 2090000.
TEST(EnemyNetIdTest, RoomBlocksAndTheBoss) {
    EXPECT_EQ(roomEnemyNetId(3, 50), 1300050);
    EXPECT_EQ(roomEnemyNetId(0, 12), 1000012);
    EXPECT_EQ(roomEnemyNetId(3, -4), 1300000);
    EXPECT_EQ(roomEnemyNetId(11, 50), 1000050);
    EXPECT_EQ(wardenNetId(10), 2090000);
    EXPECT_EQ(wardenNetId(11), 1090000);
}

// The position is given in tiles of 32 units: 10.5 x 32 = 336 and 5 x 32 = 160. Home, navigation
// goal and target start at that same point, and the enemy starts unaware.
TEST(SpawnRoomEnemyTest, FillsTheRecordFromTileSpawnId) {
    EnemySceneFixture f;
    spawnRoomEnemy(f.scene, EnemyType::Runner, 10.5f, 5.0f, 50, 7);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    const Enemy& e = f.core.enemies[0];
    EXPECT_EQ(e.type, static_cast<int>(EnemyType::Runner));
    EXPECT_FLOAT_EQ(e.pos.x, 336.0f);
    EXPECT_FLOAT_EQ(e.pos.y, 160.0f);
    EXPECT_FLOAT_EQ(e.homePos.x, 336.0f);
    EXPECT_FLOAT_EQ(e.navGoal.y, 160.0f);
    EXPECT_FLOAT_EQ(e.targetPos.x, 336.0f);
    EXPECT_EQ(e.hp, 50);
    EXPECT_EQ(e.maxHp, 50);
    EXPECT_TRUE(e.alive);
    // The id sets the facing, so neighbours look different ways: 1.137 x 7 = 7.959 radians, less a
    // full turn, is 1.676.
    EXPECT_NEAR(e.facing.x, std::cos(1.137f * 7.0f), 1e-5f);
    EXPECT_NEAR(e.facing.y, std::sin(1.137f * 7.0f), 1e-5f);
    EXPECT_EQ(e.dir8, 4);  // about 96 degrees: facing down
    EXPECT_EQ(e.netId, 0);
    EXPECT_EQ(e.awareState, 0);
    EXPECT_FLOAT_EQ(e.awareness, 0.0f);
    EXPECT_FLOAT_EQ(e.corpseDuration, 6.0f);
    EXPECT_FLOAT_EQ(e.deathDir.y, 1.0f);
    // The values fit 0.8 + 0.28 x (id mod 5): 7 leaves 2, so 0.8 + 0.56 = 1.36.
    EXPECT_NEAR(e.rangedCooldown, 1.36f, 1e-6f);
    // Part hit points do not follow the body's: part 2 has 160 here with a body of 50, and also on
    // the Warden with 3200.
    EXPECT_EQ(e.partHp[0].hp, 100);
    EXPECT_EQ(e.partHp[1].max, 100);
    EXPECT_EQ(e.partHp[2].hp, 160);
    EXPECT_EQ(e.partHp[2].max, 160);
    EXPECT_EQ(e.bossPhase, 1);
    EXPECT_EQ(e.strafeSign, 1);
    EXPECT_EQ(e.eliteTier, 0);
    EXPECT_FLOAT_EQ(e.nestTimer, 0.0f);
}

TEST(SpawnRoomEnemyTest, NestTimerParityNegativeIdsAndOnlineIds) {
    EnemySceneFixture f;
    spawnRoomEnemy(f.scene, EnemyType::CrawlerNest, 37.0f, 16.0f, 150, 20);
    EXPECT_FLOAT_EQ(f.core.enemies.back().nestTimer, 1.7f);
    EXPECT_EQ(f.core.enemies.back().strafeSign, -1);
    EXPECT_NEAR(f.core.enemies.back().rangedCooldown, 0.8f, 1e-6f);

    // Remainders keep the sign of the id.
    spawnRoomEnemy(f.scene, EnemyType::Infested, 5.0f, 5.0f, 60, -3);
    // -3 mod 5 stays -3, so the cooldown starts below zero.
    EXPECT_NEAR(f.core.enemies.back().rangedCooldown, 0.8f - 0.84f, 1e-6f);
    // Odd ids get 1 and even ids -1. In C++ -3 % 2 is -1, so a test for a remainder of exactly 1
    // would take this id for even.
    EXPECT_EQ(f.core.enemies.back().strafeSign, 1);

    // Offline the net id stays 0; from here on it is built from the room and the spawn id.
    f.online.onlineMissionActive = true;
    f.mission.room = 3;
    spawnRoomEnemy(f.scene, EnemyType::Infested, 5.0f, 5.0f, 60, 50);
    EXPECT_EQ(f.core.enemies.back().netId, 1300050);
    f.mission.room = 11;
    spawnRoomEnemy(f.scene, EnemyType::Infested, 5.0f, 5.0f, 60, 50);
    EXPECT_EQ(f.core.enemies.back().netId, 1000050);
}

// The level scale comes first and the tier bonus goes on top. As tier 2 adds no hit points, the
// level 20 enemy ends at 134, below the 145 of the level 10 one.
TEST(SpawnRoomEnemyTest, TierOneEliteIsAQuarterTougher) {
    EnemySceneFixture f;
    f.core.profile.level = 10;  // type 0, id 0: h = 30, tier 1
    spawnRoomEnemy(f.scene, EnemyType::Infested, 5.0f, 5.0f, 100, 0);
    const Enemy& e = f.core.enemies.back();
    EXPECT_EQ(e.eliteTier, 1);
    EXPECT_EQ(e.maxHp, 145);  // 100 x 1.162 = 116, x 1.25
    EXPECT_EQ(e.hp, 145);

    f.core.profile.level = 20;  // type 1, id 2: h = 1, tier 2 leaves hit points alone
    spawnRoomEnemy(f.scene, EnemyType::Runner, 5.0f, 5.0f, 100, 2);
    EXPECT_EQ(f.core.enemies.back().eliteTier, 2);
    EXPECT_EQ(f.core.enemies.back().maxHp, 134);  // 100 x 1.342
}

// Tile (10, 10) is the point (320, 320), only 20 units from the operative, so the search goes on
// to offsets of one tile. The diagonal one is the first far enough: sqrt(32 x 32 + 52 x 52) is
// about 61.
TEST(CombatEventSpawnTest, FirstFreeCandidateAwayFromTheOperative) {
    EnemySceneFixture f;
    f.core.playerPos = {320.0f, 300.0f};
    // The first five candidates lie within 58 units; (32, 32) is 61 away.
    spawnCombatEventEnemy(f.scene, EnemyType::Runner, 10.0f, 10.0f, 54, 210);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    const Enemy& e = f.core.enemies[0];
    EXPECT_FLOAT_EQ(e.pos.x, 352.0f);
    EXPECT_FLOAT_EQ(e.pos.y, 352.0f);
    // Home is the place actually chosen, not the requested tile.
    EXPECT_FLOAT_EQ(e.homePos.x, 352.0f);
    // Event enemies arrive already engaged with the operative as target, whereas room enemies
    // start at state 0.
    EXPECT_EQ(e.awareState, 3);
    EXPECT_FLOAT_EQ(e.awareness, 1.0f);
    EXPECT_FLOAT_EQ(e.stateTimer, 4.0f);
    EXPECT_FLOAT_EQ(e.targetPos.x, 320.0f);
    EXPECT_FLOAT_EQ(e.navGoal.y, 300.0f);
}

// In the first half the operative is far away, so walls alone decide. The blocked tile covers 320
// to 352 on both axes, which puts the first two candidates on its edge.
TEST(CombatEventSpawnTest, WallsPushToTheNextCandidateAndNoPlaceMeansNoEnemy) {
    EnemySceneFixture f;
    f.core.playerPos = {1000.0f, 900.0f};
    f.wall(10, 10);
    // (320, 320) and (352, 320) touch the wall tile; (288, 320) is clear.
    spawnCombatEventEnemy(f.scene, EnemyType::Crawler, 10.0f, 10.0f, 18, 212);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.enemies[0].pos.x, 288.0f);
    EXPECT_FLOAT_EQ(f.core.enemies[0].pos.y, 320.0f);

    EnemySceneFixture g;
    // The diagonals are the farthest candidates, at about 45.3 units, and still too near. The
    // spawn is then dropped, not forced onto the requested point.
    g.core.playerPos = {320.0f, 320.0f};  // every candidate within 46 units
    spawnCombatEventEnemy(g.scene, EnemyType::Crawler, 10.0f, 10.0f, 18, 212);
    EXPECT_TRUE(g.core.enemies.empty());
}

// The new enemy goes into the caller's list and core.enemies stays untouched, so a caller can
// queue spawns while walking core.enemies.
TEST(QueuedSpawnTest, GoesToThePendingListEngagedWithSequentialIds) {
    EnemySceneFixture f;
    f.core.profile.level = 10;
    std::vector<Enemy> out;
    queueEnemyAiSpawn(f.scene, out, EnemyType::Infested, Vec2{100.0f, 200.0f}, 100);
    EXPECT_TRUE(f.core.enemies.empty());
    ASSERT_EQ(out.size(), 1u);
    // This reference holds until the next queued spawn, because a growing vector may move its
    // elements. The checks on it therefore come before the later calls.
    const Enemy& first = out[0];
    EXPECT_FLOAT_EQ(first.homePos.x, 100.0f);
    EXPECT_FLOAT_EQ(first.targetPos.x, 300.0f);
    EXPECT_FLOAT_EQ(first.navGoal.y, 300.0f);
    // Faces the operative: (300, 300) - (100, 200) = (200, 100), which normalises to (2, 1) /
    // sqrt(5).
    EXPECT_NEAR(first.facing.x, 2.0f / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(first.facing.y, 1.0f / std::sqrt(5.0f), 1e-5f);
    EXPECT_EQ(first.awareState, 3);
    EXPECT_FLOAT_EQ(first.stateTimer, 0.0f);
    EXPECT_FLOAT_EQ(first.awareness, 1.0f);
    EXPECT_FLOAT_EQ(first.rangedCooldown, 1.0f);
    EXPECT_EQ(first.strafeSign, 1);  // trunc(100 / 32) = 3
    EXPECT_FLOAT_EQ(first.nestTimer, 0.0f);
    EXPECT_EQ(first.netId, 0);
    // Spawn number 0 at level 10: tier 1.
    EXPECT_EQ(first.eliteTier, 1);
    EXPECT_EQ(first.maxHp, 145);

    // The pending list counts: spawn number 1 is not elite.
    f.online.onlineMissionActive = true;
    // One enemy is pending and none is in core.enemies, so this is number 1: 17 + 130 = 147, h =
    // 47, no elite at level 10. Its hit points are 100 x 1.162, rounded to 116.
    queueEnemyAiSpawn(f.scene, out, EnemyType::Infested, Vec2{64.0f, 200.0f}, 100);
    queueEnemyAiSpawn(f.scene, out, EnemyType::Infested, Vec2{64.0f, 200.0f}, 100);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].eliteTier, 0);
    EXPECT_EQ(out[1].maxHp, 116);
    EXPECT_EQ(out[1].strafeSign, -1);  // trunc(64 / 32) = 2
    EXPECT_EQ(out[1].netId, 500000000);
    EXPECT_EQ(out[2].netId, 500000001);
    // The two online spawns took one id each, and the counter holds the next free one.
    EXPECT_EQ(f.online.nextEnemyId, 500000002u);
}

// The Warden appears 300 units above the operative, already engaged and facing down. One call
// changes the enemy list, the active flag, sounds, lights, sound pulses and the status line, so
// the test reads them all.
TEST(WardenSpawnTest, BossEntranceOnceWithItsSignals) {
    EnemySceneFixture f;
    f.core.playerPos = {880.0f, 828.0f};
    spawnWarden(f.scene);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    const Enemy& w = f.core.enemies[0];
    EXPECT_TRUE(f.core.wardenActive);
    EXPECT_EQ(w.type, static_cast<int>(EnemyType::Warden));
    EXPECT_FLOAT_EQ(w.pos.x, 880.0f);
    EXPECT_FLOAT_EQ(w.pos.y, 528.0f);
    EXPECT_EQ(w.hp, 3200);
    EXPECT_EQ(w.maxHp, 3200);
    EXPECT_EQ(w.eliteTier, 0);
    EXPECT_EQ(w.awareState, 3);
    EXPECT_FLOAT_EQ(w.stateTimer, 10.0f);
    EXPECT_FLOAT_EQ(w.awareness, 1.0f);
    EXPECT_FLOAT_EQ(w.rangedCooldown, 1.5f);
    EXPECT_EQ(w.strafeSign, 1);
    EXPECT_FLOAT_EQ(w.facing.y, 1.0f);
    EXPECT_EQ(w.dir8, 4);
    EXPECT_FLOAT_EQ(w.targetPos.y, 828.0f);
    EXPECT_EQ(w.bossPhase, 1);
    EXPECT_EQ(w.partHp[2].max, 160);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::bossRoar);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(f.sounds[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.0f);
    ASSERT_EQ(f.core.lights.size(), 1u);
    // The light sits 25 units above the Warden: 528 - 25 = 503.
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, 503.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 188.0f);
    EXPECT_EQ(f.core.lights[0].color, (std::array<std::uint8_t, 3>{255, 62, 42}));
    EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.48f);
    EXPECT_TRUE(f.core.lights[0].flag);
    ASSERT_EQ(f.core.soundPulses.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 480.0f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].life, 0.7f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].pos.x, 880.0f);
    EXPECT_EQ(f.core.statusText, "BOSS LOCKDOWN // BLACK RELAY WARDEN");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 3.4f);

    // A second entrance while it lives changes nothing.
    f.core.statusText = "KEEP";
    // KEEP differs from the entrance text, so even writing the same banner again would be noticed.
    spawnWarden(f.scene);
    EXPECT_EQ(f.core.enemies.size(), 1u);
    EXPECT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.core.statusText, "KEEP");
}

// The mission id picks the banner text, and the online power multiplies the Warden's own level
// scale.
TEST(WardenSpawnTest, LunarOnlineAndLevelScaling) {
    EnemySceneFixture f;
    f.mission.missionId = "lunar_outpost";
    f.mission.room = 10;
    f.online.onlineMissionActive = true;
    f.onlineMission.enemyPowerScale = 2.0f;
    // With a party of 5 and a scale of 20 the tier table calls the party roll certain for a
    // Spitter. A tier of 0 below therefore shows that the Warden is excluded, not that a roll
    // failed.
    f.onlineMission.partySize = 5;
    f.onlineMission.eliteScale = 20.0f;
    f.core.profile.level = 50;
    spawnWarden(f.scene);
    const Enemy& w = f.core.enemies.at(0);
    EXPECT_EQ(w.netId, 2090000);
    EXPECT_EQ(w.maxHp, 15808);  // 3200 x 2.47 x 2
    EXPECT_EQ(w.eliteTier, 0);
    EXPECT_EQ(f.core.statusText, "LUNAR LOCKDOWN // SENTINEL MK-IV ONLINE");
}

// The result goes into both hp and maxHp, so a wounded enemy comes out at full health, and a
// second call would scale again from the raised value. The old tier is overwritten: the 3 set here
// becomes 0 at the fixture's starting level.
TEST(ScaleForLevelTest, RescalesCurrentHitPointsAndRerollsTheTier) {
    EnemySceneFixture f;
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f}, 100);
    e.eliteTier = 3;
    scaleEnemyForLevel(f.scene, e, 1);
    EXPECT_EQ(e.eliteTier, 0);
    EXPECT_EQ(e.hp, 100);
    EXPECT_EQ(e.maxHp, 100);

    f.core.profile.level = 10;
    // Hard doubles the hit points but leaves the tier alone: number 0 at level 10 still gives h =
    // 30 and tier 1.
    f.mission.activeDifficulty = 1;
    Enemy g = f.enemy(EnemyType::Infested, {100.0f, 100.0f}, 50);
    g.maxHp = 999;  // the current hit points are the base
    scaleEnemyForLevel(f.scene, g, 0);
    EXPECT_EQ(g.eliteTier, 1);
    EXPECT_EQ(g.maxHp, 145);  // 50 x 1.162 x 2 = 116.2 -> 116, x 1.25
    EXPECT_EQ(g.hp, 145);
}

}  // namespace
}  // namespace vn
