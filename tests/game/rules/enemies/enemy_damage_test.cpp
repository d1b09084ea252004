// Damage to enemies: zone and skill factors, the critical roll, boss phase floors, the road of
// server-owned enemies, deaths with their consequences, kill credit and experience.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "broken_final_room.h"
#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/enemies/enemy_damage.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/skill_index.h"
#include "rule_calls.h"

namespace vn {
namespace {

// One call of the scene's hit reaction callback, kept so a test can check what damageEnemy passed
// on. It carries both the raw damage and the dealt amount after factors and floors. The enemy
// pointer refers to the test's own local Enemy, so it may be read only while that object lives.
struct HitReaction {
    Enemy* enemy;
    Vec2 point;
    int damage;
    HitZone zone;
    int source, dealt;
    bool critical, stealth;
};

// One hit sent to the server instead of being applied locally. The zone arrives as a plain integer
// and the room as damageEnemy reports it, which can differ from the mission's room.
struct ServerHit {
    std::int64_t netId;
    int room, dealt, source, zone;
    Vec2 point;
};

using test::PlayerHurt;
using test::PlayedSound;

// A fresh game state plus an EnemyDamageScene whose callbacks write into the vectors here. The
// rules work on these same state objects, so a test sets up core, mission, combat or online, calls
// a rule with the scene, then reads the state and the recorded calls back. The tests build a new
// fixture for each table row, so no timer, XP, random state or recorded call leaks from one row to
// the next.
struct DamageFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    FrontendState frontend;
    std::vector<HitReaction> reactions;
    std::vector<ServerHit> serverHits;
    std::vector<PlayerHurt> hurts;
    std::vector<PlayedSound> sounds;
    std::vector<std::string> events;  // gore, drop, meltdown, shield fx, in call order
    // Stays -1 until the drop callback runs, which no XP total in these tests equals, so a drop
    // that did not happen cannot pass for a drop at 0 XP.
    int xpAtDrop = -1;
    // Declared after the state and the vectors because members are built in declaration order and
    // the scene is given them. The callbacks capture this, so a copied fixture would still record
    // into the original. The clock is fixed at tick 50000, which the level-up test counts from.
    EnemyDamageScene scene{
        core,
        mission,
        combat,
        online,
        frontend,
        true,
        [this](Sfx sfx, float volume, float pan, float pitch) {
            sounds.push_back(PlayedSound{sfx, volume, pan, pitch});
        },
        [] { return std::uint64_t{50000}; },
        [this](std::int64_t id, int room, int dealt, int source, int zone, Vec2 point) {
            // The arguments come as id, room, dealt, source, zone, point, the same order as the
            // members of ServerHit. Several are plain integers, so a swap here would still
            // compile.
            serverHits.push_back(ServerHit{id, room, dealt, source, zone, point});
        },
        [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt, bool critical, bool stealth) {
            reactions.push_back(HitReaction{&e, point, damage, zone, source, dealt, critical, stealth});
        },
        [this](const Enemy&, int, HitZone) { events.push_back("gore"); },
        [this](const Enemy&) {
            events.push_back("drop");
            // Copies the XP at the moment of the drop, which lets a test prove the order of award
            // and drop instead of only their final results.
            xpAtDrop = core.profile.xp;
        },
        [this](int amount, Vec2 from, float knockback, DamageKind kind) {
            hurts.push_back(PlayerHurt{amount, from, knockback, kind});
        },
        [] { return 100.0f; },
        [this](int strength) { events.push_back("shield fx " + std::to_string(strength)); },
        [this] { events.push_back("meltdown"); },
    };

    // Puts the operative at (300, 300). Distances, sound volume and pan, and fallback death
    // directions in the tests are worked out from this point.
    DamageFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{300.0f, 300.0f};
        core.profile.level = 10;  // far from a level-up unless a test says so
        core.profile.xp = 0;
    }

    // Builds a living enemy exactly 100 units to the right of the operative and at the same
    // height. The death sound values 100/560 and 100/285 and the fallback direction (1, 0) depend
    // on this place. It has no net id of its own choosing; tests that need one set it afterwards.
    Enemy enemy(EnemyType type, int hp = 100, int maxHp = 100) {
        Enemy e;
        e.type = static_cast<std::int32_t>(type);
        e.pos = Vec2{400.0f, 300.0f};
        e.hp = hp;
        e.maxHp = maxHp;
        e.alive = true;
        return e;
    }

    // Sets the two online conditions for server ownership: an active online mission and a
    // registered id. The caller must still give the enemy the same netId. The set is keyed by
    // long, and the ids used here fit even where long has 32 bits.
    void serverOwns(std::int64_t netId) {
        online.onlineMissionActive = true;
        online.registeredEnemyIds.insert(static_cast<long>(netId));
    }
};

// Runs one hit per row and compares the hit points lost with the worked amount. Factors multiply
// first, the product is rounded, and the result is at least 1: a head hit of 10 gives 17.5 and so
// 18, a leg hit of 0 still takes 1. No row is lethal, so death consequences stay out of the
// picture.
TEST(DamageEnemy, DealtDamageFromZoneSkillsAndFloors) {
    struct Case {
        const char* what;
        EnemyType type;
        int hp, maxHp, bossPhase;
        HitZone zone;
        int damage;
        // A plain function pointer, so the lambdas in the table must not capture anything. It
        // changes the profile before the hit.
        void (*skills)(Profile&);
        int dealt;
    };
    // Stands for "no skills" so the loop can call c.skills without a null check.
    auto none = [](Profile&) {};
    // In the floor rows the boss has 1000 hit points at most. Phase 1 holds it at 666, so 700
    // loses 34 of the 100; phase 2 holds it at 333, so 400 loses 67. From 900 in phase 2 the full
    // 100 fits above the floor.
    const Case cases[] = {
        {"torso", EnemyType::Infested, 100, 100, 0, HitZone::Torso, 10, none, 10},
        {"no zone", EnemyType::Infested, 100, 100, 0, HitZone::None, 10, none, 10},
        {"head 1.75", EnemyType::Infested, 100, 100, 0, HitZone::Head, 10, none, 18},
        {"head, a half rounds away from zero", EnemyType::Infested, 100, 100, 0, HitZone::Head, 2, none, 4},
        {"head with headshot rank 2: 1.87", EnemyType::Runner, 100, 100, 0, HitZone::Head, 10,
         [](Profile& p) { p.skillRanks[SKILL_DEADEYE] = 2; }, 19},
        {"arm 0.78", EnemyType::Infested, 100, 100, 0, HitZone::Arm, 10, none, 8},
        {"leg 0.72", EnemyType::Infested, 100, 100, 0, HitZone::Leg, 10, none, 7},
        {"at least 1", EnemyType::Infested, 100, 100, 0, HitZone::Leg, 0, none, 1},
        {"boss head 1.35", EnemyType::Warden, 10000, 10000, 3, HitZone::Head, 100, none, 135},
        {"boss head with headshot rank 5: 1.55", EnemyType::Warden, 10000, 10000, 3, HitZone::Head, 100,
         [](Profile& p) { p.skillRanks[SKILL_DEADEYE] = 5; }, 155},
        {"ARMOR BREAKER rank 3 on a brute", EnemyType::Brute, 100, 100, 0, HitZone::Torso, 20,
         [](Profile& p) { p.skillRanks[SKILL_ARMOR_BREAKER] = 3; }, 23},
        {"ARMOR BREAKER rank 2 on the warden", EnemyType::Warden, 10000, 10000, 3, HitZone::Torso, 100,
         [](Profile& p) { p.skillRanks[SKILL_ARMOR_BREAKER] = 2; }, 110},
        {"ARMOR BREAKER leaves others alone", EnemyType::Stalker, 100, 100, 0, HitZone::Torso, 20,
         [](Profile& p) { p.skillRanks[SKILL_ARMOR_BREAKER] = 3; }, 20},
        {"EXECUTIONER at exactly 30 %", EnemyType::Infested, 30, 100, 0, HitZone::Torso, 10,
         [](Profile& p) { p.skillRanks[SKILL_EXECUTIONER] = 2; }, 12},
        {"EXECUTIONER not at 31 %", EnemyType::Infested, 31, 100, 0, HitZone::Torso, 10,
         [](Profile& p) { p.skillRanks[SKILL_EXECUTIONER] = 2; }, 10},
        // 0.3 x 100 lands a hair above 30 in floats; 0.3 x 1000 is exactly 300, so only here is "at" tested.
        {"EXECUTIONER at exactly 300 of 1000", EnemyType::Infested, 300, 1000, 0, HitZone::Torso, 10,
         [](Profile& p) { p.skillRanks[SKILL_EXECUTIONER] = 2; }, 12},
        {"EXECUTIONER not at 301 of 1000", EnemyType::Infested, 301, 1000, 0, HitZone::Torso, 10,
         [](Profile& p) { p.skillRanks[SKILL_EXECUTIONER] = 2; }, 10},
        {"a sure crit: 1.5", EnemyType::Infested, 100, 100, 0, HitZone::Torso, 10,
         [](Profile& p) { p.skillRanks[SKILL_CRITICAL_SYSTEMS] = 50; }, 15},
        {"a sure crit on the head with BALLISTIC CASCADE: 1.75 x 2.25", EnemyType::Infested, 100, 100, 0,
         HitZone::Head, 10,
         [](Profile& p) {
             // Rank 3 wins on 60 of 1000 draws in the roll test, or 20 a rank; at that rate rank
             // 50 covers the whole range 1..1000 and the row does not depend on the seed.
             p.skillRanks[SKILL_CRITICAL_SYSTEMS] = 50;
             // Raises the critical factor from 1.5 to 2.25: 10 x 1.75 x 2.25 is 39.375, which
             // rounds to 39.
             p.majorSkills[MAJOR_BALLISTIC_CASCADE] = true;
         },
         39},
        {"boss phase 1 stops at its floor", EnemyType::Warden, 700, 1000, 1, HitZone::Torso, 100, none, 34},
        {"boss phase 0 counts as phase 1", EnemyType::Warden, 700, 1000, 0, HitZone::Torso, 100, none, 34},
        {"boss phase 2 stops at a third", EnemyType::Warden, 400, 1000, 2, HitZone::Torso, 100, none, 67},
        {"boss phase 2 above the floor takes it all", EnemyType::Warden, 900, 1000, 2, HitZone::Torso, 100, none,
         100},
        {"boss phase 3 has no floor", EnemyType::Warden, 666, 1000, 3, HitZone::Torso, 100, none, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageFixture f;
        c.skills(f.core.profile);
        Enemy e = f.enemy(c.type, c.hp, c.maxHp);
        e.bossPhase = c.bossPhase;
        // The hit point differs from the enemy's position and the source is 1, not 0, so a default
        // value passed on in place of the source would show.
        damageEnemy(f.scene, e, Vec2{395.0f, 280.0f}, c.damage, c.zone, 1);
        EXPECT_EQ(c.hp - e.hp, c.dealt);
        // ASSERT rather than EXPECT, because the next line reads the first element and must not
        // run on an empty vector.
        ASSERT_EQ(f.reactions.size(), 1u);
        const HitReaction& r = f.reactions[0];
        EXPECT_EQ(r.enemy, &e);
        // The reaction gets the damage before any factor next to the dealt amount, so the two
        // differ in rows such as the head shot, 10 against 18.
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.dealt, c.dealt);
        EXPECT_EQ(r.zone, c.zone);
        EXPECT_EQ(r.source, 1);
        // Works as the expected value only because the table uses rank 0 or the certain rank 50. A
        // row with a rank between them would need its own expectation.
        EXPECT_EQ(r.critical, f.core.profile.skillRanks[SKILL_CRITICAL_SYSTEMS] > 0);
        EXPECT_FALSE(r.stealth);
        EXPECT_TRUE(f.serverHits.empty());
    }
}

// At 666 of 1000 in phase 1 nothing is left above the floor, so even a head hit of 100 takes 0.
// The floor therefore wins over the rule that a hit deals at least 1, and the hit ends with a
// short flash and no reaction.
TEST(DamageEnemy, ABossAtItsPhaseFloorIsOnlyFlashed) {
    DamageFixture f;
    Enemy e = f.enemy(EnemyType::Warden, 666, 1000);
    e.bossPhase = 1;
    damageEnemy(f.scene, e, e.pos, 100, HitZone::Head, 0);
    EXPECT_EQ(e.hp, 666);
    EXPECT_FLOAT_EQ(e.hitFlash, 0.055f);
    EXPECT_TRUE(f.reactions.empty());
    EXPECT_TRUE(e.alive);
}

// The bound is inclusive: at 4.0 seconds a hit of 10 becomes 14 and the calm timer drops to 0, so
// the next hit has to earn the bonus again. At 3.9 the hit is plain and the timer keeps its value.
TEST(DamageEnemy, GhostProtocolNeedsFourCalmSecondsAndSpendsThem) {
    for (const float calm : {4.0f, 3.9f}) {
        SCOPED_TRACE(calm);
        DamageFixture f;
        f.core.profile.majorSkills[MAJOR_GHOST_PROTOCOL] = true;
        f.combat.calmTimer = calm;
        Enemy e = f.enemy(EnemyType::Infested);
        damageEnemy(f.scene, e, e.pos, 10, HitZone::Torso, 0);
        const bool stealth = calm >= 4.0f;
        EXPECT_EQ(100 - e.hp, stealth ? 14 : 10);
        EXPECT_FLOAT_EQ(f.combat.calmTimer, stealth ? 0.0f : calm);
        ASSERT_EQ(f.reactions.size(), 1u);
        EXPECT_EQ(f.reactions[0].stealth, stealth);
    }
}

// Predicts each roll on a copy of the engine, then compares both the damage and the engine's
// state. The state check fails if damageEnemy draws twice, draws from this engine for something
// else, or skips the draw when the hit is not critical.
TEST(DamageEnemy, TheCriticalRollIsOneDrawOnTheRollEngine) {
    int crits = 0;
    int plain = 0;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        DamageFixture f;
        f.core.profile.skillRanks[SKILL_CRITICAL_SYSTEMS] = 3;  // k <= 60 of 1..1000
        f.core.rngRoll.seed(seed);
        // The copy must be taken after seeding and before the hit; the prediction then advances
        // the copy by one draw while the real engine is still untouched.
        std::mt19937 expected = f.core.rngRoll;
        // 60 of 1000 is 6 %, so about 7 of the 120 seeds should give a critical hit.
        const bool crit = rollUniformInt(expected, 1, 1000) <= 60;
        Enemy e = f.enemy(EnemyType::Infested);
        damageEnemy(f.scene, e, e.pos, 10, HitZone::Torso, 0);
        EXPECT_EQ(100 - e.hp, crit ? 15 : 10) << "seed " << seed;
        // Two mt19937 engines compare equal when their states match, so this counts draws without
        // looking at the numbers.
        EXPECT_TRUE(f.core.rngRoll == expected) << "seed " << seed;
        (crit ? crits : plain) += 1;
    }
    // Both outcomes must have occurred, otherwise the loop would have checked just one branch of
    // the damage.
    EXPECT_GT(crits, 0);
    EXPECT_GT(plain, 0);

    DamageFixture f;  // without the skill nothing is drawn
    // A draw made without the skill would shift later results from the same engine, so the whole
    // state has to stay as it was.
    const std::mt19937 before = f.core.rngRoll;
    Enemy e = f.enemy(EnemyType::Infested);
    damageEnemy(f.scene, e, e.pos, 10, HitZone::Torso, 0);
    EXPECT_TRUE(f.core.rngRoll == before);
}

// A hit goes to the server when the online mission is active, the id is registered and the socket
// is open. Without the mission or the registration the damage is local. With both but no socket
// the hit is neither reported nor applied, and the enemy only flashes.
TEST(DamageEnemy, ServerOwnedEnemiesAreReportedAndKeepTheirHitPoints) {
    struct Case {
        const char* what;
        int room;
        bool socketOpen, registered, missionActive;
        bool reported;
        // The room expected in the report, not the mission's room: 4 stays 4 and 12 becomes 0. It
        // is read only in rows where reported is true.
        int reportedRoom;
        float flash;
        bool localDamage;
    };
    const Case cases[] = {
        {"reported", 4, true, true, true, true, 4, 0.0f, false},
        {"a room above 10 is reported as 0", 12, true, true, true, true, 0, 0.0f, false},
        {"no open socket: only a flash", 4, false, true, true, false, 0, 0.045f, false},
        {"an enemy the server does not know: local", 4, true, false, true, false, 0, 0.0f, true},
        {"offline: local", 4, true, true, false, false, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageFixture f;
        f.scene.realtimeOpen = c.socketOpen;
        f.mission.room = c.room;
        f.online.onlineMissionActive = c.missionActive;
        // The same id as e.netId below; ownership is decided by finding that id in the set.
        if (c.registered) f.online.registeredEnemyIds.insert(1000405);
        // 10 hit points against a head hit of 18 make the local rows lethal, which separates them
        // clearly from the rows that leave the enemy alone.
        Enemy e = f.enemy(EnemyType::Infested, 10, 100);
        e.netId = 1000405;
        damageEnemy(f.scene, e, Vec2{401.0f, 262.0f}, 10, HitZone::Head, 2);
        if (c.reported) {
            ASSERT_EQ(f.serverHits.size(), 1u);
            const ServerHit& h = f.serverHits[0];
            EXPECT_EQ(h.netId, 1000405);
            EXPECT_EQ(h.room, c.reportedRoom);
            // The server gets the amount after the zone factor, 10 x 1.75 rounded to 18, not the
            // raw 10.
            EXPECT_EQ(h.dealt, 18);
            EXPECT_EQ(h.source, 2);
            EXPECT_EQ(h.zone, 1);
            EXPECT_FLOAT_EQ(h.point.x, 401.0f);
            EXPECT_FLOAT_EQ(h.point.y, 262.0f);
            // The reaction runs at once for a reported hit, without waiting for the server to
            // confirm the damage.
            ASSERT_EQ(f.reactions.size(), 1u);
            EXPECT_EQ(f.reactions[0].dealt, 18);
        } else {
            EXPECT_TRUE(f.serverHits.empty());
        }
        EXPECT_FLOAT_EQ(e.hitFlash, c.flash);
        // Local damage is not clamped at zero: 10 - 18 leaves -8. Code that reads hit points after
        // a kill must allow for negative values.
        EXPECT_EQ(e.hp, c.localDamage ? -8 : 10);
        EXPECT_EQ(e.alive, !c.localDamage);  // a lethal local hit kills; a reported one waits for the server
    }
}

// The floor is checked before the report, so a boss that can lose nothing sends nothing. The flash
// is 0.055 as for a local boss, not the 0.045 of a closed socket.
TEST(DamageEnemy, AServerOwnedBossAtItsFloorIsOnlyFlashed) {
    DamageFixture f;
    f.serverOwns(1000999);
    Enemy e = f.enemy(EnemyType::Warden, 666, 1000);
    e.netId = 1000999;
    e.bossPhase = 1;
    damageEnemy(f.scene, e, e.pos, 100, HitZone::Torso, 0);
    EXPECT_TRUE(f.serverHits.empty());
    EXPECT_TRUE(f.reactions.empty());
    EXPECT_FLOAT_EQ(e.hitFlash, 0.055f);
}

// Calls the component rule directly, so dealt is used as given without zone or skill factors. A
// hit is matched to a box by its offset from the boss. The pod and rack can be hit from phase 2,
// the vanes from phase 3, and a destroyed component takes nothing more. Its box then no longer
// blocks the vanes: with the pod at 0, offset (-40, 0) takes the vanes from 80 to 60.
TEST(HandleWardenComponentDamage, ComponentsByHitPointAndPhase) {
    struct Case {
        const char* what;
        const char* mission;
        int phase;
        std::array<int, 3> partHp;  // coil pod, missile rack, reactor vanes
        Vec2 offset;                // hit point minus the boss position
        int dealt;
        // Hit points stop at 0 here, unlike an enemy's own: 60 on a pod with 50 leaves 0, not -10.
        std::array<int, 3> after;
        const char* banner;  // nullptr: unchanged
        // How many effects and lights the call must add. A plain component hit adds one light and
        // no effects, a miss adds neither, and the vanes' collapse adds a second light.
        std::size_t fx, lights;
    };
    const char* lunar = "lunar_outpost";
    const Case cases[] = {
        {"coil pod", lunar, 2, {50, 50, 80}, {-30, 0}, 20, {30, 50, 80}, nullptr, 0, 1},
        {"coil pod destroyed", lunar, 2, {50, 50, 80}, {-30, 7}, 60, {0, 50, 80}, "SENTINEL // COIL POD DESTROYED", 14,
         1},
        {"missile rack", lunar, 2, {50, 50, 80}, {30, 9}, 20, {50, 30, 80}, nullptr, 0, 1},
        {"missile rack destroyed", lunar, 2, {50, 50, 80}, {23, -40}, 50, {50, 0, 80},
         "SENTINEL // MISSILE RACK DESTROYED", 16, 1},
        {"below the rack's box", lunar, 2, {50, 50, 80}, {30, 10}, 20, {50, 50, 80}, nullptr, 0, 0},
        {"vanes wait for phase 3", lunar, 2, {50, 50, 80}, {0, 30}, 20, {50, 50, 80}, nullptr, 0, 0},
        {"vanes from below", lunar, 3, {50, 50, 80}, {0, 30}, 20, {50, 50, 60}, nullptr, 0, 1},
        {"vanes from above", lunar, 3, {50, 50, 80}, {0, -40}, 20, {50, 50, 60}, nullptr, 0, 1},
        {"vanes collapse", lunar, 3, {50, 50, 80}, {-40, 30}, 90, {50, 50, 0}, "SENTINEL // REACTOR VANES COLLAPSED",
         22, 2},
        {"the body's middle hits no component", lunar, 3, {50, 50, 80}, {0, 0}, 20, {50, 50, 80}, nullptr, 0, 0},
        {"a destroyed pod's box, wide: the vanes", lunar, 3, {0, 50, 80}, {-40, 0}, 20, {0, 50, 60}, nullptr, 0, 1},
        {"a destroyed pod's box, narrow: nothing", lunar, 3, {0, 50, 80}, {-25, 0}, 20, {0, 50, 80}, nullptr, 0, 0},
        {"a destroyed pod before phase 3: nothing", lunar, 2, {0, 50, 80}, {-40, 0}, 20, {0, 50, 80}, nullptr, 0, 0},
        {"destroyed vanes take nothing", lunar, 3, {50, 50, 0}, {0, 30}, 20, {50, 50, 0}, nullptr, 0, 0},
        {"only in the lunar outpost", "warehouse_13", 3, {50, 50, 80}, {-30, 0}, 20, {50, 50, 80}, nullptr, 0, 0},
        {"not before phase 2", lunar, 1, {50, 50, 80}, {-30, 0}, 20, {50, 50, 80}, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageFixture f;
        f.mission.missionId = c.mission;
        Enemy e = f.enemy(EnemyType::Warden, 5000, 5000);
        e.bossPhase = c.phase;
        for (std::size_t i = 0; i < 3; ++i) e.partHp[i] = Enemy::PartHp{c.partHp[i], 80};
        handleWardenComponentDamage(f.scene, e, e.pos + c.offset, c.dealt);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(e.partHp[i].hp, c.after[i]) << "component " << i;
        // RESTORE FACILITY POWER is the status text a fresh fixture starts with, so finding it
        // means no banner was set.
        EXPECT_EQ(f.core.statusText, c.banner ? c.banner : "RESTORE FACILITY POWER");
        EXPECT_EQ(f.core.fx.size(), c.fx);
        // Must stop the row on a mismatch, since back() on an empty list is undefined.
        ASSERT_EQ(f.core.lights.size(), c.lights);
        if (c.lights > 0) {
            // The last light is the one at the hit point, also when the vanes collapse and two
            // lights are added.
            EXPECT_FLOAT_EQ(f.core.lights.back().radius, 64.0f);
            EXPECT_FLOAT_EQ(f.core.lights.back().pos.x, e.pos.x + c.offset.x);
        }
    }

    DamageFixture f;  // a hit on the boss feeds its component before its hit points
    f.mission.missionId = lunar;
    Enemy e = f.enemy(EnemyType::Warden, 5000, 5000);
    e.bossPhase = 3;
    e.partHp[0] = Enemy::PartHp{50, 50};
    damageEnemy(f.scene, e, e.pos + Vec2{-30, 0}, 20, HitZone::Torso, 0);
    EXPECT_EQ(e.partHp[0].hp, 30);
    // The component does not absorb the hit: the same 20 comes off the pod, 50 to 30, and off the
    // boss, 5000 to 4980.
    EXPECT_EQ(e.hp, 4980);
}

// Head shots give style 2 whatever the weapon, and source 2 gives style 1 otherwise, so the zone
// is decided before the source. The corpse falls along the stored hit direction; when that is zero
// or as short as 0.005 it falls away from the operative, here (1, 0).
TEST(FinishEnemyDeath, CorpseStyleDirectionAndSound) {
    struct Case {
        const char* what;
        int source;
        HitZone zone;
        Vec2 hitDir;
        int style;
        Vec2 deathDir;
    };
    // The enemy stands 100 units right of the operative.
    const Case cases[] = {
        {"head shot", 0, HitZone::Head, {0, 1}, 2, {0, 1}},
        {"shotgun head shot", 2, HitZone::Head, {0, 1}, 2, {0, 1}},
        {"shotgun", 2, HitZone::Torso, {0, 0}, 1, {1, 0}},
        {"other", 7, HitZone::Torso, {0.005f, 0}, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageFixture f;
        Enemy e = f.enemy(EnemyType::Runner);
        e.hitDir = c.hitDir;
        // Velocity, attack and recoil start with non-zero values so that the resets checked below
        // can be seen to happen.
        e.velocity = Vec2{30, 40};
        e.attackKind = 2;
        e.attackTimer = 0.5f;
        e.recoilTimer = 0.2f;
        finishEnemyDeath(f.scene, e, c.source, c.zone);
        EXPECT_FALSE(e.alive);
        EXPECT_FLOAT_EQ(e.corpseTimer, 1.15f);
        EXPECT_FLOAT_EQ(e.corpseDuration, 1.15f);
        EXPECT_EQ(e.deathStyle, c.style);
        EXPECT_NEAR(e.deathDir.x, c.deathDir.x, 1e-6f);
        EXPECT_NEAR(e.deathDir.y, c.deathDir.y, 1e-6f);
        // Recoil is set to a new value rather than cleared like the attack timer; the starting 0.2
        // must not survive.
        EXPECT_FLOAT_EQ(e.recoilTimer, 0.46f);
        EXPECT_FLOAT_EQ(e.velocity.x, 0.0f);
        EXPECT_EQ(e.attackKind, 0);
        EXPECT_FLOAT_EQ(e.attackTimer, 0.0f);
        ASSERT_FALSE(f.sounds.empty());
        EXPECT_EQ(f.sounds[0].sfx, Sfx::enemyDeath);
        // Volume fades linearly with distance over 560 units: at 100 units it is 0.821, and the
        // extra factor 0.94 for an ordinary enemy makes it about 0.772.
        EXPECT_NEAR(f.sounds[0].volume, (1.0f - 100.0f / 560.0f) * 0.94f, 1e-6f);
        EXPECT_NEAR(f.sounds[0].pan, 100.0f / 285.0f, 1e-6f);
        EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.0f);
        // Compares the whole list, so it fixes the order, gore before drop, and also that no
        // meltdown or shield effect ran.
        EXPECT_EQ(f.events, (std::vector<std::string>{"gore", "drop"}));
        EXPECT_EQ(f.xpAtDrop, 30);  // the XP is in before the drop
        ASSERT_FALSE(f.core.lights.empty());
        // The corpse light is the last one added, 18 units above the enemy's position at y 300.
        const TransientLight& last = f.core.lights.back();
        EXPECT_FLOAT_EQ(last.radius, 46.0f);
        EXPECT_FLOAT_EQ(last.pos.y, 282.0f);
    }
}

// The base XP depends on the type and an elite tier adds to it: a Runner goes from 30 to 50 at
// tier 2, an Infested from 24 to 40 at tier 1. Level 10 from the fixture keeps these gains from
// turning into a level-up.
TEST(FinishEnemyDeath, KillXpByTypeWithTheEliteBonus) {
    struct Case {
        EnemyType type;
        int tier, xp;
    };
    const Case cases[] = {
        {EnemyType::Infested, 0, 24}, {EnemyType::Runner, 0, 30},   {EnemyType::Spitter, 0, 36},
        {EnemyType::Stalker, 0, 42},  {EnemyType::Brute, 0, 70},    {EnemyType::Crawler, 0, 10},
        {EnemyType::CrawlerNest, 0, 95}, {EnemyType::Runner, 2, 50}, {EnemyType::Infested, 1, 40},
    };
    for (const Case& c : cases) {
        // Type and tier share one number so that the two Runner rows, and the two Infested rows,
        // can be told apart in a failure message.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.tier);
        DamageFixture f;
        Enemy e = f.enemy(c.type);
        e.eliteTier = c.tier;
        finishEnemyDeath(f.scene, e, 0, HitZone::Torso);
        EXPECT_EQ(f.core.profile.xp, c.xp);
        EXPECT_EQ(f.core.statusText, "RESTORE FACILITY POWER");  // no reason, no gain text
    }
}

// During an online mission the first award records the net id, and a second death with that id
// gives no XP. This keeps a kill that is handled twice from paying twice.
TEST(FinishEnemyDeath, ADuplicateNetIdGivesNoSecondXp) {
    DamageFixture f;
    f.online.onlineMissionActive = true;
    Enemy first = f.enemy(EnemyType::Brute);
    first.netId = 1000207;
    // Copied before the first death, so it is still alive with the same id and goes through the
    // full death path.
    Enemy again = first;
    finishEnemyDeath(f.scene, first, 0, HitZone::Torso);
    EXPECT_EQ(f.core.profile.xp, 70);
    finishEnemyDeath(f.scene, again, 0, HitZone::Torso);
    EXPECT_EQ(f.core.profile.xp, 70);
    EXPECT_EQ(f.events, (std::vector<std::string>{"gore", "drop", "gore", "drop"}));  // the rest still runs

    DamageFixture offline;  // offline every kill counts
    Enemy a = offline.enemy(EnemyType::Brute);
    a.netId = 1000207;
    Enemy b = a;
    finishEnemyDeath(offline.scene, a, 0, HitZone::Torso);
    finishEnemyDeath(offline.scene, b, 0, HitZone::Torso);
    EXPECT_EQ(offline.core.profile.xp, 140);
}

// The boss's death rebuilds the final room, sets the defeat and objective flags, and plays a roar
// followed by the exit sound. The mission id selects the roar and banner, and only the lunar
// mission starts the meltdown.
TEST(FinishEnemyDeath, TheBossOpensTheExit) {
    struct Case {
        const char* mission;
        Sfx roar;
        const char* banner;
        bool meltdown;
    };
    const Case cases[] = {
        {"warehouse_13", Sfx::bossRoar, "BLACK RELAY WARDEN DOWN // EXIT PORTAL ONLINE", false},
        {"lunar_outpost", Sfx::lunarSentinel, "SENTINEL MK-IV DESTROYED // ASCENT WINDOW OPEN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        DamageFixture f;
        f.mission.missionId = c.mission;
        // Matches the 3 passed to buildWarehouseRoom below; a different count could make the
        // expected room differ from the rebuilt one.
        f.core.powerNodesOnline = 3;
        // Credited before, so no XP banner replaces the boss banner.
        f.online.onlineMissionActive = true;
        f.online.xpAwardedEnemyIds.insert(1001000);
        // The rebuilt room keeps what broke there before the boss fell.
        World expected;
        expected.buildWarehouseRoom(WarehouseRoom::BlackRelayCore, 3, true);
        // The meltdown flag doubles as the mark of the lunar row. The theme goes on after the room
        // is built and before anything is broken, so the breakage lands on the themed room.
        if (c.meltdown) applyLunarWorldTheme(expected, WarehouseRoom::BlackRelayCore);
        // Handles the mission and the expected world together. The fixture's own world is not
        // passed in, so the rebuild has to restore the damage from the mission state.
        ASSERT_TRUE(test::breakFinalRoom(f.mission, expected));
        Enemy e = f.enemy(EnemyType::Warden, 0, 5000);
        e.netId = 1001000;
        finishEnemyDeath(f.scene, e, 0, HitZone::Torso);
        EXPECT_FLOAT_EQ(e.corpseTimer, 2.4f);
        EXPECT_TRUE(f.core.bossDefeated);
        EXPECT_EQ(f.mission.objectiveFlags[0], 1);
        EXPECT_EQ(f.core.statusText, c.banner);
        EXPECT_FLOAT_EQ(f.core.statusTimer, 3.4f);
        EXPECT_TRUE(f.core.world.objects == expected.objects);
        EXPECT_TRUE(f.core.world.overlay == expected.overlay);
        ASSERT_EQ(f.sounds.size(), 2u);
        EXPECT_EQ(f.sounds[0].sfx, c.roar);
        // 1 - 100/560 is about 0.821, without the factor 0.94 used for other enemies.
        EXPECT_NEAR(f.sounds[0].volume, 1.0f - 100.0f / 560.0f, 1e-6f);  // bosses are not softened
        EXPECT_EQ(f.sounds[1].sfx, Sfx::extractionReady);
        EXPECT_FLOAT_EQ(f.sounds[1].volume, 0.88f);
        const bool meltdownStarted = std::find(f.events.begin(), f.events.end(), "meltdown") != f.events.end();
        EXPECT_EQ(meltdownStarted, c.meltdown);
        // The id was entered as already awarded, so the 360 XP for the boss must not arrive.
        EXPECT_EQ(f.core.profile.xp, 0);
    }

    DamageFixture f;  // offline: 360 XP with its reason
    Enemy e = f.enemy(EnemyType::Warden, 0, 5000);
    finishEnemyDeath(f.scene, e, 0, HitZone::Torso);
    EXPECT_EQ(f.core.profile.xp, 360);
    // The XP text stands in place of the boss banner, which shows that the award writes its status
    // after the banner is set.
    EXPECT_EQ(f.core.statusText, "+360 XP // WARDEN KILL");
}

// Covers three further effects of a kill: the streak timer, the vampiric shield's energy gain and
// the blast of a tier 4 elite.
TEST(FinishEnemyDeath, KillStreakShieldLeechAndTheEliteBlast) {
    {
        DamageFixture f;
        f.core.profile.majorSkills[MAJOR_OVERKILL] = true;
        f.core.profile.skillRanks[SKILL_COMBAT_RHYTHM] = 2;
        // Starts away from zero, so the test covers a kill made while a streak is still running.
        f.combat.killStreakTimer = 1.0f;
        Enemy e = f.enemy(EnemyType::Infested);
        finishEnemyDeath(f.scene, e, 0, HitZone::Torso);
        EXPECT_FLOAT_EQ(f.combat.killStreakTimer, 8.5f);
    }
    struct LeechCase {
        const char* what;
        ItemType type;
        bool equipped;
        float energy, reboot;
        bool leeches;
    };
    // A leech needs the vampiric type, energy above 0 and no reboot in progress. A kill therefore
    // cannot bring back an empty or rebooting shield.
    const LeechCase leech[] = {
        {"vampiric", ItemType::vampiricShield, true, 10.0f, 0.0f, true},
        {"vampiric near full is capped", ItemType::vampiricShield, true, 99.0f, 0.0f, true},
        {"another module", ItemType::kineticShield, true, 10.0f, 0.0f, false},
        {"rebooting", ItemType::vampiricShield, true, 10.0f, 1.0f, false},
        {"empty", ItemType::vampiricShield, true, 0.0f, 0.0f, false},
    };
    for (const LeechCase& c : leech) {
        SCOPED_TRACE(c.what);
        DamageFixture f;
        f.core.profile.shield = LoadoutModule{c.equipped, c.type, Rarity::rare, 4242};
        f.combat.shieldEnergy = c.energy;
        f.combat.shieldRebootTimer = c.reboot;
        Enemy e = f.enemy(EnemyType::Infested);
        finishEnemyDeath(f.scene, e, 0, HitZone::Torso);
        const float t = 2.0f;  // rare
        // Must use the same type, rarity and 4242 as the equipped module, since the effect value
        // is read from that variant.
        const float effect = static_cast<float>(variantStats(c.type, Rarity::rare, 4242).effectPct);
        // With t = 2 the share is 0.1 + 0.05 + 0.025 x (0.2 + 0.01 x effect), so the gain is 15.5
        // energy plus 0.025 for each point of effect. From 10 that ends a little above 25; from 99
        // it is cut to 100.
        const float expected = std::min(c.energy + 100.0f * (0.1f + 0.025f * t + 0.025f * (0.1f * t + 0.01f * effect)),
                                        100.0f);
        EXPECT_NEAR(f.combat.shieldEnergy, c.leeches ? expected : c.energy, 1e-4f);
        const bool fx = std::find(f.events.begin(), f.events.end(), "shield fx 1") != f.events.end();
        EXPECT_EQ(fx, c.leeches);
    }
    // The reach is exclusive: 51.9 units hurts the operative and exactly 52 does not.
    for (const float distance : {51.9f, 52.0f}) {
        SCOPED_TRACE(distance);
        DamageFixture f;
        Enemy e = f.enemy(EnemyType::Runner);
        e.eliteTier = 4;
        e.pos = f.core.playerPos + Vec2{distance, 0.0f};
        finishEnemyDeath(f.scene, e, 0, HitZone::Torso);
        if (distance < 52.0f) {
            ASSERT_EQ(f.hurts.size(), 1u);
            EXPECT_EQ(f.hurts[0].amount, 14);
            EXPECT_FLOAT_EQ(f.hurts[0].knockback, 12.0f);
            EXPECT_EQ(f.hurts[0].kind, DamageKind::Blast);
            EXPECT_FLOAT_EQ(f.hurts[0].from.x, e.pos.x);
            EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, HIT_MARK_SECONDS);  // the mark points at the blast
            EXPECT_FLOAT_EQ(f.core.enemyHitMark.from.x, e.pos.x);
        } else {
            EXPECT_TRUE(f.hurts.empty());
            EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, 0.0f);
        }
        // The effects and both lights appear even when the blast misses. The blast's light, radius
        // 112, is added first and the corpse light follows.
        EXPECT_EQ(f.core.fx.size(), 7u);
        ASSERT_EQ(f.core.lights.size(), 2u);
        EXPECT_FLOAT_EQ(f.core.lights[0].radius, 112.0f);
    }
}

// Pins three points of the level cost. The award test builds on them: 220 leaves level 1 and 285
// leaves level 2. Level 49 is the last step before the cap of 50.
TEST(AwardXp, TheCurveToLeaveALevel) {
    EXPECT_EQ(xpToLeaveLevel(1), 220);
    EXPECT_EQ(xpToLeaveLevel(2), 285);
    EXPECT_EQ(xpToLeaveLevel(49), 10108);
}

// An award is scaled by FIELD INTEL, 5 % a rank, added to the XP, and then pays for levels as long
// as it covers the cost. From 100 XP at level 1, 415 more makes 515; minus 220 and 285 that leaves
// level 3 with 10 XP. Reaching level 50 discards the rest, so 50000 XP from level 49 ends at 0.
TEST(AwardXp, GainsLevelsAndTheLevelUpFields) {
    struct Case {
        const char* what;
        int level, xp, amount, fieldIntel;
        const char* reason;
        int newLevel, newXp, gained;
        std::string banner;
    };
    const Case cases[] = {
        {"a gain with its reason", 1, 0, 100, 0, "RELAY", 1, 100, 0, "+100 XP // RELAY"},
        {"a gain without a reason shows nothing", 1, 0, 100, 0, nullptr, 1, 100, 0, "RESTORE FACILITY POWER"},
        {"FIELD INTEL rank 2", 1, 0, 100, 2, "LOOT", 1, 110, 0, "+110 XP // LOOT"},
        // 30 x 1.05 and 10 x 1.05 are exact halves: they round up.
        {"FIELD INTEL rank 1 on a runner", 1, 0, 30, 1, "KILL", 1, 32, 0, "+32 XP // KILL"},
        {"FIELD INTEL rank 1 on a crawler", 1, 0, 10, 1, "KILL", 1, 11, 0, "+11 XP // KILL"},
        {"exactly one level", 1, 0, 220, 0, "RELAY", 2, 0, 1, "LEVEL UP // LV 2 // +1 SKILL POINT"},
        {"two levels at once", 1, 100, 415, 0, nullptr, 3, 10, 2, "LEVEL UP // LV 3 // +2 SKILL POINT"},
        {"a large award from 49 stops at 50", 49, 0, 50000, 0, nullptr, 50, 0, 1,
         "LEVEL UP // LV 50 // +1 SKILL POINT"},
        // A kill on xp at the 32-bit limit saturates and levels up to the cap instead of wrapping.
        {"xp at the 32-bit limit plus a kill", 48, INT32_MAX, 60, 0, "KILL", 50, 0, 2,
         "LEVEL UP // LV 50 // +2 SKILL POINT"},
        {"the largest award on xp near the limit", 49, INT32_MAX - 10, INT32_MAX, 3, "KILL", 50, 0, 1,
         "LEVEL UP // LV 50 // +1 SKILL POINT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageFixture f;
        f.core.profile.level = c.level;
        f.core.profile.xp = c.xp;
        f.core.profile.skillRanks[SKILL_FIELD_INTEL] = static_cast<std::uint8_t>(c.fieldIntel);
        // Low enough that two level-ups, 24 hit points, end at 84 and do not meet the health cap.
        f.core.playerHp = 60;
        awardXp(f.scene, c.amount, c.reason);
        EXPECT_EQ(f.core.profile.level, c.newLevel);
        EXPECT_EQ(f.core.profile.xp, c.newXp);
        // A level-up banner replaces the gain text even when a reason was given, as in the row
        // with exactly 220 XP.
        EXPECT_EQ(f.core.statusText, c.banner);
        EXPECT_TRUE(f.online.progressionDirty);
        if (c.gained > 0) {
            EXPECT_EQ(f.frontend.levelUpCount, c.gained);
            EXPECT_EQ(f.frontend.levelUpTick, 50000u);
            // The level-up display runs 2600 ticks from the fixture's fixed clock of 50000.
            EXPECT_EQ(f.frontend.levelUpUntilTick, 52600u);
            EXPECT_EQ(f.core.playerHp, 60 + 12 * c.gained);
            EXPECT_FLOAT_EQ(f.core.statusTimer, 2.8f);
            // One sound and one light for the whole award, also when it gains two levels; only the
            // healing and the count grow with the levels.
            ASSERT_EQ(f.sounds.size(), 1u);
            EXPECT_EQ(f.sounds[0].sfx, Sfx::uiConfirm);
            EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.82f);
            ASSERT_EQ(f.core.lights.size(), 1u);
            EXPECT_FLOAT_EQ(f.core.lights[0].radius, 260.0f);
            EXPECT_TRUE(f.core.lights[0].flag);
            EXPECT_FLOAT_EQ(f.core.screenShake, 0.32f);
        } else {
            // Still 0 when no level was gained, so a plain gain must not start the level-up
            // display.
            EXPECT_EQ(f.frontend.levelUpTick, 0u);
            EXPECT_TRUE(f.sounds.empty());
            EXPECT_EQ(f.core.playerHp, 60);
        }
    }
}

// A level-up heals 12 but not past the cap. From 95 the operative stops at 100 without VITALITY,
// while rank 2 raises the cap enough for the full 107.
TEST(AwardXp, HealsUpToTheVitalityCapAndDoesNothingAtTheCapOrForNothing) {
    for (const int vitality : {0, 2}) {
        DamageFixture f;
        f.core.profile.level = 1;
        f.core.profile.skillRanks[SKILL_VITALITY] = static_cast<std::uint8_t>(vitality);
        f.core.playerHp = 95;
        awardXp(f.scene, 220, nullptr);
        EXPECT_EQ(f.core.playerHp, vitality == 0 ? 100 : 107);
    }
    struct Case {
        int level, amount;
    };
    // Levels 50 and 51 cover the cap and a profile already beyond it; 0 and -5 cover amounts that
    // give nothing. None of them may mark the progression as changed or write a status text.
    for (const Case c : {Case{50, 500}, Case{51, 500}, Case{3, 0}, Case{3, -5}}) {
        DamageFixture f;
        f.core.profile.level = c.level;
        // A non-zero start, so that clearing the XP at the cap or subtracting the negative amount
        // would be noticed.
        f.core.profile.xp = 7;
        awardXp(f.scene, c.amount, "RELAY");
        EXPECT_EQ(f.core.profile.level, c.level);
        EXPECT_EQ(f.core.profile.xp, 7);
        EXPECT_FALSE(f.online.progressionDirty);
        EXPECT_EQ(f.core.statusText, "RESTORE FACILITY POWER");
    }
}

}  // namespace
}  // namespace vn
