// Damage to the operative: scaling, the phase shield, absorption and break, armour, the
// sentinel lock, second wind, feedback and knockback.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "game/rules/combat/player_damage.h"
#include "game/rules/combat/shield.h"
#include "player_scene_fixture.h"
#include "placed_enemies.h"

namespace vn {
namespace {

using test::PlayerSceneFixture;

// One row of the table; expected is the health lost out of 100. The online scale matters only when
// online is true.
struct ScalingCase {
    int level;
    int difficulty;
    bool online;
    float onlineScale;
    int amount;
    int expected;
};

TEST(HurtPlayer, ScalesByLevelDifficultyAndOnlineMission) {
    const ScalingCase cases[] = {
        {1, 0, false, 1.0f, 1, 1},    // the smallest hit still deals 1
        {1, 0, false, 1.0f, 10, 10},
        {11, 0, false, 1.0f, 10, 11},  // +1 % per level above 1
        {1, 1, false, 1.0f, 10, 20},   // hard doubles
        {1, 2, false, 1.0f, 10, 40},   // hero quadruples
        {1, 2, true, 1.5f, 10, 15},    // online: the mission scale, not the difficulty
        {1, 0, true, 0.5f, 10, 10},    // a scale below 1 never softens the hit
        // The service's scale is capped at 8; not a number counts as 1.
        {1, 0, true, 1e30f, 10, 80},
        {1, 0, true, FLT_MAX, 10, 80},
        {1, 0, true, INFINITY, 10, 80},
        {1, 0, true, NAN, 10, 10},
        {1, 0, true, -INFINITY, 10, 10},
        {1, 0, true, -2.0f, 10, 10},
        {21, 1, false, 1.0f, 5, 12},   // 5 x 1.2 x 2
    };
    // The fixture is new for each row, so health lost in one cannot leak into the next. The
    // heaviest row deals 80, which leaves health above zero and the full amount visible.
    for (const ScalingCase& c : cases) {
        PlayerSceneFixture f;
        f.core.profile.level = c.level;
        f.mission.activeDifficulty = c.difficulty;
        f.scene.onlineMission = c.online;
        f.scene.onlineDamageScale = c.onlineScale;
        // The zero push keeps movement out of the result; only the amount is under test.
        hurtPlayer(f.scene, c.amount, Vec2{}, 0.0f, DamageKind::Physical);
        EXPECT_EQ(f.core.playerHp, 100 - c.expected) << "level " << c.level << " difficulty " << c.difficulty;
    }
}

// Down, the operative lies where it fell: the enemies still running around it in a co-op
// mission neither hurt it nor push it nor wear its shield.
TEST(HurtPlayer, ADownedOperativeTakesNoMoreBlows) {
    PlayerSceneFixture f;
    f.core.playerHp = 0;
    f.scene.playerDowned = true;
    const Vec2 at = f.core.playerPos;
    // The blow comes from 10 to the left with a push of 22, so without the refusal the player
    // would slide to the right.
    hurtPlayer(f.scene, 20, at + Vec2{-10.0f, 0.0f}, 22.0f, DamageKind::Physical);
    EXPECT_EQ(f.core.playerHp, 0);
    EXPECT_FLOAT_EQ(f.core.playerPos.x, at.x);
    EXPECT_FLOAT_EQ(f.core.screenShake, 0.0f);
}

TEST(HurtPlayer, ArmourReductionIsCappedAt68Percent) {
    struct Case {
        int reductionPct;
        int expected;
    };
    const Case cases[] = {
        {90, 3},   // R 0.9 counts as 0.68: round(3.2)
        {68, 3},
        {30, 7},
        {-20, 10},  // negative armour never adds damage
    };
    // The 90 and 68 rows both leave 10 x 0.32 = 3.2, rounded to 3. Without the cap the first would
    // lose only 1.
    for (const Case& c : cases) {
        PlayerSceneFixture f;
        f.scene.gearStats.damageReductionPct = c.reductionPct;
        hurtPlayer(f.scene, 10, Vec2{}, 0.0f, DamageKind::Physical);
        EXPECT_EQ(100 - f.core.playerHp, c.expected) << c.reductionPct;
    }
}

// The parts are added, not multiplied: 0.06 + 0.18 + 0.025 = 0.265. The low-health major adds
// another 0.2, and 35 of 100 health already counts as low.
TEST(HurtPlayer, ArmourSumsSkillLowHealthMajorAndWornPieces) {
    PlayerSceneFixture f;
    f.core.profile.skillRanks[SKILL_ARMOR_MASTERY] = 2;                 // 0.06
    f.core.profile.gear[0] = LoadoutGear{Rarity::rare, true, 0};        // 0.06 x 3
    f.core.profile.gear[1] = LoadoutGear{Rarity::common, true, 0};      // 0.025
    EXPECT_NEAR(playerArmorReduction(f.scene), 0.265f, 1e-5f);
    f.core.profile.majorSkills[MAJOR_IRON_WILL] = true;
    EXPECT_NEAR(playerArmorReduction(f.scene), 0.265f, 1e-5f);  // not below 35 % yet
    f.core.playerHp = 35;
    EXPECT_NEAR(playerArmorReduction(f.scene), 0.465f, 1e-5f);
}

// The chance starts at 10, a first argument of 3 adds 9, and the second is added as it is. The sum
// is held between 1 and 55: 10 + 9 + 40 = 59 gives 55, and 10 - 30 = -20 gives 1.
TEST(HurtPlayer, PhaseNegationChanceIsClamped) {
    EXPECT_EQ(phaseNegateChance(0, 0), 10);
    EXPECT_EQ(phaseNegateChance(3, 0), 19);
    EXPECT_EQ(phaseNegateChance(3, 5), 24);
    EXPECT_EQ(phaseNegateChance(3, 40), 55);
    EXPECT_EQ(phaseNegateChance(0, -30), 1);
}

TEST(HurtPlayer, PhaseShieldNegatesWhenTheRollIsWithinTheChance) {
    int negated = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        PlayerSceneFixture f;
        f.equipShield(ItemType::phaseShield, Rarity::prototype, 50.0f);
        f.core.rngRoll.seed(seed);
        // Copied after seeding and before the hit, so the copy's next roll is the one hurtPlayer
        // will make. A prototype shield has a chance of 19, so rolls 1 to 19 negate.
        std::mt19937 copy = f.core.rngRoll;
        const bool expectNegated = std::uniform_int_distribution<int>(1, 100)(copy) <= phaseNegateChance(3, 0);
        hurtPlayer(f.scene, 10, Vec2{}, 0.0f, DamageKind::Projectile);
        if (expectNegated) {
            ++negated;
            EXPECT_EQ(f.core.statusText, "PHASE SHIELD // HIT NEGATED");
            EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 50.0f);
            EXPECT_FLOAT_EQ(f.combat.shieldTimer, 2.2f);
            EXPECT_EQ(f.combat.shieldHitCount, 0);
        } else {
            EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 40.0f);
            EXPECT_FLOAT_EQ(f.combat.shieldTimer, 2.7f);
        }
        // Health is full in both branches, since the shield also swallows a hit it does not
        // negate. Energy, timer and hit count are what tell the two apart.
        EXPECT_EQ(f.core.playerHp, 100);
    }
    // Guards against a run in which no seed negated and the first branch was never checked.
    EXPECT_GT(negated, 0);
}

TEST(HurtPlayer, PhaseShieldNeverNegatesFireOrToxic) {
    for (const DamageKind kind : {DamageKind::Fire, DamageKind::Toxic}) {
        // At a chance of 19 %, 200 seeds would almost surely show a negation if one of these kinds
        // were let through to the roll. The full 5 energy must be paid on each hit: 50 - 5 = 45.
        for (int i = 0; i < 200; ++i) {
            PlayerSceneFixture f;
            f.core.rngRoll.seed(static_cast<std::uint32_t>(i + 1));
            f.equipShield(ItemType::phaseShield, Rarity::prototype, 50.0f);
            hurtPlayer(f.scene, 5, Vec2{}, 0.0f, kind);
            ASSERT_FLOAT_EQ(f.combat.shieldEnergy, 45.0f);
            ASSERT_NE(f.core.statusText, "PHASE SHIELD // HIT NEGATED");
        }
    }
}

TEST(HurtPlayer, AFullyAbsorbedHitPlaysOnlyTheSoftArc) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::kineticShield, Rarity::common, 50.0f);
    const Vec2 start = f.core.playerPos;
    // The push of 40 is there to be ignored: a hit that the shield takes whole moves nobody, and
    // the position checks below rely on it.
    hurtPlayer(f.scene, 10, start - Vec2{30.0f, 0.0f}, 40.0f, DamageKind::Physical);
    EXPECT_EQ(f.core.playerHp, 100);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 40.0f);
    EXPECT_FLOAT_EQ(f.combat.shieldTimer, 2.7f);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::electricArc);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.22f);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.18f);
    for (const Fx& fx : f.core.fx) EXPECT_NE(fx.kind, 2) << "no blood";
    EXPECT_FLOAT_EQ(f.core.playerPos.x, start.x);
    EXPECT_FLOAT_EQ(f.core.playerPos.y, start.y);
    EXPECT_EQ(f.combat.shieldHitCount, 1);
}

// Any energy left still stops one whole point, so 0.4 turns a hit of 10 into 9 and health goes to
// 91. The reboot runs 5.2 seconds, and the text rounds that up to 6.
TEST(HurtPlayer, ALittleEnergyAbsorbsOnePointAndBreaks) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::kineticShield, Rarity::common, 0.4f);
    hurtPlayer(f.scene, 10, Vec2{}, 0.0f, DamageKind::Physical);
    EXPECT_EQ(f.core.playerHp, 91);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 0.0f);
    EXPECT_FLOAT_EQ(f.combat.shieldRebootTimer, 5.2f);
    EXPECT_FLOAT_EQ(f.combat.shieldTimer, 0.0f);
    EXPECT_GE(f.combat.shieldGlow, 0.32f);
    EXPECT_GE(f.core.screenShake, 0.48f);
    EXPECT_EQ(f.core.statusText, "SHIELD BROKEN // REBOOT 6S");
    EXPECT_EQ(f.countSounds(Sfx::playerHurt), 1);

    // While it reboots the shield takes nothing.
    hurtPlayer(f.scene, 10, Vec2{}, 0.0f, DamageKind::Physical);
    // The second hit lands in full, 91 - 10 = 81, because a rebooting shield is skipped.
    EXPECT_EQ(f.core.playerHp, 81);
}

// The blast is cut before the energy is spent: 20 x 0.55 = 11, leaving 89. The physical hit that
// follows gets no discount and takes the full 20.
TEST(HurtPlayer, BlastShieldShrinksBlastsBeforeAbsorbing) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::blastShield, Rarity::common, 100.0f);
    hurtPlayer(f.scene, 20, Vec2{}, 0.0f, DamageKind::Blast);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 89.0f);  // round(20 x 0.55)
    hurtPlayer(f.scene, 20, Vec2{}, 0.0f, DamageKind::Physical);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 69.0f);
}

TEST(HurtPlayer, VoidShieldCollapsePullsAndHurtsNearbyEnemies) {
    PlayerSceneFixture f;
    // One point of energy against a hit of 5 makes the shield break at once, which is what
    // triggers the collapse.
    f.equipShield(ItemType::voidShield, Rarity::common, 1.0f);
    test::addEnemy(f.core.enemies, EnemyType::Infested, f.core.playerPos + Vec2{100.0f, 0.0f}, 100);
    // This one, 200 away, lies outside the pull and must stay still and unhurt. The one at 100 is
    // drawn left towards the player, hence the negative x velocity.
    test::addEnemy(f.core.enemies, EnemyType::Infested, f.core.playerPos + Vec2{200.0f, 0.0f}, 100);
    hurtPlayer(f.scene, 5, Vec2{}, 0.0f, DamageKind::Physical);
    EXPECT_EQ(f.core.statusText, "VOID SHIELD COLLAPSE // SINGULARITY");
    EXPECT_FLOAT_EQ(f.core.enemies[0].velocity.x, -220.0f);
    EXPECT_GE(f.core.enemies[0].stunTimer, 0.22f);
    EXPECT_FLOAT_EQ(f.core.enemies[1].velocity.x, 0.0f);
    ASSERT_EQ(f.enemyHits.size(), 1u);
    EXPECT_EQ(f.enemyHits[0].index, 0u);
    EXPECT_EQ(f.enemyHits[0].damage, 8);
    EXPECT_EQ(f.enemyHits[0].source, 13);
}

// The lock counts for the very hit that starts it: 29.4 rounds to 29 and leaves 71. On the second
// hit only 0.06 + 0.025 is left, so 40 x 0.915 = 36.6 costs 37.
TEST(HurtPlayer, SentinelLockStartsOnTheHitAndArmoursIt) {
    PlayerSceneFixture f;
    f.wearSet(0x15012011u);
    // Armour 0.06 + helmet 0.025 + lock 0.18: 40 x 0.735 = 29.4.
    hurtPlayer(f.scene, 40, Vec2{}, 0.0f, DamageKind::Physical);
    EXPECT_EQ(f.core.playerHp, 71);
    EXPECT_FLOAT_EQ(f.mission.sentinelLockTimer, 1.15f);
    EXPECT_FLOAT_EQ(f.mission.sentinelCooldown, 5.0f);
    EXPECT_EQ(f.core.statusText, "SENTINEL PLATING // REACTIVE LOCK");

    // Still cooling down and the lock run out: only the worn pieces reduce (40 x 0.915).
    f.mission.sentinelLockTimer = 0.0f;
    // The text of the first lock would otherwise remain and hide whether a second one was
    // announced.
    f.core.statusText.clear();
    hurtPlayer(f.scene, 40, Vec2{}, 0.0f, DamageKind::Physical);
    EXPECT_EQ(f.core.playerHp, 71 - 37);
    EXPECT_TRUE(f.core.statusText.empty());
}

// Health is set to 25 instead of dropping to 0, and the burn and toxic timers are cut from 2 to
// 0.35. The next burn tick is put at least 0.35 away, no sooner than the burn runs out.
TEST(HurtPlayer, SecondWindSavesOncePerRun) {
    PlayerSceneFixture f;
    f.core.profile.majorSkills[MAJOR_SECOND_WIND] = true;
    f.core.playerHp = 30;
    f.core.burnTimer = 2.0f;
    f.core.toxicTimer = 2.0f;
    hurtPlayer(f.scene, 30, Vec2{}, 0.0f, DamageKind::Physical);  // exactly lethal
    EXPECT_EQ(f.core.playerHp, 25);
    EXPECT_TRUE(f.combat.secondWindUsed);
    EXPECT_FLOAT_EQ(f.core.burnTimer, 0.35f);
    EXPECT_FLOAT_EQ(f.core.toxicTimer, 0.35f);
    EXPECT_GE(f.core.burnTick, 0.35f);
    EXPECT_EQ(f.core.statusText, "SECOND WIND // 25% HP // STATUS PURGED");
    EXPECT_EQ(f.countSounds(Sfx::uiConfirm), 1);

    hurtPlayer(f.scene, 30, Vec2{}, 0.0f, DamageKind::Physical);
    // The save is already spent, so 25 - 30 ends at 0, and health does not go negative.
    EXPECT_EQ(f.core.playerHp, 0);
}

// Health is 0 here although the downed flag is not set. The major must not bring back someone who
// had nothing left before the hit, and it must not be used up either.
TEST(HurtPlayer, SecondWindNeedsHitPointsLeft) {
    PlayerSceneFixture f;
    f.core.profile.majorSkills[MAJOR_SECOND_WIND] = true;
    f.core.playerHp = 0;
    hurtPlayer(f.scene, 5, Vec2{}, 0.0f, DamageKind::Physical);
    EXPECT_EQ(f.core.playerHp, 0);
    EXPECT_FALSE(f.combat.secondWindUsed);
}

TEST(HurtPlayer, FeedbackAndKnockbackAwayFromTheSource) {
    PlayerSceneFixture f;
    const Vec2 start = f.core.playerPos;
    // The source is 50 to the left, so the push goes right and by its full strength of 20; the gap
    // to the source does not shorten it.
    hurtPlayer(f.scene, 4, start - Vec2{50.0f, 0.0f}, 20.0f, DamageKind::Physical);
    EXPECT_FLOAT_EQ(f.core.playerPos.x, start.x + 20.0f);
    EXPECT_FLOAT_EQ(f.core.playerPos.y, start.y);
    EXPECT_EQ(f.countSounds(Sfx::playerHurt), 1);
    ASSERT_EQ(f.core.fx.size(), 1u);
    EXPECT_EQ(f.core.fx[0].kind, 2);
    EXPECT_GE(f.core.screenShake, 0.28f);

    // Gore off: no blood. A wall behind: no move.
    PlayerSceneFixture g;
    g.scene.goreLevel = 0;
    // Tiles are 32 units wide, so dividing gives the player's tile, and one more is the neighbour
    // on the side the push goes to. A blocked push is dropped and the player stays on the spot.
    const int tx = static_cast<int>(g.core.playerPos.x / 32.0f) + 1;
    const int ty = static_cast<int>(g.core.playerPos.y / 32.0f);
    g.core.world.objects[World::index(tx, ty)] = 16;
    const Vec2 before = g.core.playerPos;
    hurtPlayer(g.scene, 4, before - Vec2{50.0f, 0.0f}, 20.0f, DamageKind::Physical);
    EXPECT_TRUE(g.core.fx.empty());
    EXPECT_FLOAT_EQ(g.core.playerPos.x, before.x);
}

// The shield has 2 energy for a hit of 10, so part of it gets through and the push applies, cut to
// 34 %: 50 x 0.34 = 17.
TEST(HurtPlayer, KineticShieldSoftensTheKnockbackOfAPartlyAbsorbedHit) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::kineticShield, Rarity::common, 2.0f);
    const Vec2 start = f.core.playerPos;
    hurtPlayer(f.scene, 10, start - Vec2{50.0f, 0.0f}, 50.0f, DamageKind::Physical);
    EXPECT_NEAR(f.core.playerPos.x, start.x + 17.0f, 1e-3f);
}

}  // namespace
}  // namespace vn
