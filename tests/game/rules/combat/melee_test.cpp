/*
 * Swings are made in a hand-built world, and the tests check what they leave behind: hits, damage,
 * cooldown, status text, sounds and the state of the random generator. A fixture owns the game
 * state and a scene bound to it; the scene's callbacks write sounds and hits back into the
 * fixture, and the hit callback also takes the health. Most tests arrange the fixture, call
 * meleeAttack once and read the results, while target choice and the damage steps are also called
 * directly with plain numbers. State must be set before the swing, as a single call does the whole
 * attack.
 */
#include "game/rules/combat/melee.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/items.h"
#include "placed_enemies.h"

namespace vn {
namespace {

// One call of the hit callback. The enemy is kept as its position in the list, so that a test can
// tell which of several enemies was struck.
struct MeleeHit {
    int enemyIndex;
    Vec2 point;
    int damage;
    HitZone zone;
    int source;
};

// The callbacks capture this and the scene works on the state members beside it, so a fixture must
// stay where it was built; a copy would still record into the old one. The state members are
// declared before the scene because members are initialized in declaration order.
struct MeleeFixture {
    GameplayCoreState core;
    OnlineRuntimeState online;
    PvpRuntimeState pvp;
    std::vector<MeleeHit> hits;
    std::vector<Sfx> sounds;
    MeleeScene scene{
        core,
        online,
        pvp,
        false,
        1000,
        [this](Sfx sfx, float, float, float) { sounds.push_back(sfx); },
        [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
            // Pointer subtraction gives the index, so the enemy must be an element of
            // core.enemies. Health and the alive flag change inside the callback, which lets the
            // same swing notice a kill, as the blood rush test needs.
            hits.push_back(MeleeHit{static_cast<int>(&e - core.enemies.data()), point, damage, zone, source});
            e.hp -= damage;
            if (e.hp <= 0) e.alive = false;
        },
    };

    MeleeFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{300.0f, 300.0f};
        core.aimDir = Vec2{1.0f, 0.0f};
        core.profile.melee = LoadoutModule{true, ItemType::combatKnife, Rarity::common, 0};
        // Tests keep the Enemy reference they get while the swing runs. The reserved space keeps
        // the list from reallocating, up to 16 enemies.
        core.enemies.reserve(16);
        core.statusText.clear();
    }
};

const std::string KNIFE = itemShort(ItemType::combatKnife);

TEST(Melee, RefusedInAPvpMatch) {
    MeleeFixture f;
    f.pvp.pvpMatchActive = true;
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{330.0f, 300.0f}, 500);
    // Generators compare equal only when their states match, so this copy shows at the end that
    // the refused swing took no roll.
    const std::mt19937 before = f.core.rngRoll;
    meleeAttack(f.scene);
    EXPECT_EQ(f.core.statusText, "PVP // MELEE TUNING COMING NEXT");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.9f);
    EXPECT_TRUE(f.hits.empty());
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.0f);
    EXPECT_TRUE(f.sounds.empty());
    EXPECT_EQ(f.core.rngRoll, before);
}

TEST(Melee, NothingWhileDownBusyOrReloading) {
    for (int c = 0; c < 3; ++c) {
        MeleeFixture f;
        // Each pass sets exactly one blocker: downed for 0, a running cooldown for 1, reloading
        // for 2. The enemy stands in easy reach, so an empty hit list can only come from the
        // blocker.
        f.scene.playerDowned = c == 0;
        f.core.fireCooldown = c == 1 ? 0.05f : 0.0f;
        f.core.reloading = c == 2;
        test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{330.0f, 300.0f}, 500);
        const std::mt19937 before = f.core.rngRoll;
        meleeAttack(f.scene);
        EXPECT_TRUE(f.hits.empty()) << c;
        EXPECT_TRUE(f.core.statusText.empty()) << c;
        EXPECT_EQ(f.core.rngRoll, before) << c;
    }
}

TEST(Melee, EmptySlotSaysSoAndWaitsABit) {
    MeleeFixture f;
    f.core.profile.melee.equipped = false;
    meleeAttack(f.scene);
    EXPECT_EQ(f.core.statusText, "MELEE SLOT EMPTY");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.8f);
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.18f);
    EXPECT_TRUE(f.sounds.empty());
}

TEST(Melee, AMissStillSpendsTheCooldownRollsAndSounds) {
    MeleeFixture f;
    f.online.onlineMissionActive = true;
    f.core.profile.skillRanks[SKILL_FAST_HANDS] = 2;
    std::mt19937 mirror = f.core.rngRoll;
    // The mirror draws through the same distribution as a real roll, because one roll may take
    // more than one number from the engine.
    std::uniform_int_distribution<int>(1, 100)(mirror);
    meleeAttack(f.scene);
    // Knife: attack time 0.34 x (1 - 0.1).
    EXPECT_NEAR(f.core.fireCooldown, 0.306f, 1e-5f);
    EXPECT_FLOAT_EQ(f.core.attackAnim, 0.15f);
    EXPECT_EQ(f.core.playerFacing, 2);
    EXPECT_EQ(f.core.rngRoll, mirror);  // exactly one roll
    EXPECT_EQ(f.core.statusText, KNIFE + " SWING");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.35f);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0], Sfx::enemyHit);
    ASSERT_EQ(f.core.fx.size(), 1u);
    // The swing starts 10 above the player's feet, at y 290, and the effect sits at 52 % of the
    // knife's reach: 300 + 0.52 x 46 = 323.92.
    EXPECT_FLOAT_EQ(f.core.fx[0].pos.x, 300.0f + 0.52f * 46.0f);
    EXPECT_FLOAT_EQ(f.core.fx[0].pos.y, 290.0f);
    EXPECT_EQ(f.online.meleeSwingStartMs, 1000u);
    EXPECT_EQ(f.online.meleeSwingUntilMs, 1240u);  // round(0.34 x 520) is below the 240 floor
    EXPECT_EQ(f.online.realtimeShotSeq, 1);
    EXPECT_NEAR(f.core.screenShake, 0.11f + 0.0004f * 58.0f, 1e-6f);
}

TEST(Melee, PicksTheNearestBodyEdgeNotTheNearestCentre) {
    MeleeFixture f;
    // Origin (300, 290). The runner's aim point is 40 away (edge 27), the brute's 45 (edge 23).
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{340.0f, 300.0f}, 500);
    test::addEnemy(f.core.enemies, EnemyType::Brute, Vec2{345.0f, 314.0f}, 500);
    meleeAttack(f.scene);
    ASSERT_EQ(f.hits.size(), 1u);
    EXPECT_EQ(f.hits[0].enemyIndex, 1);
    EXPECT_EQ(f.hits[0].zone, HitZone::Torso);
    EXPECT_EQ(f.hits[0].source, MELEE_DAMAGE_SOURCE);
    EXPECT_FLOAT_EQ(f.hits[0].point.y, 314.0f - 13.0f);
}

// Reach is measured to the edge of the body, 13 out from a runner's aim point. With reach 92 the
// limit is 105 from the origin: x 376 is 104 away and is hit, x 378 is 106 away and is not. The
// side case has offset (20, 60), so its cosine is about 0.32, under the cone's 0.42. The wall tile
// spans 288 to 320 on both axes and cuts the line at y 290.
TEST(Melee, TargetMustBeInsideConeAndReachWithAClearLine) {
    struct Case {
        const char* what;
        Vec2 enemyPos;
        bool wall;
        bool hit;
    };
    // Knife reach 46 stretched by long reach rank 25 to 92; origin (272, 290), cone cos 0.42.
    const Case cases[] = {
        {"in front", Vec2{352.0f, 300.0f}, false, true},
        {"behind a wall", Vec2{352.0f, 300.0f}, true, false},
        {"behind the operative", Vec2{200.0f, 300.0f}, false, false},
        {"beyond reach", Vec2{378.0f, 300.0f}, false, false},
        {"just inside reach", Vec2{376.0f, 300.0f}, false, true},
        {"off to the side", Vec2{292.0f, 360.0f}, false, false},
    };
    for (const Case& c : cases) {
        MeleeFixture f;
        f.core.playerPos = Vec2{272.0f, 300.0f};
        f.core.profile.skillRanks[SKILL_LONG_REACH] = 25;
        if (c.wall) f.core.world.objects[World::index(9, 9)] = OBJECT_WALL;
        test::addEnemy(f.core.enemies, EnemyType::Runner, c.enemyPos, 500);
        meleeAttack(f.scene);
        EXPECT_EQ(f.hits.size(), c.hit ? 1u : 0u) << c.what;
    }
}

// The aim points lie at y 280 and 300, both 10 off the swing line and equally far away. Killing
// the first proves that the second was a valid target too.
TEST(Melee, TieGoesToTheFirstInTheList) {
    MeleeFixture f;
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{330.0f, 290.0f}, 500);
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{330.0f, 310.0f}, 500);
    EXPECT_EQ(meleeTarget(f.core, Vec2{300.0f, 290.0f}, Vec2{1.0f, 0.0f}, 46.0f, 0.42f), 0);
    f.core.enemies[0].alive = false;
    EXPECT_EQ(meleeTarget(f.core, Vec2{300.0f, 290.0f}, Vec2{1.0f, 0.0f}, 46.0f, 0.42f), 1);
}

// Rounding between the steps shows in the result: carried through unrounded, 24 x 2.15 x 1.21 x
// 1.65 is about 103.02 and would give 103, not 104.
TEST(Melee, BrutalFinisherCritOnAWoundedBruteRoundsAfterEachStep) {
    MeleeFixture f;
    f.core.profile.majorSkills[MAJOR_BRUTAL_FINISHER] = true;
    f.core.profile.skillRanks[SKILL_ARMOR_CRACKER] = 3;
    f.core.profile.skillRanks[SKILL_EXECUTION_STRIKE] = 3;
    // Find a seed whose first roll of 1..100 lands inside the knife's 8 % critical chance.
    std::uint32_t seed = 1;
    // The seed is searched for because the standard leaves the distribution's algorithm to each
    // library, so a fixed seed could roll differently elsewhere.
    for (;; ++seed) {
        std::mt19937 probe(seed);
        if (std::uniform_int_distribution<int>(1, 100)(probe) <= 8) break;
    }
    f.core.rngRoll.seed(seed);
    Enemy& brute = test::addEnemy(f.core.enemies, EnemyType::Brute, Vec2{340.0f, 314.0f}, 400);
    brute.hp = 100;  // a quarter
    meleeAttack(f.scene);
    ASSERT_EQ(f.hits.size(), 1u);
    // 24 x 2.15 = 51.6 -> 52; x 1.21 = 62.92 -> 63; x 1.65 = 103.95 -> 104.
    EXPECT_EQ(f.hits[0].damage, 104);
    EXPECT_EQ(f.core.statusText, KNIFE + " // CRITICAL");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.55f);
}

TEST(Melee, DamageSteps) {
    Profile p;
    MeleeStats stats;
    stats.damage = 24;
    EXPECT_EQ(meleeBaseDamage(p, stats, false), 24);
    EXPECT_EQ(meleeBaseDamage(p, stats, true), 37);  // 37.2
    p.skillRanks[SKILL_CLOSE_QUARTERS] = 3;
    EXPECT_EQ(meleeBaseDamage(p, stats, false), 28);  // 27.6
    p.majorSkills[MAJOR_BRUTAL_FINISHER] = true;
    // The base is rounded to 28 before the critical factor; 27.6 x 2.15 = 59.34 would give 59.
    EXPECT_EQ(meleeBaseDamage(p, stats, true), 60);  // 28 x 2.15 = 60.2

    Enemy runner;
    runner.type = static_cast<int>(EnemyType::Runner);
    runner.maxHp = 100;
    runner.hp = 31;
    Profile q;
    q.skillRanks[SKILL_ARMOR_CRACKER] = 3;
    EXPECT_EQ(meleeTargetDamage(q, runner, 50), 50);  // not heavy, not wounded enough
    runner.hp = 30;
    q.skillRanks[SKILL_EXECUTION_STRIKE] = 2;
    EXPECT_EQ(meleeTargetDamage(q, runner, 50), 60);
    // 0.3 x 1000 is exactly 300 in floats (0.3 x 100 is not 30), so this is the boundary itself.
    runner.maxHp = 1000;
    runner.hp = 300;
    EXPECT_EQ(meleeTargetDamage(q, runner, 50), 60);
    runner.hp = 301;
    EXPECT_EQ(meleeTargetDamage(q, runner, 50), 50);
}

TEST(Melee, KnockbackSkipsTheWardenAndBloodRushHealsOnAKill) {
    MeleeFixture f;
    f.core.profile.majorSkills[MAJOR_BLOOD_RUSH] = true;
    f.core.profile.skillRanks[SKILL_HEAVY_SWING] = 5;
    f.core.playerHp = 98;
    // With 5 health the runner dies to the first swing, which sets off the heal. 98 + 5 is cut to
    // 100, yet the text still reports +5.
    Enemy& runner = test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{330.0f, 300.0f}, 5);
    meleeAttack(f.scene);
    EXPECT_FALSE(runner.alive);
    EXPECT_NEAR(runner.velocity.x, 58.0f * 1.6f, 1e-3f);
    EXPECT_EQ(f.core.playerHp, 100);  // capped at 100 + 8 x vitality 0
    EXPECT_NEAR(f.core.fireCooldown, 0.34f * 0.6f, 1e-5f);
    EXPECT_EQ(f.core.statusText, "BLOOD RUSH // +5 HP");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.75f);

    MeleeFixture g;
    Enemy& warden = test::addEnemy(g.core.enemies, EnemyType::Warden, Vec2{345.0f, 320.0f}, 500);
    meleeAttack(g.scene);
    // Without this check a swing that missed would also leave the warden's velocity at zero and
    // pass.
    ASSERT_EQ(g.hits.size(), 1u);
    EXPECT_FLOAT_EQ(length(warden.velocity), 0.0f);
}

TEST(Melee, BleedRollRaisesTheBurnTimer) {
    MeleeFixture f;
    // Serrated edge 15 lifts the knife's 18 % to the 90 % cap; find a seed whose second roll hits.
    f.core.profile.skillRanks[SKILL_SERRATED_EDGE] = 15;
    std::uint32_t seed = 1;
    for (;; ++seed) {
        std::mt19937 probe(seed);
        // Throws away the first roll, which the swing spends on the critical chance, so that the
        // next one stands for the bleed.
        std::uniform_int_distribution<int>(1, 100)(probe);
        if (std::uniform_int_distribution<int>(1, 100)(probe) <= 90) break;
    }
    f.core.rngRoll.seed(seed);
    Enemy& runner = test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{330.0f, 300.0f}, 500);
    meleeAttack(f.scene);
    EXPECT_FLOAT_EQ(runner.burnTimer, 0.7f);
}

}  // namespace
}  // namespace vn
