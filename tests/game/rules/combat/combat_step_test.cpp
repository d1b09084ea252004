// The combat frame step: stage order, the enemy authority gate, hazard and fire zones, pulse
// orbs, grenades in flight, the room combat event and the room-cleared flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame_60hz.h"
#include "game/rules/combat/combat_step.h"
#include "game/rules/combat/player_scene.h"
#include "placed_enemies.h"

namespace vn {
namespace {

// Runs the combat step against hooks that only write down their calls, so a test can check which
// stages ran, in what order and with which arguments. A test fills core, mission, combat or the
// scene's authority, steps by a chosen time and reads the call list and the changed state. The hit
// tests answer with preset path fractions, and the damage hooks take no hit points, so an enemy
// dies here only when a test marks it dead. The hooks share one record type: pulse keeps its
// target in amount and its charge in value, while hurt keeps its knockback in value.
struct Call {
    std::string name;
    int amount = 0;
    Vec2 at{};
    int kind = -1;
    int source = -1;
    float value = 0.0f;
};

// A run's state with every hook recording its call; the enemy hit test meets enemies
// registered with a fixed path parameter.
struct StepFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    std::vector<Call> calls;
    // A path fraction; 2.0 lies past the end at 1, so by default no wall is met.
    float worldHitT = 2.0f;
    std::vector<float> enemyHitT;  // per enemy index; missing = 2.0
    // Declared last because it is built from the groups above. Its hooks capture this, so the
    // fixture must stay where it was constructed.
    CombatStepScene scene{core, mission, combat, 0.0f, VariantStats{}, EnemyAuthority{}, nullptr, hooks()};

    StepFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{400.0f, 400.0f};
    }

    CombatStepHooks hooks() {
        CombatStepHooks h;
        h.updateBullets = [this](float) { calls.push_back({"bullets"}); };
        // Ignores the path it is given, so a crate placed in the world has no effect on this
        // answer.
        h.firstWorldHitT = [this](Vec2, Vec2) {
            calls.push_back({"worldHit"});
            return worldHitT;
        };
        h.enemyBulletHit = [this](const Enemy& e, Vec2, Vec2) {
            calls.push_back({"enemyHit"});
            // Finds the index from the enemy's address, which works only while the step passes a
            // reference to the element in core.enemies; a copy would give a meaningless index.
            const std::size_t i = static_cast<std::size_t>(&e - core.enemies.data());
            return i < enemyHitT.size() ? enemyHitT[i] : 2.0f;
        };
        h.explodePulse = [this](Vec2 at, float charge, int target) {
            calls.push_back({"pulse", target, at, -1, -1, charge});
        };
        h.detonateGrenade = [this](const GrenadeProjectile& g) { calls.push_back({"grenade", 0, g.pos}); };
        h.updateEnemyProjectiles = [this](float) { calls.push_back({"projectiles"}); };
        h.hurtPlayer = [this](int amount, Vec2 from, float knockback, DamageKind kind) {
            calls.push_back({"hurt", amount, from, static_cast<int>(kind), -1, knockback});
        };
        // Leaves the enemy untouched, so one that burns stays alive for the stages after it.
        h.damageEnemy = [this](Enemy&, Vec2 point, int damage, HitZone zone, int source) {
            calls.push_back({"damage", damage, point, static_cast<int>(zone), source});
        };
        h.activateRoomCombatEvent = [this] { calls.push_back({"activate"}); };
        h.updateEnemies = [this](float) { calls.push_back({"enemies"}); };
        h.updateDirector = [this](float) { calls.push_back({"director"}); };
        return h;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.name);
        return out;
    }

    // Toxic, fire and melee damage to the player are all recorded as hurt; a test that mixes them
    // has to look at kind as well.
    int count(const std::string& name) const {
        int n = 0;
        for (const Call& c : calls) n += c.name == name ? 1 : 0;
        return n;
    }
};

// The timers are set to run out within the one step of 0.02 s, so the stages that can be skipped
// leave a call too. The enemy stands 5 units from the player, inside the fire zone, and is burned
// before the player is hurt.
TEST(CombatStep, StagesRunInOrderWithTheDirectorLast) {
    StepFixture f;
    test::addEnemy(f.core.enemies, EnemyType::Infested, f.core.playerPos + Vec2{5.0f, 0.0f}, 100);
    // Life 0.01 is shorter than the step. Both hit tests are asked first and report a miss, then
    // the orb bursts because its life is spent.
    f.core.pulseOrbs.push_back(PulseOrb{Vec2{100.0f, 100.0f}, Vec2{}, 0.01f, 3.0f, true});
    // The expected list holds one worldHit, the orb's, so the grenade's own path test does not go
    // through that hook.
    f.core.grenades.push_back(GrenadeProjectile{Vec2{200.0f, 200.0f}, Vec2{}, 0.01f, 0, true});
    f.core.hazardZones.push_back(HazardZone{f.core.playerPos, 30.0f, 5.0f, 0.0f});
    f.core.fireZones.push_back(FireZone{f.core.playerPos, 30.0f, 3.0f, 0.0f});
    // Kind 2 in phase 1, armed, with 0.01 s left and no pulse pending.
    f.combat.roomEvent = RoomCombatEvent{2, 1, 0.01f, 0.0f};
    updateRuntimeCombatSimulation(f.scene, 0.02f);
    const std::vector<std::string> expected{"bullets", "worldHit", "enemyHit", "pulse",  "grenade",  "projectiles",
                                            "hurt",    "damage",   "hurt",     "activate", "enemies", "director"};
    EXPECT_EQ(f.names(), expected);
    // Both blows are named hurt, so the kind shows that the hazard zone at index 6 comes before
    // the fire zone at index 8.
    EXPECT_EQ(f.calls[6].kind, static_cast<int>(DamageKind::Toxic));
    EXPECT_EQ(f.calls[8].kind, static_cast<int>(DamageKind::Fire));
}

// One connection state: a socket below 0 is closed, and authority and character are compared to
// see whether this game is the one named.
struct CombatGateCase {
    bool online;
    std::int64_t socket;
    std::int64_t authority;
    std::int64_t character;
    bool runsEnemies;
};

TEST(CombatStep, OnlyTheEnemyAuthorityRunsEnemiesEventsAndTheDirector) {
    const CombatGateCase cases[] = {
        {false, -1, 0, 0, true},  // offline always runs them
        {true, 7, 42, 42, true},
        {true, 0, 42, 42, true},  // descriptor 0 is an open socket
        {true, -1, 42, 42, false},
        {true, 7, 43, 42, false},
        {true, 7, 0, 42, false},  // no authority named yet
    };
    for (const CombatGateCase& c : cases) {
        StepFixture f;
        // The list of operatives is empty and the last member keeps its default, which must count
        // as having taken the enemies over, since the second row expects them to run.
        f.scene.authority = EnemyAuthority{c.online, c.socket, c.authority, c.character, {}};
        f.mission.room = 2;
        // An event already in phase 2, so the step only counts it down: 5.0 to 4.9 where this game
        // runs the room, untouched elsewhere.
        f.combat.roomEvent = RoomCombatEvent{3, 2, 5.0f, 1.0f};
        updateRuntimeCombatSimulation(f.scene, 0.1f);
        const int expected = c.runsEnemies ? 1 : 0;
        EXPECT_EQ(f.count("enemies"), expected) << c.socket << " " << c.authority;
        EXPECT_EQ(f.count("director"), expected);
        // The room holds no enemies. That is enough to clear it for the game that runs it, but not
        // for one that waits to receive them.
        EXPECT_EQ(f.mission.roomCleared[2], c.runsEnemies);
        EXPECT_FLOAT_EQ(f.combat.roomEvent.timer, c.runsEnemies ? 4.9f : 5.0f);
        // Shots and enemy projectiles move in all of these states; only the enemy side is gated.
        EXPECT_EQ(f.count("bullets"), 1);
        EXPECT_EQ(f.count("projectiles"), 1);
    }
}

// Three enemies of the same type are placed half a unit inside the reach, exactly at it, and
// inside it but moving. Only the first may take the pose, so the distance must be less than the
// reach and the enemy must be standing.
TEST(CombatStep, ReceivedEnemiesOnlyAnimateAndStrikeALocalPose) {
    struct Case {
        EnemyType type;
        float reach;
        float pose;
        float pause;
    };
    const Case cases[] = {
        {EnemyType::Infested, 24.0f, 0.58f, 0.82f}, {EnemyType::Stalker, 24.0f, 0.58f, 0.82f},
        {EnemyType::Brute, 35.0f, 0.8f, 1.35f},     {EnemyType::Crawler, 29.0f, 0.42f, 0.82f},
        {EnemyType::CrawlerNest, 24.0f, 0.58f, 0.82f}, {EnemyType::Warden, 43.0f, 0.72f, 0.9f},
    };
    for (const Case& c : cases) {
        StepFixture f;
        // The closed socket and the foreign authority both keep this game from running the
        // enemies.
        f.scene.authority = EnemyAuthority{true, -1, 1, 2, {}};
        Enemy& near = test::addEnemy(f.core.enemies, c.type, f.core.playerPos + Vec2{c.reach - 0.5f, 0.0f}, 100);
        // Shorter than the step, so the flash must stop at 0 rather than go negative. It is set
        // before the next enemy is added, which may move the vector and leave the reference
        // dangling.
        near.hitFlash = 0.05f;
        test::addEnemy(f.core.enemies, c.type, f.core.playerPos + Vec2{0.0f, c.reach}, 100);  // at the reach: not closer
        Enemy& moving = test::addEnemy(f.core.enemies, c.type, f.core.playerPos - Vec2{c.reach - 0.5f, 0.0f}, 100);
        moving.velocity = Vec2{42.0f, 0.0f};
        updateRuntimeCombatSimulation(f.scene, 0.1f);
        const Enemy& a = f.core.enemies[0];
        // The walk clock advances 4.5 per second, so 0.1 s gives 0.45.
        EXPECT_FLOAT_EQ(a.animClock, 0.45f);
        EXPECT_FLOAT_EQ(a.hitFlash, 0.0f);
        EXPECT_FLOAT_EQ(a.attackTimer, c.pose) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(a.meleeCooldown, c.pause);
        EXPECT_FLOAT_EQ(f.core.enemies[1].attackTimer, 0.0f);
        EXPECT_FLOAT_EQ(f.core.enemies[2].attackTimer, 0.0f);

        // The pose runs out before the next one, which waits for the pause.
        updateRuntimeCombatSimulation(f.scene, 0.1f);
        EXPECT_FLOAT_EQ(f.core.enemies[0].attackTimer, c.pose - 0.1f);
        EXPECT_EQ(f.count("enemies"), 0);
    }
}

// The authority's operative (character 1) in this game's room, a few steps off.
MissionOperative authorityHere() {
    // The id has to match the one named in EnemyAuthority for the room to count as run; the tests
    // that need a different partner overwrite it.
    MissionOperative o;
    o.id = 1;
    o.look.pos = Vec2{460.0f, 400.0f};
    return o;
}

// A received enemy's pose that ends with this game's operative still in its reach lands: the
// operative takes the blow of the attack the type makes where the enemies run, through the same
// road as any other hurt. One that stepped out of reach or behind a wall is spared, and a nest
// makes no attack.
TEST(CombatStep, AReceivedEnemysPoseThatEndsInReachHurtsThisGamesOperative) {
    // The table gives the blow that belongs to the type. The operative starts 20 units from the
    // enemy and is moved once the pose has begun. For an Infested with reach 24, an offset of
    // (-14, -18) is 22.8 away and still in reach, while (-30, 0) is not; the Brute's reach of 35
    // covers 30.
    struct Case {
        const char* name;
        EnemyType type;
        bool lunar;
        Vec2 afterPose;  // where the operative stands, from the enemy, as the pose ends
        bool wall;       // a wall stands between them as the pose ends
        int damage;      // 0: nothing lands
        float knockback;
        DamageKind kind;
    };
    const Case cases[] = {
        {"walker strikes", EnemyType::Infested, false, {-20, 0}, false, 10, 5.0f, DamageKind::Physical},
        {"lunar walker strikes harder", EnemyType::Infested, true, {-20, 0}, false, 12, 8.0f, DamageKind::Physical},
        {"runner slashes", EnemyType::Runner, false, {-20, 0}, false, 13, 9.0f, DamageKind::Physical},
        {"spitter's shot", EnemyType::Spitter, false, {-20, 0}, false, 9, 4.0f, DamageKind::Projectile},
        {"stalker slashes", EnemyType::Stalker, false, {-20, 0}, false, 16, 14.0f, DamageKind::Physical},
        {"brute slams", EnemyType::Brute, false, {-30, 0}, false, 20, 22.0f, DamageKind::Physical},
        {"crawler bites", EnemyType::Crawler, false, {-20, 0}, false, 6, 4.0f, DamageKind::Shock},
        {"warden sweeps", EnemyType::Warden, false, {-40, 0}, false, 25, 30.0f, DamageKind::Physical},
        {"the nest makes no attack", EnemyType::CrawlerNest, false, {-20, 0}, false, 0, 0.0f, DamageKind::Physical},
        {"stepped out of reach", EnemyType::Infested, false, {-30, 0}, false, 0, 0.0f, DamageKind::Physical},
        // Up and to the left, a cell of wall between them (the cell of the midpoint).
        {"behind a wall", EnemyType::Infested, false, {-14, -18}, true, 0, 0.0f, DamageKind::Physical},
        {"up and to the left in the open", EnemyType::Infested, false, {-14, -18}, false, 10, 5.0f,
         DamageKind::Physical},
        {"a brute's slam goes through the wall", EnemyType::Brute, false, {-30, 0}, true, 20, 22.0f,
         DamageKind::Physical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepFixture f;
        // The authority is character 1 and stands in this room; this game is character 2, so its
        // enemies are received ones.
        f.scene.authority = EnemyAuthority{true, 7, 1, 2, {authorityHere()}};
        if (c.lunar) f.mission.missionId = "lunar_outpost";
        const Vec2 at = f.core.playerPos + Vec2{20.0f, 0.0f};
        test::addEnemy(f.core.enemies, c.type, at, 100);
        updateRuntimeCombatSimulation(f.scene, 0.1f);
        // Without a pose the rows that expect no blow would pass for the wrong reason.
        ASSERT_GT(f.core.enemies[0].attackTimer, 0.0f) << "no pose began";
        EXPECT_EQ(f.count("hurt"), 0) << "the blow landed as the pose began";
        // Moves the operative between the start of the pose and its end, because reach and walls
        // are judged when it ends. An offset of (-20, 0) leaves him where he was.
        f.core.playerPos = at + c.afterPose;
        if (c.wall) {
            // For the walker the enemy is at (420, 400) and the operative at (406, 382). The
            // midpoint (413, 391) falls in cell (12, 12), which holds neither of them.
            const Vec2 between = at + c.afterPose * 0.5f;
            f.core.world.objects[World::index(static_cast<int>(between.x / World::TILE_SIZE),
                                              static_cast<int>(between.y / World::TILE_SIZE))] = 16;
        }
        // One more second. An Infested pose of 0.58 s ends within it; the next may begin only
        // after the 0.82 s pause and would end too late to add a second blow.
        for (int i = 0; i < 10; ++i) updateRuntimeCombatSimulation(f.scene, 0.1f);
        if (c.damage == 0) {
            EXPECT_EQ(f.count("hurt"), 0);
            continue;
        }
        ASSERT_EQ(f.count("hurt"), 1) << "one pose, one blow";
        // Can be dereferenced because the assertion above found exactly one such call.
        const Call& hurt = *std::find_if(f.calls.begin(), f.calls.end(), [](const Call& k) { return k.name == "hurt"; });
        EXPECT_EQ(hurt.amount, c.damage);
        EXPECT_FLOAT_EQ(hurt.value, c.knockback);
        EXPECT_EQ(hurt.kind, static_cast<int>(c.kind));
        EXPECT_FLOAT_EQ(hurt.at.x, at.x);  // from the enemy
        EXPECT_GT(f.core.enemyHitMark.secondsLeft, 0.0f);
    }
}

// The enemies of a room the authority's operative is not in are run by nobody: the received
// enemy still takes its pose, but no blow lands, whoever else stands in the room.
TEST(CombatStep, NoBlowLandsFromAnEnemyOfARoomTheAuthorityIsNotIn) {
    // The rows differ in who stands in the room and who is named. Another partner does not take
    // the place of the authority, and an authority of 0 matches nobody, not even this game's own
    // entry with id 0.
    struct Case {
        const char* name;
        std::int64_t authorityId;
        std::vector<std::int64_t> inRoom;  // the operatives of this room: 0 is this game's own
        int blows;
    };
    const Case cases[] = {
        {"the authority in the room", 1, {0, 1}, 1},
        {"the authority in another room", 1, {0}, 0},
        {"another partner in the room, the authority elsewhere", 1, {0, 3}, 0},
        {"no authority named yet", 0, {0, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepFixture f;
        f.scene.authority = EnemyAuthority{true, 7, c.authorityId, 2, {}};
        for (std::int64_t id : c.inRoom) {
            MissionOperative o = authorityHere();
            o.id = id;
            f.scene.authority.operatives.push_back(o);
        }
        test::addEnemy(f.core.enemies, EnemyType::Infested, f.core.playerPos + Vec2{20.0f, 0.0f}, 100);
        // The pose starts in the first step and its 0.58 s are over by the seventh, so ten steps
        // leave time for the blow.
        for (int i = 0; i < 10; ++i) updateRuntimeCombatSimulation(f.scene, 0.1f);
        // Holds in all the rows: the pose is shown whoever runs the room, and only the blow
        // depends on the authority being present.
        EXPECT_GT(f.core.enemies[0].meleeCooldown, 0.0f) << "the pose began";
        EXPECT_EQ(f.count("hurt"), c.blows);
    }
}

// Named the authority of its room, a game runs the room only once it took the enemies over.
TEST(CombatStep, ANamedGameRunsTheRoomOnlyOnceItTookTheEnemiesOver) {
    for (const bool inHand : {false, true}) {
        StepFixture f;
        // Socket and ids already name this game; the last member alone decides whether it has
        // taken the enemies over.
        f.scene.authority = EnemyAuthority{true, 7, 42, 42, {}, inHand};
        f.mission.room = 2;
        f.combat.roomEvent = RoomCombatEvent{3, 2, 5.0f, 1.0f};
        updateRuntimeCombatSimulation(f.scene, 0.1f);
        const int expected = inHand ? 1 : 0;
        EXPECT_EQ(f.count("enemies"), expected) << inHand;
        EXPECT_EQ(f.count("director"), expected) << inHand;
        // The helper has to agree with what the step just did, so that other callers draw the same
        // line.
        EXPECT_EQ(runsEnemySide(f.scene.authority), inHand);
    }
}

// Where another game runs the room, its armed event is over when it would go off there (that game
// sets it off), and the room is cleared once every enemy received has fallen: its lockdown opens
// in this game too.
TEST(CombatStep, WhereAnotherGameRunsTheRoomItIsClearedOnceEveryEnemyReceivedHasFallen) {
    // Three steps with one change between them: an empty list, one enemy still alive, then both
    // fallen. An empty list does not count as cleared, because the enemies may not have arrived
    // yet.
    StepFixture f;
    f.scene.authority = EnemyAuthority{true, 7, 1, 2, {authorityHere()}};
    f.mission.room = 1;
    // Armed with 0.15 s left, so it survives the first step and runs out in the second.
    f.combat.roomEvent = RoomCombatEvent{ROOM_EVENT_LOCKDOWN, ROOM_EVENT_ARMED, 0.15f, 0.0f};
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    EXPECT_FALSE(f.mission.roomCleared[1]) << "nothing received has fallen";
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{900.0f, 900.0f}, 50);
    // Fallen from the start, which shows that one death does not clear the room while the other
    // runner lives.
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{950.0f, 900.0f}, 50).alive = false;
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    // The event that ran out is dropped without a call to activate, so it no longer holds the room
    // back in the third step.
    EXPECT_EQ(f.combat.roomEvent.kind, ROOM_EVENT_NONE);
    EXPECT_EQ(f.count("activate"), 0) << "the event's enemies come from the game that runs the room";
    EXPECT_FALSE(f.mission.roomCleared[1]);
    f.core.enemies[0].alive = false;
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    EXPECT_TRUE(f.mission.roomCleared[1]);
    EXPECT_EQ(f.core.statusText, "LOCKDOWN CLEARED");
    EXPECT_EQ(f.count("enemies"), 0);
}

// A received enemy that died leaves its corpse for the time of its death, as where the enemies
// run: the corpse is drawn until then and no longer after.
TEST(CombatStep, AReceivedEnemysCorpseAgesAndGoes) {
    StepFixture f;
    f.scene.authority = EnemyAuthority{true, 7, 1, 2, {authorityHere()}};
    Enemy& e = test::addEnemy(f.core.enemies, EnemyType::Infested, f.core.playerPos + Vec2{200.0f, 0.0f}, 100);
    e.alive = false;
    e.hp = 0;
    // Ten steps of 0.1 s leave 0.15 s; two more would reach -0.05, and the timer has to stop at 0.
    e.corpseTimer = e.corpseDuration = 1.15f;
    e.hitFlash = 0.1f;
    for (int i = 0; i < 10; ++i) updateRuntimeCombatSimulation(f.scene, 0.1f);
    // Ten subtractions add up rounding errors, hence a tolerance instead of float equality.
    EXPECT_NEAR(f.core.enemies[0].corpseTimer, 0.15f, 1e-4f) << "still drawn";
    EXPECT_FLOAT_EQ(f.core.enemies[0].hitFlash, 0.0f);
    for (int i = 0; i < 2; ++i) updateRuntimeCombatSimulation(f.scene, 0.1f);
    EXPECT_FLOAT_EQ(f.core.enemies[0].corpseTimer, 0.0f) << "its time is up";
    EXPECT_FALSE(f.core.enemies[0].alive);
}

// A tick deals 3 x (1 - resistance), rounded, and at least 1. A negative gear bonus does not raise
// it above 3. Medical bay level 4 with 28 percent gives 0.88 and round(0.36) = 0, which becomes 1;
// 60 percent still deals 1, so a zone cannot be made harmless.
TEST(HazardZones, DamageFollowsToxicResistance) {
    struct Case {
        int medBay;
        int bioResist;
        int expected;
    };
    const Case cases[] = {
        {1, 0, 3},    // no resistance
        {1, -10, 3},  // negative resistance
        {3, 0, 2},    // 0.25: round(2.25)
        {3, 25, 2},   // 0.5: round(1.5)
        {4, 0, 1},    // 0.6: round(1.2)
        {4, 28, 1},   // 0.88: round(0.36) raised to 1
        {4, 60, 1},   // past 0.88
    };
    for (const Case& c : cases) {
        StepFixture f;
        f.core.profile.medBayLevel = c.medBay;
        f.scene.gearStats.bioResistPct = c.bioResist;
        // Offset from the player, so that the check on the blow's origin tells the zone's centre
        // from the player's own position.
        const Vec2 centre = f.core.playerPos + Vec2{10.0f, 0.0f};
        f.core.hazardZones.push_back(HazardZone{centre, 30.0f, 5.0f, 0.0f});
        updateRuntimeCombatSimulation(f.scene, 0.01f);
        ASSERT_EQ(f.count("hurt"), 1);
        // Index 2 because bullets and projectiles come first; with no orbs or enemies nothing else
        // is recorded before the zones.
        const Call& hurt = f.calls[2];
        EXPECT_EQ(hurt.amount, c.expected) << c.medBay << " " << c.bioResist;
        EXPECT_FLOAT_EQ(hurt.at.x, centre.x);
        EXPECT_FLOAT_EQ(f.core.toxicTimer, 2.2f);
        // The tick starts over at 0.46 s after the blow, so standing in the zone hurts at that
        // interval and not in each frame.
        EXPECT_FLOAT_EQ(f.core.hazardZones[0].tickTimer, 0.46f);
    }
}

TEST(HazardZones, ResistanceSumsSkillsAndMedicalBay) {
    Profile p;
    p.medBayLevel = 3;
    p.skillRanks[SKILL_TOXIN_FILTER] = 2;
    p.skillRanks[SKILL_HAZARD_HARDENING] = 1;
    VariantStats gear;
    gear.bioResistPct = 5;
    // Level 3 of the medical bay gives 0.25, two ranks of the filter 0.14, one rank of hardening
    // 0.08 and 5 percent of gear 0.05: 0.52 in total, below the cap.
    EXPECT_NEAR(toxicResistance(p, gear), 0.25f + 0.14f + 0.08f + 0.05f, 1e-5f);
}

TEST(HazardZones, OverlappingZonesKeepTheirOwnTicksAndTheEdgeIsOutside) {
    StepFixture f;
    f.core.hazardZones.push_back(HazardZone{f.core.playerPos, 30.0f, 5.0f, 0.0f});
    // Same place as the first zone but 0.2 s out of phase, so its blow falls in a frame of its own
    // and shows that the ticks are not shared.
    f.core.hazardZones.push_back(HazardZone{f.core.playerPos, 30.0f, 5.0f, 0.2f});
    f.core.hazardZones.push_back(HazardZone{f.core.playerPos + Vec2{30.0f, 0.0f}, 30.0f, 5.0f, 0.0f});
    std::vector<int> hurtsPerFrame;
    for (int i = 0; i < 60; ++i) {  // 0.6 s
        // Emptied before each step, so the count belongs to this frame alone.
        f.calls.clear();
        updateRuntimeCombatSimulation(f.scene, 0.01f);
        hurtsPerFrame.push_back(f.count("hurt"));
    }
    int total = 0;
    for (int n : hurtsPerFrame) total += n;
    EXPECT_EQ(hurtsPerFrame[0], 1);  // only the first zone; the third has the player on its edge
    EXPECT_EQ(total, 3);             // the first at 0 and 0.46 s, the second at 0.2 s
}

// Lives of 0.05 and 0.1 are both spent after a step of 0.1 s: reaching exactly 0 is enough. The
// zones between them stay in their old order, recognised by x 1 and x 3.
TEST(HazardZones, SpentZonesAreRemovedInOrder) {
    StepFixture f;
    f.core.hazardZones.push_back(HazardZone{Vec2{0.0f, 0.0f}, 5.0f, 0.05f, 1.0f});
    f.core.hazardZones.push_back(HazardZone{Vec2{1.0f, 0.0f}, 5.0f, 1.0f, 1.0f});
    f.core.hazardZones.push_back(HazardZone{Vec2{2.0f, 0.0f}, 5.0f, 0.1f, 1.0f});
    f.core.hazardZones.push_back(HazardZone{Vec2{3.0f, 0.0f}, 5.0f, 2.0f, 1.0f});
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    ASSERT_EQ(f.core.hazardZones.size(), 2u);
    EXPECT_FLOAT_EQ(f.core.hazardZones[0].pos.x, 1.0f);
    EXPECT_FLOAT_EQ(f.core.hazardZones[1].pos.x, 3.0f);
}

// After the first 0.02 s a tick follows every 0.3 s, which fits 11 times into a life of 3.2 s. A
// tick can fall only on a frame, so the interval may stretch by a frame and the last one be lost;
// hence 10 or 11.
TEST(FireZones, AFlamerZoneBurnsAboutTenTimes) {
    StepFixture f;
    f.core.fireZones.push_back(FireZone{f.core.playerPos, 22.0f, 3.2f, 0.02f});
    int burns = 0;
    // The limit of 400 frames is well over the zone's 3.2 s and only stops the loop if the zone
    // never goes away.
    for (int i = 0; i < 400 && !f.core.fireZones.empty(); ++i) {
        f.calls.clear();
        updateRuntimeCombatSimulation(f.scene, test::FRAME_60HZ);
        for (const Call& c : f.calls) {
            if (c.name != "hurt") continue;
            ++burns;
            EXPECT_EQ(c.amount, 3);
            EXPECT_EQ(c.kind, static_cast<int>(DamageKind::Fire));
        }
    }
    EXPECT_TRUE(f.core.fireZones.empty());
    EXPECT_GE(burns, 10);
    EXPECT_LE(burns, 11);
    EXPECT_GT(f.core.burnTimer, 0.0f);
}

TEST(FireZones, BurnEnemiesInsideAndThenThePlayer) {
    StepFixture f;
    const Vec2 centre = f.core.playerPos;
    test::addEnemy(f.core.enemies, EnemyType::Runner, centre + Vec2{10.0f, 0.0f}, 100);
    test::addEnemy(f.core.enemies, EnemyType::Runner, centre + Vec2{22.0f, 0.0f}, 100);  // on the edge: outside
    Enemy& dead = test::addEnemy(f.core.enemies, EnemyType::Runner, centre, 100);
    // Lies at the centre of the zone, so only being dead spares it.
    dead.alive = false;
    f.core.fireZones.push_back(FireZone{centre, 22.0f, 3.0f, 0.0f});
    updateRuntimeCombatSimulation(f.scene, 0.01f);
    // One call for three enemies: the one on the edge and the dead one are passed over.
    ASSERT_EQ(f.count("damage"), 1);
    const Call& burn = f.calls[2];
    EXPECT_EQ(burn.name, "damage");
    EXPECT_EQ(burn.amount, 4);
    EXPECT_EQ(burn.kind, static_cast<int>(HitZone::Torso));
    EXPECT_EQ(burn.source, 7);
    // The point of the burn is 12 above the enemy's position, which shares its y with the centre.
    EXPECT_FLOAT_EQ(burn.at.y, centre.y - 12.0f);
    // The burn lasts 2.6 s on an enemy but 2.2 s on the player, as checked below.
    EXPECT_FLOAT_EQ(f.core.enemies[0].burnTimer, 2.6f);
    EXPECT_FLOAT_EQ(f.core.enemies[1].burnTimer, 0.0f);
    EXPECT_EQ(f.calls[3].name, "hurt");
    EXPECT_FLOAT_EQ(f.core.burnTimer, 2.2f);
    EXPECT_FLOAT_EQ(f.core.fireZones[0].tickTimer, 0.3f);
}

// The orb covers 1000 x 0.1 = 100 units from x 100, so a contact at t 0.5 bursts at 150 and one at
// 0.3 at 130. The smaller t wins, and a burst on the wall reports -1 instead of an enemy.
TEST(PulseOrbs, BurstOnTheEnemyBeforeAWallOrOnTheWallFirst) {
    struct Case {
        float wallT;
        float enemyT;
        int target;
        float burstX;
    };
    const Case cases[] = {
        {0.8f, 0.5f, 1, 150.0f},   // enemy first: its index
        {0.3f, 0.5f, -1, 130.0f},  // wall first: no target
    };
    for (const Case& c : cases) {
        StepFixture f;
        test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{500.0f, 500.0f}, 100);
        test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{160.0f, 100.0f}, 100);
        // 1.5 for the first enemy lies past the end of the path and counts as a miss, so a correct
        // target is index 1 and not simply the first in the list.
        f.enemyHitT = {1.5f, c.enemyT};
        f.worldHitT = c.wallT;
        f.core.pulseOrbs.push_back(PulseOrb{Vec2{100.0f, 100.0f}, Vec2{1000.0f, 0.0f}, 1.0f, 2.5f, true});
        updateRuntimeCombatSimulation(f.scene, 0.1f);
        ASSERT_EQ(f.count("pulse"), 1);
        for (const Call& call : f.calls) {
            if (call.name != "pulse") continue;
            EXPECT_EQ(call.amount, c.target);
            EXPECT_FLOAT_EQ(call.at.x, c.burstX);
            EXPECT_FLOAT_EQ(call.value, 2.5f);
        }
        EXPECT_TRUE(f.core.pulseOrbs.empty());
    }
}

// With 0.15 s of life the orb moves to 110 in the first step and survives. In the second it moves
// on to 120 before the burst, so the position is the new one and the target is -1.
TEST(PulseOrbs, FlyOnUntilTheirLifeIsSpent) {
    StepFixture f;
    f.core.pulseOrbs.push_back(PulseOrb{Vec2{100.0f, 100.0f}, Vec2{100.0f, 0.0f}, 0.15f, 1.0f, true});
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    ASSERT_EQ(f.core.pulseOrbs.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.pulseOrbs[0].pos.x, 110.0f);
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    ASSERT_EQ(f.count("pulse"), 1);
    for (const Call& call : f.calls) {
        if (call.name == "pulse") {
            EXPECT_FLOAT_EQ(call.at.x, 120.0f);
            EXPECT_EQ(call.amount, -1);
        }
    }
    EXPECT_TRUE(f.core.pulseOrbs.empty());
}

TEST(Grenades, AWallOnThePathDetonatesAtTheOldPosition) {
    StepFixture f;
    // Covers x 352..383 and y 320..351. The first grenade would go from x 350 to 370 and so into
    // the tile; it must go off at 350, outside the wall.
    f.core.world.objects[World::index(11, 10)] = 16;
    f.core.grenades.push_back(GrenadeProjectile{Vec2{350.0f, 336.0f}, Vec2{400.0f, 0.0f}, 2.0f, 0, true});
    f.core.grenades.push_back(GrenadeProjectile{Vec2{100.0f, 600.0f}, Vec2{100.0f, 0.0f}, 2.0f, 0, true});
    updateRuntimeCombatSimulation(f.scene, 0.05f);
    ASSERT_EQ(f.count("grenade"), 1);
    for (const Call& call : f.calls) {
        if (call.name == "grenade") {
            EXPECT_FLOAT_EQ(call.at.x, 350.0f);
        }
    }
    ASSERT_EQ(f.core.grenades.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.grenades[0].pos.x, 105.0f);
    // Slowed by 0.8 percent in the step, yet the grenade moved the full 100 x 0.05 = 5 units, so
    // the position is advanced with the old velocity.
    EXPECT_FLOAT_EQ(f.core.grenades[0].vel.x, 99.2f);
    EXPECT_FLOAT_EQ(f.core.grenades[0].fuse, 1.95f);
}

// The inside ends before x 1536 and y 1024. On the low side the last pair goes from -30 to -32,
// just far enough to leave, so being slightly below 0 is not enough to block a path.
TEST(Grenades, PathTestsLeavingTheRoomAsBlocked) {
    World w;
    w.clearRoom(0);
    EXPECT_FALSE(grenadePathBlocked(w, Vec2{100.0f, 100.0f}, Vec2{140.0f, 100.0f}));
    EXPECT_TRUE(grenadePathBlocked(w, Vec2{1530.0f, 100.0f}, Vec2{1540.0f, 100.0f}));
    EXPECT_TRUE(grenadePathBlocked(w, Vec2{100.0f, 1020.0f}, Vec2{100.0f, 1030.0f}));
    EXPECT_TRUE(grenadePathBlocked(w, Vec2{-30.0f, 100.0f}, Vec2{-32.0f, 100.0f}));
}

TEST(TimedEffects, AgeAndDropSpentEntriesInOrder) {
    StepFixture f;
    f.core.burstEffects.push_back(BurstEffect{Vec2{1.0f, 0.0f}, 0, 0.05f, 0.5f});
    f.core.burstEffects.push_back(BurstEffect{Vec2{2.0f, 0.0f}, 0, 0.5f, 0.5f});
    // Its life equals the step, so reaching exactly 0 removes it. The chain index 1 tells the arc
    // that is left from this one.
    f.core.grenadeFxList.push_back(EmpArc{Vec2{}, Vec2{}, 0.1f, 0.3f, 0});
    f.core.grenadeFxList.push_back(EmpArc{Vec2{}, Vec2{3.0f, 0.0f}, 0.3f, 0.3f, 1});
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    ASSERT_EQ(f.core.burstEffects.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.burstEffects[0].pos.x, 2.0f);
    EXPECT_FLOAT_EQ(f.core.burstEffects[0].life, 0.4f);
    ASSERT_EQ(f.core.grenadeFxList.size(), 1u);
    EXPECT_EQ(f.core.grenadeFxList[0].chainIndex, 1);
}

// 0.15 s outlasts the first step and runs out in the second. The event keeps silent until then,
// without light or pulse.
TEST(RoomCombatEvent, ArmedEventActivatesWhenItsTimerRunsOut) {
    StepFixture f;
    // A living enemy keeps the room from being cleared, so only the event itself is observed.
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{}, 100);
    f.combat.roomEvent = RoomCombatEvent{4, 1, 0.15f, 0.0f};
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    EXPECT_EQ(f.count("activate"), 0);
    EXPECT_TRUE(f.core.lights.empty());  // nothing else while armed
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    EXPECT_EQ(f.count("activate"), 1);
}

TEST(RoomCombatEvent, LightsOutPulsesAndEndsWithItsBanner) {
    StepFixture f;
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{}, 100);
    // Active with 0.45 s left and a pulse due in 0.05 s, so the first step already shows the
    // light.
    f.combat.roomEvent = RoomCombatEvent{4, 2, 0.45f, 0.05f};
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 70.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, f.core.playerPos.y - 38.0f);
    // The wait starts over at the full 1.35 s; the 0.05 s by which the step overshot is not taken
    // off.
    EXPECT_FLOAT_EQ(f.combat.roomEvent.pulseTimer, 1.35f);
    // The first step left 0.35 s, so the fourth of these passes 0 and ends the event.
    for (int i = 0; i < 4; ++i) updateRuntimeCombatSimulation(f.scene, 0.1f);
    EXPECT_EQ(f.combat.roomEvent.kind, 0);
    EXPECT_EQ(f.combat.roomEvent.phase, 0);
    EXPECT_EQ(f.core.statusText, "AUXILIARY LIGHTING RESTORED");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.8f);
}

TEST(RoomCombatEvent, BeaconPulsesWithAnArcSound) {
    StepFixture f;
    std::vector<Sfx> played;
    // Captures a local vector by reference, so it has to outlive the steps that follow.
    f.scene.playSound = [&played](Sfx sfx, float, float, float) { played.push_back(sfx); };
    // Fixed because the light's expected place, 110 to the right of the player and level with him,
    // is stated for this clock value.
    f.scene.clock = 0.0f;
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{}, 100);
    // No wait is left before the pulse, so light and sound come in the first step, and the next
    // pulse is due 0.62 s later.
    f.combat.roomEvent = RoomCombatEvent{5, 2, 3.0f, 0.0f};
    updateRuntimeCombatSimulation(f.scene, 0.1f);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.x, f.core.playerPos.x + 110.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, f.core.playerPos.y);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 96.0f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], Sfx::electricArc);
    EXPECT_FLOAT_EQ(f.combat.roomEvent.pulseTimer, 0.62f);
}

// The flag does not simply follow the room number: room 14 sets flag 0, and room 10 sets none. Of
// these rooms only 1, 4 and 7 also announce the cleared lockdown.
TEST(RoomCleared, FlagsAndBannersByRoom) {
    struct Case {
        int room;
        std::size_t flag;
        bool set;
        bool banner;
    };
    const Case cases[] = {
        {0, 0, true, false}, {1, 1, true, true},  {2, 2, true, false}, {4, 4, true, true},
        {7, 7, true, true},  {8, 8, true, false}, {10, 10, false, false}, {14, 0, true, false},
    };
    for (const Case& c : cases) {
        StepFixture f;
        f.mission.room = c.room;
        // Emptied so that a banner found below must come from this step.
        f.core.statusText.clear();
        Enemy& e = test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{}, 100);
        // A fallen enemy stays in the list; the room counts as cleared because none is alive, not
        // because the list is empty.
        e.alive = false;
        updateRuntimeCombatSimulation(f.scene, 0.01f);
        EXPECT_EQ(f.mission.roomCleared[c.flag], c.set) << c.room;
        EXPECT_EQ(f.core.statusText == "LOCKDOWN CLEARED", c.banner) << c.room;
    }
}

// An armed event holds the flag back even while no enemy stands in the room, because its enemies
// are still to come. Once it is active, only those enemies count, and the room is cleared when
// they have fallen.
TEST(RoomCleared, WaitsForAnArmedEventAndItsEnemies) {
    StepFixture f;
    f.mission.room = 5;
    f.combat.roomEvent = RoomCombatEvent{2, 1, 0.05f, 0.0f};
    // Replaces the recording hook with one that changes state as an activation does: it moves the
    // event to phase 2 and adds a living enemy during the step. The room must not be cleared in
    // that same step.
    f.scene.hooks.activateRoomCombatEvent = [&f] {
        f.combat.roomEvent.phase = 2;
        test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{}, 100);
    };
    // Leaves 0.04 s on the timer, so the event is still armed when the flag is checked.
    updateRuntimeCombatSimulation(f.scene, 0.01f);
    EXPECT_FALSE(f.mission.roomCleared[5]);
    updateRuntimeCombatSimulation(f.scene, 0.05f);  // fires, adds an enemy
    EXPECT_FALSE(f.mission.roomCleared[5]);
    f.core.enemies[0].alive = false;
    updateRuntimeCombatSimulation(f.scene, 0.01f);
    EXPECT_TRUE(f.mission.roomCleared[5]);
    EXPECT_EQ(f.core.statusText, "LOCKDOWN CLEARED");

    // A second empty frame shows no second banner.
    f.core.statusText.clear();
    updateRuntimeCombatSimulation(f.scene, 0.01f);
    EXPECT_TRUE(f.core.statusText.empty());
}

}  // namespace
}  // namespace vn
