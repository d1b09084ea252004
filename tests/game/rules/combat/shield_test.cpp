// The shield module: capacity, recharge timeline, reboot, effects and the kinds' reactions.
#include <gtest/gtest.h>

#include "game/rules/combat/shield.h"
#include "player_scene_fixture.h"
#include "placed_enemies.h"

namespace vn {
namespace {

using test::PlayerSceneFixture;

// Indexes 0 to 9 name rows of the table; 12 has no row and gets the fallback, whose values are
// checked in full so that a bad index still yields a usable shield.
TEST(ShieldTable, RowsAndTheFallbackRow) {
    EXPECT_FLOAT_EQ(shieldRow(0).capacity, 100.0f);
    EXPECT_FLOAT_EQ(shieldRow(7).rechargePerSecond, 8.2f);
    EXPECT_FLOAT_EQ(shieldRow(8).rebootSeconds, 5.5f);
    EXPECT_EQ(shieldRow(2).procBase, 18);
    EXPECT_EQ(shieldRow(9).colour[0], 173);
    const ShieldRow fallback = shieldRow(12);
    EXPECT_FLOAT_EQ(fallback.capacity, 96.0f);
    EXPECT_FLOAT_EQ(fallback.rebootSeconds, 6.6f);
    EXPECT_EQ(fallback.colour[0], 175);
    EXPECT_EQ(fallback.colour[1], 205);
    EXPECT_EQ(fallback.colour[2], 195);
}

// Maximum energy is the kind's base capacity times a rarity factor, brought to a whole number.
// Kinetic has base 100, so its prototype value of 124 shows a factor of 1.24 directly.
TEST(ShieldMaxEnergy, BaseTimesRarity) {
    struct Case {
        ItemType type;
        Rarity rarity;
        float expected;
    };
    const Case cases[] = {
        {ItemType::kineticShield, Rarity::common, 100.0f},
        {ItemType::kineticShield, Rarity::prototype, 124.0f},
        {ItemType::phaseShield, Rarity::rare, 81.0f},    // 70 x 1.16 = 81.2
        {ItemType::blastShield, Rarity::uncommon, 127.0f},  // 118 x 1.08 = 127.44
    };
    for (const Case& c : cases) {
        Profile p;
        p.shield = LoadoutModule{true, c.type, c.rarity, 0};
        EXPECT_FLOAT_EQ(shieldMaxEnergy(p), c.expected);
    }
}

TEST(UpdateShield, RechargeWaitsForTheDelayThenFillsAtTheRate) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::kineticShield, Rarity::common, 0.0f);
    // The recharge delay, in seconds. While it runs, energy must stay where it is.
    f.combat.shieldTimer = 2.7f;
    const float dt = 0.1f;
    float t = 0.0f;
    // Steps at t = 0.0 to 2.5 make 26 frames, or 2.6 s, which leaves 0.1 s of the delay. The bound
    // 2.55 lies between two steps, so the rounding that builds up in t can't add or drop a frame.
    for (; t < 2.55f; t += dt) updateShield(f.scene, dt);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 0.0f);
    for (int i = 0; i < 11; ++i) updateShield(f.scene, dt);  // delay out, then 1 s of recharge
    // Ten frames at 7.2 per second give 7.2. The tolerance of 0.75 is just over one frame's 0.72,
    // so it doesn't matter whether the frame that ends the delay also recharges.
    EXPECT_NEAR(f.combat.shieldEnergy, 7.2f, 0.75f);
    // 20 s at 7.2 would add 144, well past the capacity, so an exact 100 proves the clamp.
    for (int i = 0; i < 200; ++i) updateShield(f.scene, dt);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 100.0f);
}

TEST(UpdateShield, ABrokenShieldRebootsBeforeItRecharges) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::kineticShield, Rarity::common, 0.0f);
    f.combat.shieldRebootTimer = 1.0f;
    // Nine frames use 0.9 of the 1.0 s reboot. Energy must still be 0, because recharge has to
    // wait for the reboot timer too.
    for (int i = 0; i < 9; ++i) updateShield(f.scene, 0.1f);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 0.0f);
    EXPECT_GT(f.combat.shieldRebootTimer, 0.0f);
    // One frame ends the reboot and the second absorbs float remainder. The timer must then read
    // exactly 0, not a small negative value.
    for (int i = 0; i < 2; ++i) updateShield(f.scene, 0.1f);
    EXPECT_FLOAT_EQ(f.combat.shieldRebootTimer, 0.0f);
    for (int i = 0; i < 10; ++i) updateShield(f.scene, 0.1f);
    // Ten frames could add 7.2; the limit of 6.0 leaves room for one lost frame, since nine still
    // give 6.48.
    EXPECT_GT(f.combat.shieldEnergy, 6.0f);
}

TEST(UpdateShield, NoRechargeWhileDownedAndFasterInApexOverdrive) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::kineticShield, Rarity::common, 10.0f);
    f.scene.playerDowned = true;
    // One second would add 7.2 to a player who is up, so an unchanged 10 shows that being downed
    // blocks recharge.
    updateShield(f.scene, 1.0f);
    EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 10.0f);

    PlayerSceneFixture g;
    g.equipShield(ItemType::kineticShield, Rarity::common, 10.0f);
    g.wearSet(0x15012031u);
    // Both the worn set and the lowered health have to be in place before the update. The expected
    // gain is then 7.2 x 1.35 = 9.72 instead of 7.2.
    g.core.playerHp = 35;
    updateShield(g.scene, 1.0f);
    EXPECT_NEAR(g.combat.shieldEnergy, 10.0f + 7.2f * 1.35f, 1e-4f);
}

TEST(UpdateShield, EffectsDecayAndSpentBeamsGo) {
    PlayerSceneFixture f;
    // The glow has less left than the frame takes away, so it must stop at 0. The pulse loses
    // exactly the frame's 0.1.
    f.combat.shieldGlow = 0.05f;
    f.combat.shieldPulse = 0.3f;
    f.core.shieldBeams.push_back(ShieldBeam{Vec2{}, Vec2{}, 0.05f, 0.18f});
    // Only the end point differs in kind from the first beam's, so to.x identifies the survivor
    // after the 0.05 s beam has run out within the 0.1 s frame.
    f.core.shieldBeams.push_back(ShieldBeam{Vec2{}, Vec2{1.0f, 0.0f}, 0.5f, 0.5f});
    updateShield(f.scene, 0.1f);
    EXPECT_FLOAT_EQ(f.combat.shieldGlow, 0.0f);
    EXPECT_FLOAT_EQ(f.combat.shieldPulse, 0.2f);
    ASSERT_EQ(f.core.shieldBeams.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.shieldBeams[0].to.x, 1.0f);
}

TEST(EmitShieldImpactFx, LightAndSparksScaleWithStrength) {
    // With no shield equipped the impact leaves no light, whatever the strength.
    PlayerSceneFixture none;
    emitShieldImpactFx(none.scene, 2);
    EXPECT_TRUE(none.core.lights.empty());

    PlayerSceneFixture f;
    f.equipShield(ItemType::cryoShield, Rarity::common, 10.0f);
    emitShieldImpactFx(f.scene, 3);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 106.0f);
    EXPECT_EQ(f.core.lights[0].color[0], 119);
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, f.core.playerPos.y - 14.0f);
    EXPECT_EQ(f.core.fx.size(), 6u);
    EXPECT_FLOAT_EQ(f.combat.shieldGlow, 0.28f);
}

TEST(ApplyShieldReaction, KindsActOnTheNearestVisibleEnemy) {
    struct Case {
        ItemType type;
        int expectedHits;
        int expectedDamage;
        int expectedSource;
        std::size_t expectedBeams;
    };
    const Case cases[] = {
        {ItemType::infernoShield, 1, 3, 7, 0},
        {ItemType::arcShield, 1, 5, 11, 1},
        {ItemType::reflectorShield, 1, 7, 12, 1},  // round(0.42 x 16)
        {ItemType::toxicShield, 0, 0, 0, 0},
        {ItemType::kineticShield, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerSceneFixture f;
        f.equipShield(c.type, Rarity::common, 50.0f);
        // The nest is the closest enemy at 20 units, yet the hit is expected on index 2, the
        // runner at 60. Nests are therefore passed over, and the runner at 150 loses on distance.
        test::addEnemy(f.core.enemies, EnemyType::CrawlerNest, f.core.playerPos + Vec2{20.0f, 0.0f}, 100);
        test::addEnemy(f.core.enemies, EnemyType::Runner, f.core.playerPos + Vec2{150.0f, 0.0f}, 100);
        test::addEnemy(f.core.enemies, EnemyType::Runner, f.core.playerPos + Vec2{60.0f, 0.0f}, 100);
        applyShieldReaction(f.scene, f.core.playerPos, 16, DamageKind::Physical);
        // The hit is counted for every kind in the table, including those that strike nobody.
        EXPECT_EQ(f.combat.shieldHitCount, 1);
        // A fatal check, because the lines below read enemyHits[0].
        ASSERT_EQ(static_cast<int>(f.enemyHits.size()), c.expectedHits) << static_cast<int>(c.type);
        if (c.expectedHits > 0) {
            EXPECT_EQ(f.enemyHits[0].index, 2u);
            EXPECT_EQ(f.enemyHits[0].damage, c.expectedDamage);
            EXPECT_EQ(f.enemyHits[0].source, c.expectedSource);
        }
        EXPECT_EQ(f.core.shieldBeams.size(), c.expectedBeams);
        // The toxic kind deals no direct damage; it sets a bleed on the chosen enemy, so its
        // effect shows in the enemy's state and not in enemyHits.
        if (c.type == ItemType::toxicShield) {
            EXPECT_FLOAT_EQ(f.core.enemies[2].bleedTimer, 5.3f);
        }
    }
}

TEST(ApplyShieldReaction, NoTargetBehindAWallOrBeyondReach) {
    PlayerSceneFixture f;
    f.equipShield(ItemType::arcShield, Rarity::common, 50.0f);
    test::addEnemy(f.core.enemies, EnemyType::Runner, f.core.playerPos + Vec2{190.0f, 0.0f}, 100);
    // Within the same column as the player, three 32-unit tiles down, so that a blocked tile can
    // be put between them. The other runner has a clear line but stands too far away at 190.
    test::addEnemy(f.core.enemies, EnemyType::Runner, f.core.playerPos + Vec2{0.0f, 96.0f}, 100);
    const int tx = static_cast<int>(f.core.playerPos.x / 32.0f);
    const int ty = static_cast<int>(f.core.playerPos.y / 32.0f) + 2;
    // The object goes two tiles below the player, one short of the runner, and cuts the line of
    // sight.
    f.core.world.objects[World::index(tx, ty)] = 16;
    applyShieldReaction(f.scene, f.core.playerPos, 10, DamageKind::Physical);
    EXPECT_TRUE(f.enemyHits.empty());
    // Finding no target doesn't undo the count of the absorbed hit.
    EXPECT_EQ(f.combat.shieldHitCount, 1);
}

}  // namespace
}  // namespace vn
