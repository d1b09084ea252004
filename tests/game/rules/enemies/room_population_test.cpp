// Room enemy lists, extra enemies, the lunar re-tuning, room combat events and the meltdown start.
#include <gtest/gtest.h>

#include <set>

#include "enemy_scene_fixture.h"
#include "game/rules/enemies/room_population.h"

namespace vn {
namespace {

using test::EnemySceneFixture;

// Checks exactly which enemies a warehouse room receives, and what a room event or the relay core
// meltdown does once triggered. Population starts from the room's fixed list, appends extras by
// threat or by the online count scale, and re-tunes the enemies on the lunar mission; the helpers
// for lists, counts, points and kinds are also tested alone. Events and the meltdown act on the
// scene's shared state: timers, status line, sounds and enemies. Each test sets up mission state,
// operative position and walls before the call, because these decide the result. List order
// matters too: in room 0 the extras follow the five fixed enemies.
std::vector<int> typesOf(const std::vector<Enemy>& enemies) {
    std::vector<int> out;
    for (const Enemy& e : enemies) out.push_back(e.type);
    return out;
}

// Reads the maximum rather than the current hit points, so a single vector comparison covers the
// base values together with any multiplier applied while spawning.
std::vector<int> maxHpOf(const std::vector<Enemy>& enemies) {
    std::vector<int> out;
    for (const Enemy& e : enemies) out.push_back(e.maxHp);
    return out;
}

// Enemy::type is a plain int while the spawn lists use EnemyType, so these casts let expected
// vectors be compared directly with the result of typesOf.
constexpr int INF = static_cast<int>(EnemyType::Infested);
constexpr int RUN = static_cast<int>(EnemyType::Runner);
constexpr int SPI = static_cast<int>(EnemyType::Spitter);
constexpr int STA = static_cast<int>(EnemyType::Stalker);
constexpr int CRA = static_cast<int>(EnemyType::Crawler);

// Rooms 0 to 9 have a fixed list. Room 10, the boss room, has none because
// populateWarehouseRoomEnemies supplies its warden separately, and the out-of-range indices 11 and
// -1 must give an empty list rather than fail.
TEST(RoomSpawnListTest, SizesIdsAndPatternRows) {
    const std::size_t sizes[] = {5, 12, 7, 9, 13, 13, 9, 11, 5, 6};
    for (int room = 0; room < 10; ++room) EXPECT_EQ(roomSpawnList(room).size(), sizes[room]) << room;
    EXPECT_TRUE(roomSpawnList(10).empty());
    EXPECT_TRUE(roomSpawnList(11).empty());
    EXPECT_TRUE(roomSpawnList(-1).empty());

    // Ids rise through each room's block (room 4 skips 69 before its crawlers).
    for (int room = 0; room < 10; ++room) {
        // Strictly rising ids also rule out duplicates within a room, which matters because
        // roomEnemyNetId builds an enemy's net id from its room and spawn id.
        const std::vector<RoomSpawn> list = roomSpawnList(room);
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i].id, list[i - 1].id) << room;
    }
    // Index 6 of this room has id 66, so plain counting would give 69 at index 9; the gap makes it
    // 70, and 71 at index 10.
    EXPECT_EQ(roomSpawnList(4).at(9).id, 70);

    // One expected entry, found by room and by position in that room's list. Coordinates are in
    // tiles, not pixels, and hp is the value before any threat scaling.
    struct Row {
        int room;
        std::size_t index;
        EnemyType type;
        float x, y;
        int hp, id;
    };
    const Row rows[] = {
        {0, 2, EnemyType::Runner, 39.0f, 13.0f, 50, 12},
        {1, 0, EnemyType::CrawlerNest, 37.0f, 16.0f, 150, 20},
        {1, 11, EnemyType::Crawler, 31.8f, 18.8f, 18, 31},
        {1, 8, EnemyType::Crawler, 25.2f, 20.8f, 18, 28},
        {3, 8, EnemyType::Crawler, 34.0f, 19.0f, 18, 58},
        {4, 6, EnemyType::Runner, 21.2f, 19.0f, 54, 66},
        {4, 10, EnemyType::Crawler, 23.0f, 20.2f, 18, 71},
        {5, 10, EnemyType::Crawler, 22.0f, 19.5f, 18, 90},
        {5, 12, EnemyType::Crawler, 28.0f, 19.5f, 18, 92},
        {6, 8, EnemyType::Crawler, 29.0f, 25.0f, 18, 108},
        {7, 10, EnemyType::Crawler, 28.9f, 14.0f, 18, 130},
        {9, 5, EnemyType::Infested, 24.5f, 19.5f, 82, 165},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        // The call to at() throws if the list is too short, so a lost entry fails the test instead
        // of reading past the end.
        const RoomSpawn s = roomSpawnList(r.room).at(r.index);
        EXPECT_EQ(s.type, r.type);
        EXPECT_NEAR(s.tileX, r.x, 1e-4f);
        EXPECT_NEAR(s.tileY, r.y, 1e-4f);
        EXPECT_EQ(s.baseHp, r.hp);
        EXPECT_EQ(s.id, r.id);
    }
}

// Threat 0 adds no extras and leaves hit points at their base values. World positions are tile
// coordinates times 32, so the first infested, at tile 27.5, 12.5, stands at 880, 400.
TEST(PopulationTest, NormalThreatGetsExactlyTheFixedList) {
    EnemySceneFixture f;
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::InsertionBay, 0);
    ASSERT_EQ(f.core.enemies.size(), 5u);
    EXPECT_EQ(typesOf(f.core.enemies), (std::vector<int>{INF, INF, RUN, CRA, CRA}));
    EXPECT_EQ(maxHpOf(f.core.enemies), (std::vector<int>{64, 64, 50, 18, 18}));
    EXPECT_FLOAT_EQ(f.core.enemies[0].pos.x, 27.5f * 32.0f);
    EXPECT_FLOAT_EQ(f.core.enemies[0].pos.y, 12.5f * 32.0f);
}

// Hero threat would normally double this room's seven fixed enemies. The cleared flag has to hold
// back both the fixed list and the extras, or a finished room would fill up again on the next
// visit.
TEST(PopulationTest, ClearedRoomStaysEmptyEvenWithExtras) {
    EnemySceneFixture f;
    f.mission.activeDifficulty = 2;
    f.mission.roomCleared[2] = true;
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::SecurityCheck, 2);
    EXPECT_TRUE(f.core.enemies.empty());
}

// Hero raises the warden's 3200 hit points to 12800 but does not double the count, so one enemy is
// expected, not two. A stale wardenActive must not be read as the warden already standing in the
// room, while bossDefeated does keep it from coming back.
TEST(PopulationTest, BossRoomGetsTheWardenUnlessDefeatedAndNoExtras) {
    EnemySceneFixture f;
    f.mission.activeDifficulty = 2;
    f.core.wardenActive = true;  // left over from an earlier visit
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::BlackRelayCore, 10);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    EXPECT_EQ(f.core.enemies[0].type, static_cast<int>(EnemyType::Warden));
    EXPECT_EQ(f.core.enemies[0].maxHp, 12800);  // hero: x4
    EXPECT_TRUE(f.core.wardenActive);

    EnemySceneFixture g;
    g.core.bossDefeated = true;
    populateWarehouseRoomEnemies(g.scene, WarehouseRoom::BlackRelayCore, 10);
    EXPECT_TRUE(g.core.enemies.empty());
}

// Walls are tile coordinates and player is in world pixels. The ids show which attempts succeeded,
// so a gap in them marks a refused point.
struct ExtraCase {
    const char* name;
    int threat;
    Vec2 player;
    std::vector<std::pair<int, int>> walls;
    std::vector<int> ids;  // spawn ids of the extras in order
};

TEST(PopulationTest, ExtrasTakeTheirPointsTypesAndIds) {
    const ExtraCase cases[] = {
        {"hero: ceil(2 x 5) - 5", 2, {-4000.0f, -4000.0f}, {}, {700, 701, 702, 703, 704}},
        {"hard: ceil(1.75 x 5) - 5", 1, {-4000.0f, -4000.0f}, {}, {700, 701, 702, 703}},
        {"point under the operative skipped", 1, {720.0f, 272.0f}, {}, {701, 702, 703, 704}},
        {"point in a wall skipped", 1, {-4000.0f, -4000.0f}, {{31, 8}}, {700, 702, 703, 704}},
        {"normal: none", 0, {-4000.0f, -4000.0f}, {}, {}},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySceneFixture f;
        f.mission.activeDifficulty = c.threat;
        // Set before populating, since a point under the operative is refused. At -4000, -4000 the
        // operative blocks none; 720, 272 is point 2, which attempt 0 takes on hard: (0 + 0 + 2) %
        // 16.
        f.core.playerPos = c.player;
        // Tile 31, 8 covers point 3 at 1008, 272 (31.5 and 8.5 tiles), the point attempt 1 takes
        // on hard, so id 701 is missing from that case.
        for (auto [x, y] : c.walls) f.wall(x, y);
        populateWarehouseRoomEnemies(f.scene, WarehouseRoom::InsertionBay, 0);
        ASSERT_EQ(f.core.enemies.size(), 5u + c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // In room 0 an extra's id is 700 plus its attempt number. A refused point uses up an
            // attempt but not one of the wanted extras: with attempt 0 blocked on hard, attempts 1
            // to 4 still supply all four.
            const int attempt = c.ids[i] - 700;
            // Point (3 x 0 + i + c) % 16 of the extra list, c = threat + 1.
            EXPECT_EQ(f.core.enemies[5 + i].pos.x, extraSpawnPoint(0, attempt, c.threat + 1).x);
        }
    }

    // Hero in room 0 (c = 3): stalker, spitter, infested, runner, infested, at x4 hit points,
    // on points 3..7 of the list.
    EnemySceneFixture f;
    f.mission.activeDifficulty = 2;
    f.core.playerPos = {-4000.0f, -4000.0f};
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::InsertionBay, 0);
    const std::vector<Enemy> extras(f.core.enemies.begin() + 5, f.core.enemies.end());
    EXPECT_EQ(typesOf(extras), (std::vector<int>{STA, SPI, INF, RUN, INF}));
    // Base values 62, 66, 74, 54 and 74, each times 4. The same bases appear unscaled in the
    // online test below.
    EXPECT_EQ(maxHpOf(extras), (std::vector<int>{248, 264, 296, 216, 296}));
    const Vec2 points[] = {{1008, 272}, {1232, 304}, {336, 464}, {592, 464}, {976, 464}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(extras[i].pos.x, points[i].x, 1e-3f);
        EXPECT_NEAR(extras[i].pos.y, points[i].y, 1e-3f);
    }
}

// Every tile holds an object, so each point tried is refused. Hero asks for five extras here, and
// the search must give up after a limited number of attempts instead of looping forever. The fixed
// enemies still appear, since they are placed without this check.
TEST(PopulationTest, AttemptsRunOutWhenNoPointIsFree) {
    EnemySceneFixture f;
    f.mission.activeDifficulty = 2;
    f.core.world.objects.fill(16);
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::InsertionBay, 0);
    EXPECT_EQ(f.core.enemies.size(), 5u);
}

// Extras are counted from the whole list, not just the room's own enemies. With 15 already present
// the 13 fixed ones make 28, and doubling gives 56. With 30 the target would be 86 and is cut to
// 56. With 60 the list reaches 73: the limit stops extras but neither removes enemies nor holds
// back the fixed list.
TEST(PopulationTest, ListNeverGrowsPastFiftySix) {
    struct Case {
        std::size_t before;
        std::size_t after;
    };
    // Room 5 adds 13 fixed enemies first.
    const Case cases[] = {{15, 56}, {30, 56}, {60, 73}};
    for (const Case& c : cases) {
        EnemySceneFixture f;
        f.mission.activeDifficulty = 2;
        f.core.playerPos = {-4000.0f, -4000.0f};
        f.core.enemies.resize(c.before);
        populateWarehouseRoomEnemies(f.scene, WarehouseRoom::BioContainment, 5);
        EXPECT_EQ(f.core.enemies.size(), c.after) << c.before;
    }
    // The second argument is the current list size and the result is the number to add: the scaled
    // size rounded up, limited to 56, less the current size. For 1.75 x 31 = 54.25 the target is
    // 55, so 24 are added; for 32 it is exactly 56, again 24. A scale of 0 gives 0, not a negative
    // count.
    EXPECT_EQ(extraEnemyCount(2.0f, 28), 28);
    EXPECT_EQ(extraEnemyCount(2.0f, 27), 27);    // target 54
    EXPECT_EQ(extraEnemyCount(1.75f, 32), 24);   // target 56 exceeds 55
    EXPECT_EQ(extraEnemyCount(1.75f, 31), 24);   // target 55 is allowed
    EXPECT_EQ(extraEnemyCount(0.0f, 10), 0);
}

TEST(PopulationTest, OnlineExtrasUseTheCountScaleAndPartySize) {
    EnemySceneFixture f;
    f.online.onlineMissionActive = true;
    // Rounding 1.01 x 5 up would give 6, yet no extra is expected: a scale this close to one
    // counts as no increase. Threat 2 would have made it ten, so the size also shows that threat
    // is ignored online.
    f.onlineMission.enemyCountScale = 1.01f;
    f.mission.activeDifficulty = 2;  // not used online
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::InsertionBay, 0);
    EXPECT_EQ(f.core.enemies.size(), 5u);

    EnemySceneFixture g;
    g.online.onlineMissionActive = true;
    g.onlineMission.enemyCountScale = 1.5f;
    // Online the party size takes the place of threat + 1 in choosing points and types, so attempt
    // 0 lands on point 4. Hit points stay at their base values here even with a party of four.
    g.onlineMission.partySize = 4;
    g.core.playerPos = {-4000.0f, -4000.0f};
    populateWarehouseRoomEnemies(g.scene, WarehouseRoom::InsertionBay, 0);
    ASSERT_EQ(g.core.enemies.size(), 8u);  // ceil(7.5)
    const std::vector<Enemy> extras(g.core.enemies.begin() + 5, g.core.enemies.end());
    EXPECT_EQ(typesOf(extras), (std::vector<int>{STA, RUN, INF}));
    EXPECT_EQ(maxHpOf(extras), (std::vector<int>{62, 54, 74}));
    EXPECT_FLOAT_EQ(extras[0].pos.x, 1232.0f);  // point (0 + 0 + 4) % 16
    // The net id carries the spawn id 700 + attempt in its last digits, so games that agree on the
    // attempt also agree on the enemy's identity.
    EXPECT_EQ(extras[0].netId, 1000700);
    EXPECT_EQ(extras[2].netId, 1000702);
}

// The list has 16 points, so attempts from 16 on come back to the same ones and are moved to find
// free ground. Point 0 is at 304, 272: bit 4 of the attempt moves x by +10 when set and -10 when
// clear, bit 5 moves y by +8 or -8. Attempt 16 therefore gives 314, 264.
TEST(ExtraSpawnTest, LaterAttemptsShiftAroundTheListPoints) {
    EXPECT_FLOAT_EQ(extraSpawnPoint(0, 0, 1).x, 496.0f);
    EXPECT_FLOAT_EQ(extraSpawnPoint(4, 3, 2).x, 496.0f);  // (12 + 3 + 2) % 16 = 1
    const Vec2 p16 = extraSpawnPoint(0, 16, 0);            // point 0, bit 4 set, bit 5 clear
    EXPECT_FLOAT_EQ(p16.x, 314.0f);
    EXPECT_FLOAT_EQ(p16.y, 264.0f);
    const Vec2 p32 = extraSpawnPoint(0, 32, 0);            // point 0, bit 4 clear, bit 5 set
    EXPECT_FLOAT_EQ(p32.x, 294.0f);
    EXPECT_FLOAT_EQ(p32.y, 280.0f);
    const Vec2 p49 = extraSpawnPoint(0, 49, 0);            // point 1, both bits set
    EXPECT_FLOAT_EQ(p49.x, 506.0f);
    EXPECT_FLOAT_EQ(p49.y, 280.0f);
    const Vec2 p5 = extraSpawnPoint(0, 5, 0);              // under 16: unshifted
    EXPECT_FLOAT_EQ(p5.x, 336.0f);
    EXPECT_FLOAT_EQ(p5.y, 464.0f);

    // The stalker rule depends on room plus attempt. The id adds 31 per room to the 700 base, so
    // room 3, attempt 2 gives 93 + 700 + 2 = 795.
    const RoomSpawn k = extraSpawnKind(3, 2, 1);  // (3 + 2) % 5 == 0: stalker
    EXPECT_EQ(k.type, EnemyType::Stalker);
    EXPECT_EQ(k.baseHp, 62);
    EXPECT_EQ(k.id, 3 * 31 + 700 + 2);
}

TEST(LunarRetuneTest, RoomZeroPopulation) {
    EnemySceneFixture f;
    f.mission.missionId = "lunar_outpost";
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::InsertionBay, 0);
    ASSERT_EQ(f.core.enemies.size(), 5u);
    // k 0: infested -> runner ((0 + 0) % 4) -> stalker ((0 + 0) % 5), x1.08, elite slot.
    EXPECT_EQ(typesOf(f.core.enemies), (std::vector<int>{STA, INF, RUN, CRA, CRA}));
    // Only the final type's factor applies, to the original hit points, rounded to nearest: 64 x
    // 1.08 = 69.12 gives 69 for the new stalker, 64 x 1.26 = 80.64 gives 81 for the infested, and
    // 18 x 1.05 = 18.9 gives 19.
    EXPECT_EQ(maxHpOf(f.core.enemies), (std::vector<int>{69, 81, 51, 19, 19}));
    EXPECT_EQ(f.core.enemies[0].eliteTier, 1);
    EXPECT_EQ(f.core.enemies[1].eliteTier, 0);
    for (const Enemy& e : f.core.enemies) EXPECT_EQ(e.hp, e.maxHp);
}

// The row's position is k, so inserting or moving a row changes the conversions and elite slots of
// those after it. In the elite slots the brute is raised to tier 2 and the spitter at k 7 to tier
// 1, while the spitter at k 6 keeps its higher tier 3.
TEST(LunarRetuneTest, FactorsAndEliteFloorsByType) {
    struct Row {
        EnemyType type;
        int tier;
        int expectType;
        int expectHp;
        int expectTier;
    };
    // Room 0: the elite slot is k % 7 == 0; infested turn runner at k % 4 == 0.
    const Row rows[] = {
        {EnemyType::Brute, 0, static_cast<int>(EnemyType::Brute), 138, 2},        // k 0
        {EnemyType::Spitter, 0, SPI, 114, 0},                                     // k 1
        {EnemyType::CrawlerNest, 0, static_cast<int>(EnemyType::CrawlerNest), 132, 0},
        {EnemyType::Warden, 0, static_cast<int>(EnemyType::Warden), 112, 0},
        {EnemyType::Stalker, 0, STA, 108, 0},
        {EnemyType::Crawler, 0, CRA, 105, 0},
        {EnemyType::Spitter, 3, SPI, 114, 3},                                     // k 6 keeps its tier
        {EnemyType::Spitter, 0, SPI, 114, 1},                                     // k 7 elite slot
        {EnemyType::Infested, 0, RUN, 102, 0},                                    // k 8: runner, x1.02
        {EnemyType::Infested, 0, INF, 126, 0},                                    // k 9
        {EnemyType::Runner, 0, STA, 108, 0},                                      // k 10: (0 + 10) % 5
    };
    std::vector<Enemy> enemies;
    for (const Row& r : rows) {
        Enemy e;
        e.type = static_cast<int>(r.type);
        // Starts damaged on purpose: the re-tune must refill hit points to the new maximum, not
        // scale the 40. A maximum of 100 lets each expected value read as a percentage.
        e.hp = 40;
        e.maxHp = 100;
        e.eliteTier = r.tier;
        enemies.push_back(e);
    }
    lunarRetuneEnemies(enemies, 0);
    for (std::size_t k = 0; k < enemies.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(enemies[k].type, rows[k].expectType);
        EXPECT_EQ(enemies[k].maxHp, rows[k].expectHp);
        EXPECT_EQ(enemies[k].hp, rows[k].expectHp);
        EXPECT_EQ(enemies[k].eliteTier, rows[k].expectTier);
    }
}

TEST(LunarRetuneTest, BossRoomIsRetunedToo) {
    EnemySceneFixture f;
    f.mission.missionId = "lunar_outpost";
    populateWarehouseRoomEnemies(f.scene, WarehouseRoom::BlackRelayCore, 10);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    EXPECT_EQ(f.core.enemies[0].maxHp, 3584);  // 3200 x 1.12
}

// What one event kind must produce. The spawns are in the order they join the enemy list, with
// positions in world pixels rather than tiles.
struct EventRow {
    int kind;
    float duration;
    const char* text;
    float seconds;
    Sfx sound;
    float volume;
    float pitch;
    std::vector<std::pair<int, Vec2>> spawns;  // type, world position
};

TEST(RoomEventTest, EachKindSetsItsTimerLineSoundAndGroup) {
    const EventRow rows[] = {
        {1, 3.0f, "LOCKDOWN // RACK MOTION DETECTED", 2.2f, Sfx::doorLocked, 0.78f, 0.9f,
         {{RUN, {1248, 256}}, {RUN, {1248, 768}}, {CRA, {1056, 480}}, {CRA, {512, 592}}}},
        {2, 3.6f, "CONVEYOR BREACH // HOSTILES INBOUND", 2.3f, Sfx::enemyAlert, 0.82f, 0.92f,
         {{INF, {288, 256}}, {INF, {1248, 768}}, {RUN, {1216, 288}}, {RUN, {320, 736}}}},
        {3, 4.2f, "BIOSEAL FAILURE // NEST BREACH", 2.4f, Sfx::nestSpawn, 0.9f, 0.86f,
         {{CRA, {704, 768}}, {CRA, {864, 256}}, {STA, {1248, 512}}}},
        {4, 9.0f, "GRID FAILURE // FLASHLIGHT ADVISED", 2.8f, Sfx::electricArc, 0.82f, 0.76f,
         {{STA, {1216, 256}}, {STA, {288, 768}}, {CRA, {1120, 736}}, {CRA, {384, 256}}}},
        {5, 6.0f, "POWER SURGE // EMERGENCY RESPONSE", 2.5f, Sfx::reactorPulse, 0.88f, 0.82f,
         {{RUN, {1248, 256}}, {RUN, {288, 768}}, {SPI, {1216, 736}}}},
    };
    for (const EventRow& r : rows) {
        SCOPED_TRACE(r.kind);
        EnemySceneFixture f;
        f.core.playerPos = {760.0f, 520.0f};
        // The fields are kind, phase, timer and pulse timer. The event starts in phase 1 with 0.7
        // on the pulse timer, so the checks below can tell a real reset to 0 from an untouched
        // field.
        f.combat.roomEvent = RoomCombatEvent{r.kind, 1, 0.0f, 0.7f};
        activateRoomCombatEvent(f.scene);
        EXPECT_EQ(f.combat.roomEvent.phase, 2);
        EXPECT_FLOAT_EQ(f.combat.roomEvent.pulseTimer, 0.0f);
        EXPECT_FLOAT_EQ(f.combat.roomEvent.timer, r.duration);
        EXPECT_EQ(f.core.statusText, r.text);
        EXPECT_FLOAT_EQ(f.core.statusTimer, r.seconds);
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].sfx, r.sound);
        EXPECT_FLOAT_EQ(f.sounds[0].volume, r.volume);
        EXPECT_FLOAT_EQ(f.sounds[0].pan, 0.0f);
        EXPECT_FLOAT_EQ(f.sounds[0].pitch, r.pitch);
        ASSERT_EQ(f.core.enemies.size(), r.spawns.size());
        for (std::size_t i = 0; i < r.spawns.size(); ++i) {
            EXPECT_EQ(f.core.enemies[i].type, r.spawns[i].first);
            EXPECT_FLOAT_EQ(f.core.enemies[i].pos.x, r.spawns[i].second.x);
            EXPECT_FLOAT_EQ(f.core.enemies[i].pos.y, r.spawns[i].second.y);
            EXPECT_FLOAT_EQ(f.core.enemies[i].stateTimer, 3.0f);  // the closing alert wins
        }
    }
}

// Online, an event the game that ran the room before set off (one of its enemies is here under its
// id) is only over: no line, no sound, no second group. Offline, or before any of them came, it
// goes off.
TEST(RoomEventTest, AnEventAnotherGameSetOffIsOnlyOver) {
    struct Case {
        const char* what;
        bool online;
        int receivedSpawnId;  // 0: none received
        bool goesOff;
    };
    const Case cases[] = {
        {"online, one of its enemies received", true, 212, false},
        {"online, none of them received", true, 0, true},
        {"online, another event's enemy received", true, 230, true},
        {"offline", false, 212, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemySceneFixture f;
        f.online.onlineMissionActive = c.online;
        f.mission.room = 1;
        f.core.playerPos = {760.0f, 520.0f};
        if (c.receivedSpawnId > 0) {
            // The net id is what ties this enemy to an event: 212 belongs to the lockdown's own
            // group in room 1, while 230 comes from another event and must not cancel this one.
            Enemy received;
            received.alive = true;
            received.netId = roomEnemyNetId(1, c.receivedSpawnId);
            f.core.enemies.push_back(received);
        }
        const std::size_t before = f.core.enemies.size();
        f.combat.roomEvent = RoomCombatEvent{ROOM_EVENT_LOCKDOWN, ROOM_EVENT_ARMED, 0.0f, 0.7f};
        activateRoomCombatEvent(f.scene);
        // An event already set off elsewhere drops to kind none, so it cannot go off again here.
        // Otherwise the kind stays and four enemies join whatever was in the list before.
        EXPECT_EQ(f.combat.roomEvent.kind, c.goesOff ? ROOM_EVENT_LOCKDOWN : ROOM_EVENT_NONE);
        EXPECT_EQ(f.core.statusText == "LOCKDOWN // RACK MOTION DETECTED", c.goesOff);
        EXPECT_EQ(f.sounds.size(), c.goesOff ? 1u : 0u);
        EXPECT_EQ(f.core.enemies.size(), before + (c.goesOff ? 4u : 0u));
    }
}

TEST(RoomEventTest, AlertReachesEveryLiveEnemyButNests) {
    EnemySceneFixture f;
    f.core.playerPos = {760.0f, 520.0f};
    spawnRoomEnemy(f.scene, EnemyType::Infested, 5.0f, 5.0f, 60, 1);
    spawnRoomEnemy(f.scene, EnemyType::CrawlerNest, 20.0f, 20.0f, 150, 2);
    spawnRoomEnemy(f.scene, EnemyType::CrawlerNest, 22.0f, 20.0f, 150, 3);
    spawnRoomEnemy(f.scene, EnemyType::Runner, 30.0f, 5.0f, 50, 4);
    // Killed only after all four are spawned, so the list positions used below stay fixed: 0
    // infested, 1 live nest, 2 dead nest, 3 dead runner. The event then appends its own three,
    // making seven.
    f.core.enemies[2].alive = false;
    f.core.enemies[3].alive = false;
    f.combat.roomEvent = RoomCombatEvent{3, 1, 0.0f, 0.0f};
    activateRoomCombatEvent(f.scene);
    ASSERT_EQ(f.core.enemies.size(), 7u);
    const Enemy& infested = f.core.enemies[0];
    EXPECT_EQ(infested.awareState, 3);
    EXPECT_FLOAT_EQ(infested.awareness, 1.0f);
    EXPECT_FLOAT_EQ(infested.stateTimer, 3.0f);
    EXPECT_FLOAT_EQ(infested.targetPos.x, 760.0f);
    EXPECT_FLOAT_EQ(infested.navGoal.y, 520.0f);
    // The live nest wakes at once but is not alerted; the dead nest and runner are left alone.
    EXPECT_FLOAT_EQ(f.core.enemies[1].nestTimer, 0.12f);
    EXPECT_EQ(f.core.enemies[1].awareState, 0);
    EXPECT_FLOAT_EQ(f.core.enemies[2].nestTimer, 1.7f);
    EXPECT_EQ(f.core.enemies[3].awareState, 0);
}

TEST(RoomEventTest, KindZeroOnlyActivatesAndUnknownKindsOnlyAlert) {
    EnemySceneFixture f;
    spawnRoomEnemy(f.scene, EnemyType::Infested, 5.0f, 5.0f, 60, 1);
    f.combat.roomEvent = RoomCombatEvent{0, 1, 1.5f, 0.4f};
    activateRoomCombatEvent(f.scene);
    EXPECT_EQ(f.combat.roomEvent.phase, 2);
    EXPECT_FLOAT_EQ(f.combat.roomEvent.pulseTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.combat.roomEvent.timer, 1.5f);
    EXPECT_EQ(f.core.enemies[0].awareState, 0);
    EXPECT_TRUE(f.sounds.empty());

    // Reuses the infested that kind 0 left unaware, so awareState 3 can only come from this second
    // call. An unknown kind has no duration, line, sound or group of its own, which is why the
    // timer keeps its 1.5.
    f.combat.roomEvent = RoomCombatEvent{9, 1, 1.5f, 0.4f};
    activateRoomCombatEvent(f.scene);
    EXPECT_FLOAT_EQ(f.combat.roomEvent.timer, 1.5f);
    ASSERT_EQ(f.core.enemies.size(), 1u);
    EXPECT_EQ(f.core.enemies[0].awareState, 3);
    EXPECT_TRUE(f.sounds.empty());
}

// Threat 3 is handled like hero and -1 like normal, so values outside 0 to 2 still have a defined
// result. The row already running checks that a second call does not restart the countdown.
TEST(MeltdownTest, StartsOnlyInTheLunarBossRoomAboveNormal) {
    struct Case {
        const char* mission;
        int room;
        int threat;
        bool running;
        bool starts;
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {"lunar_outpost", 10, 1, false, true, 17.0f, "HARD // RELAY CORE MELTDOWN // 17 SECONDS"},
        {"lunar_outpost", 10, 2, false, true, 12.0f, "HERO // RELAY CORE MELTDOWN // 12 SECONDS"},
        {"lunar_outpost", 10, 3, false, true, 12.0f, "HERO // RELAY CORE MELTDOWN // 12 SECONDS"},
        {"lunar_outpost", 10, 0, false, false, 0.0f, nullptr},
        {"lunar_outpost", 10, -1, false, false, 0.0f, nullptr},
        {"lunar_outpost", 9, 2, false, false, 0.0f, nullptr},
        {"warehouse_13", 10, 2, false, false, 0.0f, nullptr},
        {"lunar_outpost", 10, 2, true, false, 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " " + std::to_string(c.room) + " " + std::to_string(c.threat));
        EnemySceneFixture f;
        f.mission.missionId = c.mission;
        f.mission.room = c.room;
        f.mission.activeDifficulty = c.threat;
        f.mission.lunarHazard.meltdownActive = c.running;
        // These starting values differ from everything a start writes, so the checks can tell a
        // field that was set from one left alone.
        f.mission.lunarHazard.meltdownGraceTimer = 5.0f;
        f.mission.lunarHazard.meltdownTickTimer = 0.4f;
        f.core.screenShake = 0.5f;
        f.core.statusText = "BEFORE";
        startLunarMeltdown(f.scene);
        if (!c.starts) {
            EXPECT_EQ(f.mission.lunarHazard.meltdownActive, c.running);
            EXPECT_FLOAT_EQ(f.mission.lunarHazard.meltdownGraceTimer, 5.0f);
            EXPECT_EQ(f.core.statusText, "BEFORE");
            EXPECT_TRUE(f.sounds.empty());
            // Has to leave before the text comparison below, because the rows that do not start
            // carry a null text.
            continue;
        }
        EXPECT_TRUE(f.mission.lunarHazard.meltdownActive);
        EXPECT_FLOAT_EQ(f.mission.lunarHazard.meltdownGraceTimer, c.seconds);
        EXPECT_FLOAT_EQ(f.mission.lunarHazard.meltdownTickTimer, 0.0f);
        EXPECT_EQ(f.core.statusText, c.text);
        EXPECT_FLOAT_EQ(f.core.statusTimer, 3.0f);
        EXPECT_FLOAT_EQ(f.core.screenShake, 1.15f);
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].sfx, Sfx::reactorPulse);
        EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.86f);
        EXPECT_FLOAT_EQ(f.sounds[0].pan, 0.0f);
        EXPECT_FLOAT_EQ(f.sounds[0].pitch, 0.78f);
    }
}

}  // namespace
}  // namespace vn
