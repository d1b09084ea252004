// The encounter director: its gates (run scene, warden fight), both timers, the ambient cues
// drawn from the run's second engine, the entry point choice, the type sequence over waves by
// restored relays, the reinforcement record and the cap of live enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "enemy_scene_fixture.h"
#include "game/rules/enemies/encounter_director.h"

namespace vn {
namespace {

using test::EnemySceneFixture;

// Checks the director at two levels: its lookup functions are called directly with chosen wave
// counters, then updateDirector is stepped on a small scene and the resulting state is read back.
// The struct supplies that scene, with the operative placed so that distance alone rules out no
// entry point, plus helpers to fill the enemy list and to block grid cells. Tests of the update
// set a timer at or just above zero before the call, so a single short frame makes it run out.
// Results are then read from the shared core (enemies, timers, wave counter, lights, sound pulses)
// and from the recorded sounds. Most tests build a fresh fixture per case, because the wave
// counter and the enemy list carry over between updates.
struct DirectorFixture : EnemySceneFixture {
    DirectorFixture() {
        // The middle of the room: every entry point is at least 250 away.
        core.playerPos = Vec2{800.0f, 528.0f};
    }
    // Appends n enemies in a row, 10 units apart from x = 400, so 13 of them end at x = 520.
    // Passing false for alive makes corpses that still take up places in the list, which lets a
    // test tell a count of the living from the size of the list.
    void aliveEnemies(int n, bool alive = true) {
        for (int i = 0; i < n; ++i) {
            Enemy e = enemy(EnemyType::Infested, Vec2{400.0f + 10.0f * static_cast<float>(i), 600.0f});
            e.alive = alive;
            core.enemies.push_back(e);
        }
    }
    // Turns a world position into a grid cell by dividing by the cell size of 32 and truncating,
    // so (800, 528) gives cell (25, 16). Truncation goes towards zero, so this suits only
    // positions that are not negative.
    void wallUnder(Vec2 p) { wall(static_cast<int>(p.x / 32.0f), static_cast<int>(p.y / 32.0f)); }
};

TEST(DirectorTypeTest, TypeSequenceByRelaysOverWaves) {
    using T = EnemyType;
    // The index into types is the wave number, so each row is the opening six waves for one relay
    // count.
    struct Case {
        int relays;
        T types[6];
    };
    // One relay adds the runner, and two add both the spitter and the stalker. The third relay
    // changes nothing more, and a negative count behaves like zero.
    const Case cases[] = {
        {0, {T::Infested, T::Infested, T::Infested, T::Infested, T::Infested, T::Infested}},
        {-1, {T::Infested, T::Infested, T::Infested, T::Infested, T::Infested, T::Infested}},
        {1, {T::Infested, T::Runner, T::Infested, T::Infested, T::Runner, T::Infested}},
        {2, {T::Infested, T::Runner, T::Spitter, T::Stalker, T::Runner, T::Infested}},
        {3, {T::Infested, T::Runner, T::Spitter, T::Stalker, T::Runner, T::Infested}},
    };
    for (const Case& k : cases) {
        for (int w = 0; w < 6; ++w) {
            EXPECT_EQ(directorReinforcementType(k.relays, w), k.types[w]) << k.relays << " wave " << w;
        }
    }
    // Later waves: the stalker every fifth from 3, then the spitter every fourth from 2.
    EXPECT_EQ(directorReinforcementType(2, 8), T::Stalker);
    // Wave 10 is 1 modulo 3, a runner's turn, and also 2 modulo 4, so this shows the spitter going
    // before the runner.
    EXPECT_EQ(directorReinforcementType(2, 10), T::Spitter);
    // Wave 13 is 1 modulo 3 and 3 modulo 5: the stalker goes before the runner as well.
    EXPECT_EQ(directorReinforcementType(2, 13), T::Stalker);
    EXPECT_EQ(directorReinforcementType(1, 7), T::Runner);
}

TEST(DirectorTypeTest, BaseHitPointsAndDelays) {
    EXPECT_EQ(directorReinforcementHp(EnemyType::Infested), 68);
    EXPECT_EQ(directorReinforcementHp(EnemyType::Runner), 48);
    EXPECT_EQ(directorReinforcementHp(EnemyType::Spitter), 58);
    EXPECT_EQ(directorReinforcementHp(EnemyType::Stalker), 54);
    // Each table runs one step past its cycle. Spawn delays repeat after three waves (wave 3 is
    // back at 8) and cue delays after four (wave 4 is back at 6).
    const float spawnDelays[] = {8.0f, 10.0f, 12.0f, 8.0f};
    const float cueDelays[] = {6.0f, 7.0f, 8.0f, 9.0f, 6.0f};
    for (int w = 0; w < 4; ++w) EXPECT_FLOAT_EQ(directorSpawnDelay(w), spawnDelays[w]);
    for (int w = 0; w < 5; ++w) EXPECT_FLOAT_EQ(directorAmbienceDelay(w), cueDelays[w]);
}

// The wave modulo 6 gives the starting index, and the search moves forward from there until a
// point is both unblocked and at least 250 from the operative. Wave 7 therefore starts at 1.
TEST(DirectorEntryTest, FirstFreePointFarEnoughFromTheOperative) {
    DirectorFixture f;
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, 0), 0);
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, 4), 4);
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, 7), 1);

    // Standing on entry 0: it is passed over for entry 1.
    EXPECT_EQ(directorEntryPoint(f.core.world, DIRECTOR_ENTRY_POINTS[0], 0), 1);
    // Exactly 250 away still counts.
    EXPECT_EQ(directorEntryPoint(f.core.world, DIRECTOR_ENTRY_POINTS[2] + Vec2{0.0f, 250.0f}, 2), 2);
    // One unit closer than the limit is enough to reject entry 2, and the search settles on 3.
    // Together with the check above, this pins the comparison as inclusive.
    EXPECT_EQ(directorEntryPoint(f.core.world, DIRECTOR_ENTRY_POINTS[2] + Vec2{0.0f, 249.0f}, 2), 3);

    // A blocked point is skipped.
    f.wallUnder(DIRECTOR_ENTRY_POINTS[3]);
    // The wall stays in place for the rest of this test, so waves 9 and -3, which both start at
    // index 3, also end at 4.
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, 3), 4);
    // The wave wraps around the six points.
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, 9), 4);
    // A negative counter still picks a point of the table.
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, -2), 4);
    // The C++ remainder of -3 by 6 is -3, which would index before the table. The wrap has to
    // bring it to 3, and the wall there passes it on to 4.
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, -3), 4);
    // The same value is 2 modulo 4, the spitter's turn, so the expected stalker also shows which
    // of the two goes first.
    EXPECT_EQ(directorReinforcementType(2, -2), EnemyType::Stalker);  // -2 is 3 modulo 5
}

// The last entry point lies east of the rooms' outer wall, on open grid no door reaches: a
// reinforcement there could never be fought and the room would never count as cleared.
TEST(DirectorEntryTest, NoPointOutsideTheRoomWalls) {
    for (WarehouseRoom room : {WarehouseRoom::InsertionBay, WarehouseRoom::StorageA, WarehouseRoom::BlackRelayCore}) {
        World world;
        world.buildWarehouseRoom(room, 0, false);
        const Vec2 player{784.0f, 528.0f};
        // Six consecutive waves start the search at each index once, so entry 5 is tried as a
        // start and as a point reached by moving on.
        for (int wave = 0; wave < 6; ++wave) {
            const int entry = directorEntryPoint(world, player, wave);
            EXPECT_NE(entry, 5) << static_cast<int>(room) << " wave " << wave;
        }
        // Entry 5's turn goes to the next free point, the first one.
        EXPECT_EQ(directorEntryPoint(world, player, 5), 0) << static_cast<int>(room);
    }
    // Even on an empty grid it is passed over.
    DirectorFixture f;
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, 5), 0);
    // -1 wraps to 5, the excluded point, and the search then wraps again past the end of the table
    // to 0.
    EXPECT_EQ(directorEntryPoint(f.core.world, f.core.playerPos, -1), 0);
}

// The search gives up after trying the whole table and returns -1, whatever index it starts from.
// Callers must test for this before using the result as an index.
TEST(DirectorEntryTest, AnOperativeNearEveryFreePointBlocksThemAll) {
    DirectorFixture f;
    // Only entry 1 and 2 stay free; the operative between them is within 250 of both.
    for (int i : {0, 3, 4, 5}) f.wallUnder(DIRECTOR_ENTRY_POINTS[static_cast<std::size_t>(i)]);
    const Vec2 between{880.0f, 200.0f};
    for (int w = 0; w < 6; ++w) EXPECT_EQ(directorEntryPoint(f.core.world, between, w), -1) << w;
}

TEST(DirectorTest, BringsOneReinforcementWhenItsTimerRunsOut) {
    DirectorFixture f;
    // The frame of 0.02 is longer than the 0.01 left, so the timer crosses zero within this one
    // update, while the ambience timer stays well above it.
    f.core.directorTimer = 0.01f;
    f.core.ambienceTimer = 5.0f;
    updateDirector(f.scene, 0.02f);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    const Enemy& e = f.core.enemies[0];
    const Vec2 at = DIRECTOR_ENTRY_POINTS[0];
    EXPECT_EQ(e.type, static_cast<int>(EnemyType::Infested));
    EXPECT_EQ(e.pos.x, at.x);
    EXPECT_EQ(e.pos.y, at.y);
    EXPECT_EQ(e.homePos.x, at.x);
    EXPECT_EQ(e.navGoal.y, at.y);
    EXPECT_EQ(e.targetPos.x, at.x);
    EXPECT_EQ(e.hp, 68);  // level 1, normal threat: the base unchanged
    EXPECT_EQ(e.maxHp, 68);
    EXPECT_TRUE(e.alive);
    EXPECT_FLOAT_EQ(e.corpseDuration, 6.0f);
    EXPECT_EQ(e.deathDir.y, 1.0f);
    EXPECT_EQ(e.partHp[2].hp, 160);
    EXPECT_EQ(e.partHp[2].max, 160);
    EXPECT_EQ(e.partHp[0].hp, 100);
    EXPECT_EQ(e.bossPhase, 1);
    // The new enemy faces the operative from its entry point, and dir8 must be derived from that
    // same vector so the two agree.
    const Vec2 toPlayer = normalize(f.core.playerPos - at);
    EXPECT_FLOAT_EQ(e.facing.x, toPlayer.x);
    EXPECT_FLOAT_EQ(e.facing.y, toPlayer.y);
    EXPECT_EQ(e.dir8, direction8(toPlayer));
    EXPECT_FLOAT_EQ(e.navTimer, 0.2f);
    EXPECT_EQ(e.strafeSign, -1);  // wave 0 is even
    EXPECT_EQ(e.awareState, 0);
    EXPECT_EQ(e.awareness, 0.0f);
    EXPECT_EQ(e.eliteTier, 0);
    EXPECT_EQ(f.core.directorWave, 1);
    // The delay is looked up with the wave already advanced to 1, hence 10 and not 8. It replaces
    // the timer outright: adding it to the overshoot of -0.01 would give 9.99.
    EXPECT_FLOAT_EQ(f.core.directorTimer, 10.0f);
    EXPECT_FLOAT_EQ(f.core.ambienceTimer, 4.98f);
}

// Online, the enemy takes the current counter value and the counter then moves up by one. Offline,
// the id is 0 and the counter must stay untouched.
TEST(DirectorTest, AnOnlineReinforcementTakesTheNextNetworkIdAndAnOfflineOneNone) {
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        DirectorFixture f;
        f.online.onlineMissionActive = online;
        f.online.nextEnemyId = 500100007;
        f.core.directorTimer = 0.0f;
        updateDirector(f.scene, 0.02f);
        ASSERT_EQ(f.core.enemies.size(), 1u);
        EXPECT_EQ(f.core.enemies[0].netId, online ? 500100007 : 0);
        EXPECT_EQ(f.online.nextEnemyId, online ? 500100008u : 500100007u);
    }
}

TEST(DirectorTest, ReinforcementsAreScaledWithTheWaveAsSpawnNumber) {
    DirectorFixture f;
    f.core.profile.level = 10;
    // The spawn number is 31 plus the wave, taken before the wave advances.
    f.core.directorWave = 1;  // spawn number 32: (17 x 32 + 13 x 10 + 0) % 100 = 74, no elite
    f.core.directorTimer = 0.0f;
    updateDirector(f.scene, 0.01f);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    // Level 10 adds nine steps of 1.8 percent: 68 x 1.162 = 79.016, rounded to 79.
    EXPECT_EQ(f.core.enemies[0].maxHp, static_cast<int>(std::lround(68.0f * (1.0f + 9.0f * 0.018f))));
    EXPECT_EQ(f.core.enemies[0].strafeSign, 1);
    EXPECT_EQ(f.core.enemies[0].eliteTier, 0);

    // Wave 3, spawn number 34: h = (578 + 130) % 100 = 8, below 32 at level 10: tier 1.
    f.core.directorWave = 3;
    // The first update left the timer at the delay for wave 2, so it has to be run down again.
    // Clearing the list makes index 0 the new enemy.
    f.core.directorTimer = 0.0f;
    f.core.enemies.clear();
    updateDirector(f.scene, 0.01f);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    EXPECT_EQ(f.core.enemies[0].eliteTier, 1);
}

TEST(DirectorTest, TypesAndEntryPointsFollowTheWaves) {
    DirectorFixture f;
    // Two relays are the fewest that bring in all four types.
    f.core.powerNodesOnline = 2;
    const EnemyType expect[] = {EnemyType::Infested, EnemyType::Runner, EnemyType::Spitter,
                                EnemyType::Stalker,  EnemyType::Runner, EnemyType::Infested};
    // Entry 5 lies outside the room walls: its wave comes in at the first point.
    const std::size_t entry[] = {0, 1, 2, 3, 4, 0};
    for (int w = 0; w < 6; ++w) {
        // Each spawn sets the timer to 8 seconds or more, so it is zeroed on each pass. The wave
        // counter is left alone, as its own advance is what the test follows. The six enemies that
        // gather stay below the cap.
        f.core.directorTimer = 0.0f;
        updateDirector(f.scene, 0.01f);
        ASSERT_EQ(f.core.enemies.size(), static_cast<std::size_t>(w + 1));
        const Enemy& e = f.core.enemies.back();
        EXPECT_EQ(e.type, static_cast<int>(expect[w])) << w;
        EXPECT_EQ(e.pos.x, DIRECTOR_ENTRY_POINTS[entry[w]].x) << w;
        EXPECT_EQ(e.pos.y, DIRECTOR_ENTRY_POINTS[entry[w]].y) << w;
        EXPECT_EQ(e.maxHp, directorReinforcementHp(expect[w]));
    }
    EXPECT_EQ(f.core.directorWave, 6);
}

TEST(DirectorTest, ThirteenAliveStopsSpawningButTheWaveMovesOn) {
    struct Case {
        int alive, dead;
        std::size_t added;
    };
    // Twelve living enemies leave room for one more and thirteen leave none. The last row has 17
    // entries in the list but still spawns, since corpses do not count.
    const Case cases[] = {{13, 0, 0}, {20, 0, 0}, {12, 0, 1}, {12, 5, 1}};
    for (const Case& k : cases) {
        for (int wave : {0, 1, 2}) {
            DirectorFixture f;
            f.aliveEnemies(k.alive);
            f.aliveEnemies(k.dead, false);
            f.core.directorWave = wave;
            f.core.directorTimer = 0.0f;
            const std::size_t before = f.core.enemies.size();
            updateDirector(f.scene, 0.01f);
            EXPECT_EQ(f.core.enemies.size() - before, k.added) << k.alive;
            EXPECT_EQ(f.core.directorWave, wave + 1);
            // The timer restarts whether or not an enemy was added: from wave 2 the next delay is
            // that of wave 3, which is 8.
            EXPECT_FLOAT_EQ(f.core.directorTimer, directorSpawnDelay(wave + 1));
        }
    }
}

// With all the points walled, the search yields -1 and no enemy is made. Advancing the wave and
// restarting the timer keeps the director from trying again on the very next frame.
TEST(DirectorTest, NoFreeEntryPointStillAdvancesTheWave) {
    DirectorFixture f;
    for (const Vec2& p : DIRECTOR_ENTRY_POINTS) f.wallUnder(p);
    f.core.directorTimer = 0.0f;
    updateDirector(f.scene, 0.01f);
    EXPECT_TRUE(f.core.enemies.empty());
    EXPECT_EQ(f.core.directorWave, 1);
    EXPECT_FLOAT_EQ(f.core.directorTimer, 10.0f);
}

TEST(DirectorTest, StandsDownDuringAWardenFightAndOutsideTheRunScene) {
    enum Setup { WardenFight, SafeRoom, BossBeaten };
    for (Setup setup : {WardenFight, SafeRoom, BossBeaten}) {
        DirectorFixture f;
        // The warden flag is also set in the beaten case, so the fight counts as running only
        // while the warden is active and the boss is not yet defeated.
        f.core.wardenActive = setup != SafeRoom;
        f.core.bossDefeated = setup == BossBeaten;
        f.core.sceneMode = setup == SafeRoom ? SceneMode::SafeRoom : SceneMode::Run;
        f.core.directorTimer = 0.0f;
        f.core.ambienceTimer = 0.0f;
        updateDirector(f.scene, 0.01f);
        if (setup == BossBeaten) {
            EXPECT_EQ(f.core.enemies.size(), 1u);
            EXPECT_EQ(f.core.directorWave, 1);
        } else {
            EXPECT_TRUE(f.core.enemies.empty()) << setup;
            EXPECT_EQ(f.core.directorWave, 0);
            // Both timers are frozen, not merely kept from firing: had they still been counted
            // down, they would read -0.01 here.
            EXPECT_EQ(f.core.directorTimer, 0.0f);
            EXPECT_EQ(f.core.ambienceTimer, 0.0f);
            EXPECT_TRUE(f.sounds.empty());
        }
    }
}

TEST(DirectorTest, TimersFallByTheFrameTime) {
    DirectorFixture f;
    f.core.directorTimer = 7.0f;
    f.core.ambienceTimer = 5.0f;
    updateDirector(f.scene, 0.25f);
    EXPECT_FLOAT_EQ(f.core.directorTimer, 6.75f);
    EXPECT_FLOAT_EQ(f.core.ambienceTimer, 4.75f);
    EXPECT_TRUE(f.core.enemies.empty());
}

TEST(DirectorAmbienceTest, CueDrawnFromTheSecondEngine) {
    bool seen[3] = {false, false, false};
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        DirectorFixture f;
        f.core.rngLoot.seed(seed);
        // The copy must be taken before the update. Drawing from it with the same distribution
        // predicts the cue, and mt19937 equality compares the whole state, so the comparison at
        // the end also catches an extra or a missing draw.
        std::mt19937 copy = f.core.rngLoot;
        const int cue = std::uniform_int_distribution<int>(0, 2)(copy);
        seen[cue] = true;
        // Waves 0 to 3 go through all the cue delays. Seed 5 gives wave 1 and so a delay of 7.
        f.core.directorWave = static_cast<int>(seed % 4);
        f.core.ambienceTimer = 0.01f;
        updateDirector(f.scene, 0.02f);
        EXPECT_FLOAT_EQ(f.core.ambienceTimer, 6.0f + static_cast<float>(seed % 4));
        const Vec2 p = f.core.playerPos;
        switch (cue) {
            case 0:
                ASSERT_EQ(f.sounds.size(), 1u);
                EXPECT_EQ(f.sounds[0].sfx, Sfx::electricArc);
                EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.26f);
                EXPECT_FLOAT_EQ(f.sounds[0].pan, 0.0f);
                EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.0f);
                ASSERT_EQ(f.core.lights.size(), 1u);
                // With the operative at (800, 528), the arc's light lands at (900, 448).
                EXPECT_FLOAT_EQ(f.core.lights[0].pos.x, p.x + 100.0f);
                EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, p.y - 80.0f);
                EXPECT_FLOAT_EQ(f.core.lights[0].radius, 90.0f);
                EXPECT_EQ(f.core.lights[0].color[0], 255);
                EXPECT_EQ(f.core.lights[0].color[1], 76);
                EXPECT_EQ(f.core.lights[0].color[2], 47);
                EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.12f);
                EXPECT_FLOAT_EQ(f.core.lights[0].duration, 0.12f);
                EXPECT_TRUE(f.core.soundPulses.empty());
                break;
            case 1:
                ASSERT_EQ(f.sounds.size(), 1u);
                EXPECT_EQ(f.sounds[0].sfx, Sfx::ventHiss);
                EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.2f);
                EXPECT_FLOAT_EQ(f.sounds[0].pan, 0.25f);
                EXPECT_FLOAT_EQ(f.sounds[0].pitch, 0.96f);
                EXPECT_TRUE(f.core.lights.empty());
                break;
            default:
                // The third cue plays no sound and leaves only a pulse, at (980, 548) for this
                // position.
                EXPECT_TRUE(f.sounds.empty());
                ASSERT_EQ(f.core.soundPulses.size(), 1u);
                EXPECT_FLOAT_EQ(f.core.soundPulses[0].pos.x, p.x + 180.0f);
                EXPECT_FLOAT_EQ(f.core.soundPulses[0].pos.y, p.y + 20.0f);
                EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 150.0f);
                EXPECT_FLOAT_EQ(f.core.soundPulses[0].life, 0.2f);
                EXPECT_FLOAT_EQ(f.core.soundPulses[0].duration, 0.2f);
                break;
        }
        // Exactly one draw was taken.
        EXPECT_EQ(f.core.rngLoot, copy) << seed;
    }
    // How a distribution maps engine output to values depends on the standard library, so this
    // confirms that the 24 seeds really reached all three branches.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
}  // namespace vn
