/*
 * Pins down the blast and breakable rules with exact numbers: a fixture is built, one blast or
 * tile hit is run, and then the changed state and the recorded service calls are read back. The
 * rules feed each other, since both kinds of blast also damage breakables and a broken canister
 * sets off a blast of its own, so a single call can clear several tiles. Fixtures live inside the
 * tests, with a fresh one for each looped case, so nothing carries over. Many distances sit just
 * inside or just outside a limit, and small changes to them can make a check meaningless.
 */
#include "game/rules/combat/explosions.h"

#include <gtest/gtest.h>

#include <random>

#include "explosion_fixture.h"
#include "placed_enemies.h"

namespace vn {
namespace {

using test::ExplosionFixture;

// ---- Pulse explosions ----

struct PulseCase {
    float charge;
    float radius;
    int damage;
};

TEST(PulseExplosion, RadiusAndDamageFollowTheChargeWithPlainStats) {
    // The values lie on straight lines: radius 96 + 86 x charge and damage 92 + 178 x charge. At
    // charge 0.06 the damage is 102.68 and the table wants 103, so it is rounded, not truncated.
    const PulseCase cases[] = {{1.0f, 182.0f, 270}, {0.06f, 101.16f, 103}, {0.0f, 96.0f, 92}, {0.5f, 139.0f, 181}};
    for (const PulseCase& c : cases) {
        ExplosionFixture f;
        const PulseBlast blast = pulseBlast(f.scene, c.charge);
        EXPECT_NEAR(blast.radius, c.radius, 1e-3f) << c.charge;
        EXPECT_EQ(blast.damage, c.damage) << c.charge;
    }
}

TEST(PulseExplosion, BreakableAmountIsFourAboveHalfChargeElseThree) {
    // A barrel that has four hits stored tells the two amounts apart.
    for (const float charge : {1.0f, 0.06f}) {
        ExplosionFixture f;
        f.put(10, 10, OBJECT_BARREL);
        // Must come after put, which stores the barrel's usual 3. With 4 stored, an amount of 4
        // clears the tile and an amount of 3 leaves 1; with the usual 3, both would break it.
        f.core.world.breakableHits[World::index(10, 10)] = 4;
        // The 30 unit offset lies well inside even the weaker blast's radius of 101.16, so only
        // the amount differs between the two runs.
        explodePulse(f.scene, tileCentre(10, 10) + Vec2{30.0f, 0.0f}, charge, -1);
        if (charge > 0.55f) {
            EXPECT_EQ(f.kindAt(10, 10), OBJECT_NONE);
        } else {
            EXPECT_EQ(f.kindAt(10, 10), OBJECT_BARREL);
            EXPECT_EQ(f.hitsAt(10, 10), 1);
        }
    }
}

TEST(PulseExplosion, DirectHitTakesFullDamageAndSplashKeepsItsTenPercentFloor) {
    ExplosionFixture f;
    const Vec2 pos{600.0f, 500.0f};
    // Has to be added first: the last argument of explodePulse is the index of the direct victim
    // in core.enemies, and 0 picks this one. Tests without a direct victim pass -1.
    Enemy& target = test::addEnemy(f.core.enemies, EnemyType::Infested, pos + Vec2{5.0f, 0.0f}, 1000);
    Enemy& edge = test::addEnemy(f.core.enemies, EnemyType::Infested, pos + Vec2{0.0f, 181.9f}, 1000);
    // Exactly on the radius of 182 is already outside, while 181.9 is still hit. The distance is
    // taken to the enemy's centre, since its body would otherwise reach into the blast.
    Enemy& outside = test::addEnemy(f.core.enemies, EnemyType::Infested, pos + Vec2{-182.0f, 0.0f}, 1000);
    Enemy& inner = test::addEnemy(f.core.enemies, EnemyType::Infested, pos + Vec2{72.8f, 0.0f}, 1000);
    explodePulse(f.scene, pos, 1.0f, 0);

    EXPECT_EQ(f.damageTo(target), 270);
    EXPECT_EQ(f.hitsOn(target), 1);  // the direct victim is not splashed again
    // 0.8 - 0.7 x 181.9/182 leaves a hair over a tenth of 270.
    EXPECT_EQ(f.damageTo(edge), 27);
    EXPECT_EQ(f.hitsOn(outside), 0);
    // Two fifths of the radius: 0.8 - 0.28 = 0.52 of 270 = 140.4.
    EXPECT_EQ(f.damageTo(inner), 140);
    for (const auto& h : f.hits) {
        EXPECT_EQ(h.zone, HitZone::Torso);
        EXPECT_EQ(h.source, PULSE_DAMAGE_SOURCE);
    }
}

TEST(PulseExplosion, SplashOnAWeakBlastNeverDealsLessThanOne) {
    ExplosionFixture f;
    f.core.profile.exoticIndex = -1;
    const Vec2 pos{600.0f, 500.0f};
    // At charge 0 the radius is 96, so this enemy stands just inside the rim, where splash is
    // weakest.
    Enemy& far = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{95.9f, 0.0f}, 1000);
    // 92 x (0.8 - 0.7 x 95.9/96) = 9.3
    explodePulse(f.scene, pos, 0.0f, -1);
    EXPECT_EQ(f.damageTo(far), 9);
}

TEST(PulseExplosion, KilledDirectVictimLosesEveryPartAndIsTornApart) {
    ExplosionFixture f;
    const Vec2 pos{600.0f, 500.0f};
    // With 50 hp the full 270 is sure to kill; the fixture's damage callback then clears alive,
    // which the code after the hit can react to.
    Enemy& victim = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{10.0f, 0.0f}, 50);
    explodePulse(f.scene, pos, 1.0f, 0);
    EXPECT_FALSE(victim.alive);
    // The low five bits stand for the parts, and all of them must be set on a victim killed by a
    // direct hit.
    EXPECT_EQ(victim.statusBits & 0x1F, 0x1F);
    EXPECT_EQ(f.gibsAdded, 34);  // gore level 3
    EXPECT_EQ(f.decalsAdded, 1);
    // Stops the test here if no impact was recorded, because indexing an empty vector below would
    // be undefined behaviour.
    ASSERT_FALSE(f.impacts.empty());
    EXPECT_FLOAT_EQ(f.impacts[0].strength, 310.0f);
    EXPECT_FLOAT_EQ(f.impacts[0].recoil, 0.46f);
}

TEST(PulseExplosion, GoreLevelSetsTheVictimBurst) {
    struct Case {
        int gore;
        int gibs;
        std::size_t fx;  // victim particles + kill spray
    };
    // The victim adds as many particles as gibs, and the kill spray adds 14 at levels 1 and 2 and
    // 28 at level 3. Level 1 therefore has spray but no gibs. The 0 at level 0 also shows that the
    // blast itself puts nothing into fx.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 14}, Case{2, 18, 18 + 14}, Case{3, 34, 34 + 28}}) {
        ExplosionFixture f;
        f.scene.goreLevel = c.gore;
        test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{610.0f, 500.0f}, 50);
        explodePulse(f.scene, Vec2{600.0f, 500.0f}, 1.0f, 0);
        EXPECT_EQ(f.gibsAdded, c.gibs) << c.gore;
        EXPECT_EQ(f.core.fx.size(), c.fx) << c.gore;
    }
}

TEST(PulseExplosion, TheWardenKeepsItsPartsAndIsNotShoved) {
    ExplosionFixture f;
    Enemy& warden = test::addEnemy(f.core.enemies, EnemyType::Warden, Vec2{610.0f, 500.0f}, 40);
    explodePulse(f.scene, Vec2{600.0f, 500.0f}, 1.0f, 0);
    EXPECT_FALSE(warden.alive);
    EXPECT_EQ(warden.statusBits, 0);
    // The impact call is still made for the warden, only with strength 0, so the test looks at the
    // strength instead of expecting an empty list.
    ASSERT_FALSE(f.impacts.empty());
    EXPECT_FLOAT_EQ(f.impacts[0].strength, 0.0f);
}

TEST(PulseExplosion, LeavesLightNoiseSoundShakeAndBurst) {
    ExplosionFixture f;
    const Vec2 pos{300.0f, 200.0f};
    explodePulse(f.scene, pos, 1.0f, -1);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 420.0f);
    ASSERT_EQ(f.core.soundPulses.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 650.0f);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::pulseBlast);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(f.core.screenShake, 1.7f);
    ASSERT_EQ(f.core.burstEffects.size(), 1u);
    EXPECT_EQ(f.core.burstEffects[0].style, BURST_PULSE);
    // A new burst starts with life equal to duration; both are checked so that one cannot be
    // changed without the other.
    EXPECT_FLOAT_EQ(f.core.burstEffects[0].life, 0.58f);
    EXPECT_FLOAT_EQ(f.core.burstEffects[0].duration, 0.58f);
}

// ---- Radial damage ----

TEST(RadialDamage, RadiusZeroHitsOnlyBodiesOverTheCentreAndNeverThePlayer) {
    ExplosionFixture f;
    const Vec2 c{500.0f, 500.0f};
    f.core.playerPos = c;
    Enemy& over = test::addEnemy(f.core.enemies, EnemyType::Infested, c + Vec2{5.0f, 0.0f}, 1000);
    Enemy& beside = test::addEnemy(f.core.enemies, EnemyType::Infested, c + Vec2{20.0f, 0.0f}, 1000);
    // The last argument allows the player to be hurt. It is true here and the player stands on the
    // centre, so the empty hurts list comes from the zero radius alone.
    radialDamage(f.scene, c, 0.0f, 50, 6, true);
    EXPECT_EQ(f.damageTo(over), 50);  // inside the body: full falloff
    // An Infested body reaches 13 units from its centre, so at 20 its edge is 7 away, beyond a
    // radius of 0.
    EXPECT_EQ(f.hitsOn(beside), 0);
    EXPECT_TRUE(f.hurts.empty());
}

TEST(RadialDamage, NegativeRadiusHitsNothing) {
    ExplosionFixture f;
    // Standing on the centre gives an edge distance of 0, which a radius of 0 would still hit;
    // only the negative radius rules it out.
    Enemy& e = test::addEnemy(f.core.enemies, EnemyType::Infested, Vec2{500.0f, 500.0f}, 1000);
    radialDamage(f.scene, Vec2{500.0f, 500.0f}, -5.0f, 50, 6, true);
    EXPECT_EQ(f.hitsOn(e), 0);
}

TEST(RadialDamage, DamageFallsOffWithTheDistanceToTheBodysEdge) {
    struct Case {
        EnemyType type;
        float centreDistance;
        int damage;
    };
    // Radius 100, damage 100: edge distance 50 is falloff 0.5, 0.3 + 0.35 of 100.
    const Case cases[] = {
        {EnemyType::Infested, 63.0f, 65}, {EnemyType::Brute, 72.0f, 65},   {EnemyType::Crawler, 61.0f, 65},
        {EnemyType::Warden, 80.0f, 65},   {EnemyType::Runner, 113.0f, 30}, {EnemyType::Runner, 113.5f, 0},
    };
    for (const Case& c : cases) {
        ExplosionFixture f;
        Enemy& e = test::addEnemy(f.core.enemies, c.type, Vec2{500.0f + c.centreDistance, 500.0f}, 1000);
        radialDamage(f.scene, Vec2{500.0f, 500.0f}, 100.0f, 100, 6, false);
        EXPECT_EQ(f.damageTo(e), c.damage) << static_cast<int>(c.type) << " at " << c.centreDistance;
    }
}

TEST(RadialDamage, PushesAndStaggersByFalloffAndType) {
    ExplosionFixture f;
    const Vec2 c{500.0f, 500.0f};
    // The four enemies stand on different sides of the centre, each straight along an axis, so a
    // push shows up in one component and its direction can be read directly.
    Enemy& infested = test::addEnemy(f.core.enemies, EnemyType::Infested, c + Vec2{63.0f, 0.0f}, 1000);
    Enemy& brute = test::addEnemy(f.core.enemies, EnemyType::Brute, c + Vec2{0.0f, 72.0f}, 1000);
    Enemy& warden = test::addEnemy(f.core.enemies, EnemyType::Warden, c + Vec2{-80.0f, 0.0f}, 1000);
    Enemy& nest = test::addEnemy(f.core.enemies, EnemyType::CrawlerNest, c + Vec2{0.0f, -74.0f}, 1000);
    radialDamage(f.scene, c, 100.0f, 100, 6, false);

    // Falloff 0.5: push 177, pulse capped at 0.34, recoil 0.31, stagger 177/900 + 0.08.
    EXPECT_NEAR(infested.impactVel.x, 177.0f, 1e-3f);
    EXPECT_NEAR(infested.impactVel.y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(infested.hitPulse, 0.34f);
    EXPECT_FLOAT_EQ(infested.hitDir.x, 1.0f);
    EXPECT_NEAR(infested.recoilTimer, 0.31f, 1e-5f);
    EXPECT_NEAR(infested.staggerTimer, 177.0f / 900.0f + 0.08f, 1e-5f);

    // The brute takes 0.58 of the push.
    EXPECT_NEAR(brute.impactVel.y, 177.0f * 0.58f, 1e-3f);
    EXPECT_NEAR(brute.staggerTimer, 177.0f * 0.58f / 900.0f + 0.08f, 1e-5f);

    // The warden shows a small hit pulse but does not move, while the nest shows neither.
    EXPECT_FLOAT_EQ(warden.hitPulse, 0.08f);
    EXPECT_FLOAT_EQ(length(warden.impactVel), 0.0f);
    EXPECT_FLOAT_EQ(nest.hitPulse, 0.0f);
    EXPECT_FLOAT_EQ(length(nest.impactVel), 0.0f);
}

TEST(RadialDamage, ImpactSpeedIsCapped) {
    ExplosionFixture f;
    Enemy& runner = test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{510.0f, 500.0f}, 1000);
    // The starting speeds already point away from the centre, so the push adds to them and must
    // run into the limit: 285 for the runner, 175 for the heavier brute. If they pointed inward,
    // the sum could stay below it.
    runner.impactVel = Vec2{250.0f, 0.0f};
    Enemy& brute = test::addEnemy(f.core.enemies, EnemyType::Brute, Vec2{490.0f, 500.0f}, 1000);
    brute.impactVel = Vec2{-150.0f, 0.0f};
    radialDamage(f.scene, Vec2{500.0f, 500.0f}, 100.0f, 10, 6, false);
    EXPECT_NEAR(runner.impactVel.x, 285.0f, 1e-3f);
    EXPECT_NEAR(brute.impactVel.x, -175.0f, 1e-3f);
}

TEST(RadialDamage, ShovesCorpsesAndSkipsTheLongDead) {
    ExplosionFixture f;
    Enemy& corpse = test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{563.0f, 500.0f}, 1000);
    corpse.alive = false;
    // Both bodies are runners lying 63 units from the centre on opposite sides, so this running
    // corpseTimer is all that sets them apart: the corpse is shoved and the other is skipped.
    corpse.corpseTimer = 2.0f;
    Enemy& gone = test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{437.0f, 500.0f}, 1000);
    gone.alive = false;
    radialDamage(f.scene, Vec2{500.0f, 500.0f}, 100.0f, 100, 6, false);
    // Dead enemies take no damage; the corpse gets only an impact call.
    EXPECT_TRUE(f.hits.empty());
    ASSERT_EQ(f.impacts.size(), 1u);
    EXPECT_EQ(f.impacts[0].enemy, &corpse);
    EXPECT_FLOAT_EQ(f.impacts[0].strength, 72.0f + 75.0f);
    EXPECT_FLOAT_EQ(f.impacts[0].recoil, 0.32f);
}

TEST(RadialDamage, HurtsThePlayerOnlyWhenAskedAndInside) {
    ExplosionFixture f;
    // The player's distance is taken to its position with no allowance for a body: 50 of 100 gives
    // falloff 0.5.
    f.core.playerPos = Vec2{550.0f, 500.0f};
    radialDamage(f.scene, Vec2{500.0f, 500.0f}, 100.0f, 100, 6, false);
    EXPECT_TRUE(f.hurts.empty());
    radialDamage(f.scene, Vec2{500.0f, 500.0f}, 100.0f, 100, 6, true);
    ASSERT_EQ(f.hurts.size(), 1u);
    EXPECT_EQ(f.hurts[0].amount, 27);  // trunc(0.5 x 100 x 0.55)
    EXPECT_FLOAT_EQ(f.hurts[0].knockback, 10.0f);
    EXPECT_EQ(f.hurts[0].kind, DamageKind::Blast);
    // Exactly on the radius the player is spared, unlike an enemy whose edge lies there, so the
    // count stays at 1.
    f.core.playerPos = Vec2{600.0f, 500.0f};
    radialDamage(f.scene, Vec2{500.0f, 500.0f}, 100.0f, 100, 6, true);
    EXPECT_EQ(f.hurts.size(), 1u);
}

TEST(RadialDamage, PushesGibsOfTheRoomAboveGoreLevelOne) {
    for (const int gore : {1, 2}) {
        ExplosionFixture f;
        f.scene.goreLevel = gore;
        f.mission.room = 2;
        Gib near;
        near.pos = Vec2{559.0f, 500.0f};  // 1.18 x 100 = 118: s = 0.5
        near.landed = true;
        near.state = 2;
        Gib far;
        // At 119 units this gib is just past the reach of 118, so its speed must stay 0.
        far.pos = Vec2{619.0f, 500.0f};
        // The list gets copies, so the checks below have to read from the mission; the local near
        // and far never change.
        f.mission.gibs[2] = {near, far};
        radialDamage(f.scene, Vec2{500.0f, 500.0f}, 100.0f, 10, 6, false);
        const Gib& g = f.mission.gibs[2][0];
        if (gore == 1) {
            EXPECT_TRUE(g.landed);
            continue;
        }
        // A pushed gib is no longer at rest: landed and state are both reset so that it can fly
        // again.
        EXPECT_FALSE(g.landed);
        EXPECT_EQ(g.state, 0);
        EXPECT_NEAR(g.vel.x, 105.0f + 95.0f, 1e-2f);
        EXPECT_NEAR(g.spin, 9.0f, 1e-3f);
        EXPECT_NEAR(g.lift, 76.0f, 1e-3f);
        EXPECT_FLOAT_EQ(f.mission.gibs[2][1].vel.x, 0.0f);
    }
}

TEST(RadialDamage, BreakablesWithinTheRadiusTakeThreeFromHeavyBlastsElseOne) {
    // 60 is the lowest damage that counts as heavy. It takes 3 from the barrel's 3 and clears the
    // tile, while 59 takes 1 and leaves 2.
    for (const int damage : {60, 59}) {
        ExplosionFixture f;
        f.put(10, 10, OBJECT_BARREL);
        f.put(15, 10, OBJECT_BARREL);
        // Exactly on the radius still counts.
        radialDamage(f.scene, tileCentre(10, 10) + Vec2{64.0f, 0.0f}, 64.0f, damage, 6, false);
        if (damage >= 60) {
            EXPECT_EQ(f.kindAt(10, 10), OBJECT_NONE);
        } else {
            EXPECT_EQ(f.hitsAt(10, 10), 2);
        }
        EXPECT_EQ(f.hitsAt(15, 10), 3);  // 96 units away: out of reach
    }
}

// ---- Breakables ----

TEST(Breakable, BarrelSurvivesTwoOneDamageTicksAndBreaksOnTheThird) {
    ExplosionFixture f;
    // A room other than 0 shows that the broken tile is remembered under the mission's current
    // room.
    f.mission.room = 4;
    f.put(12, 8, OBJECT_BARREL);
    const Vec2 hit = tileCentre(12, 8);
    damageBreakable(f.scene, 12, 8, 1, hit);
    EXPECT_EQ(f.hitsAt(12, 8), 2);
    damageBreakable(f.scene, 12, 8, 1, hit);
    EXPECT_EQ(f.hitsAt(12, 8), 1);
    EXPECT_EQ(f.kindAt(12, 8), OBJECT_BARREL);
    EXPECT_TRUE(f.loot.empty());
    damageBreakable(f.scene, 12, 8, 1, hit);
    EXPECT_EQ(f.kindAt(12, 8), OBJECT_NONE);
    EXPECT_EQ(f.core.world.overlay[World::index(12, 8)], OVERLAY_RUBBLE);
    EXPECT_NE(f.mission.roomDestroyedTiles[4][World::index(12, 8)], 0);
    EXPECT_FLOAT_EQ(f.core.screenShake, 0.18f);
    // One metal sound for each of the three hits, the breaking one included.
    ASSERT_EQ(f.worldSounds.size(), 3u);
    EXPECT_EQ(f.worldSounds[0].sfx, Sfx::bulletImpactMetal);
    EXPECT_FLOAT_EQ(f.worldSounds[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(f.worldSounds[0].pitch, 0.8f);
}

TEST(Breakable, StoredZeroCountsAsFullHits) {
    struct Case {
        ObjectKind kind;
        int full;
    };
    for (const Case c : {Case{OBJECT_BARREL, 3}, Case{OBJECT_COOLANT_CANISTER, 2}, Case{OBJECT_FUEL_CANISTER, 2},
                         Case{OBJECT_GLASS_PANE, 5}}) {
        ExplosionFixture f;
        // Glass panes break only on this mission, so without it the pane case would never lose a
        // hit.
        f.mission.missionId = "lunar_outpost";
        // Written straight into the grid because put would also store the full hits. A barrel with
        // 0 stored then counts as 3, and 3 - 2 leaves the expected 1.
        f.core.world.objects[World::index(20, 20)] = c.kind;  // stored hits 0
        damageBreakable(f.scene, 20, 20, c.full - 1, tileCentre(20, 20));
        EXPECT_EQ(f.hitsAt(20, 20), 1) << int(c.kind);
        EXPECT_EQ(f.kindAt(20, 20), c.kind);
    }
}

TEST(Breakable, BrokenBarrelDropsScrapAndItsSeededRoll) {
    ExplosionFixture f;
    f.core.rngLoot.seed(4242u);
    // Copies the generator after seeding and before the barrel breaks, then makes the same draws
    // in the same order: the 0 to 99 roll first, the scrap count second. Swapping or adding a draw
    // in the game code shifts both values. No results are written out because the standard
    // distributions may differ between libraries.
    std::mt19937 mirror = f.core.rngLoot;
    const int r = std::uniform_int_distribution<int>(0, 99)(mirror);
    const int scrap = std::uniform_int_distribution<int>(7, 24)(mirror);
    f.put(9, 9, OBJECT_BARREL);
    damageBreakable(f.scene, 9, 9, 3, tileCentre(9, 9));
    ASSERT_GE(f.loot.size(), 1u);
    EXPECT_EQ(f.loot[0].stack.type, ItemType::salvageScrap);
    EXPECT_EQ(f.loot[0].stack.count, scrap);
    EXPECT_FLOAT_EQ(f.loot[0].scatter, 0.16f);
    EXPECT_FLOAT_EQ(f.loot[0].pos.x, tileCentre(9, 9).x);
    const auto extra = barrelLootExtra(r);
    // The extra drop depends on the roll, so the expected number of drops is worked out from the
    // same table the game uses; the table itself is checked in BarrelLootTable.
    ASSERT_EQ(f.loot.size(), extra ? 2u : 1u);
    if (extra) {
        EXPECT_EQ(f.loot[1].stack.type, extra->type);
        EXPECT_FLOAT_EQ(f.loot[1].scatter, 0.22f);
        EXPECT_FLOAT_EQ(f.loot[1].pos.x, tileCentre(9, 9).x + 9.0f);
        EXPECT_FLOAT_EQ(f.loot[1].pos.y, tileCentre(9, 9).y - 3.0f);
    }
}

TEST(Breakable, BarrelLootTable) {
    struct Case {
        int roll;
        bool some;
        ItemType type;
        int count;
        Rarity rarity;
    };
    // Gives the first and last roll of each band, so a limit moved by one fails. Of the 100 rolls,
    // 24 give ammo556, 16 ammo9mm, 12 shells12g, 10 a medkit, 6 a grenade, and the 32 from 68 up
    // give nothing extra.
    const Case cases[] = {
        {0, true, ItemType::ammo556, 15, Rarity::common},         {23, true, ItemType::ammo556, 15, Rarity::common},
        {24, true, ItemType::ammo9mm, 18, Rarity::common},        {39, true, ItemType::ammo9mm, 18, Rarity::common},
        {40, true, ItemType::shells12g, 6, Rarity::common},       {51, true, ItemType::shells12g, 6, Rarity::common},
        {52, true, ItemType::combatMedkit, 1, Rarity::common},    {61, true, ItemType::combatMedkit, 1, Rarity::common},
        {62, true, ItemType::fragGrenade, 1, Rarity::uncommon},   {67, true, ItemType::fragGrenade, 1, Rarity::uncommon},
        {68, false, ItemType::salvageScrap, 0, Rarity::common},   {99, false, ItemType::salvageScrap, 0, Rarity::common},
    };
    for (const Case& c : cases) {
        const auto extra = barrelLootExtra(c.roll);
        ASSERT_EQ(extra.has_value(), c.some) << c.roll;
        // Rows without an extra stop here, so their type, count and rarity are only fillers.
        if (!extra) continue;
        EXPECT_EQ(extra->type, c.type) << c.roll;
        EXPECT_EQ(extra->count, c.count) << c.roll;
        EXPECT_EQ(extra->rarity, c.rarity) << c.roll;
    }
}

TEST(Breakable, CoolantCanisterRootsFreezesAndBlasts) {
    ExplosionFixture f;
    f.put(15, 15, OBJECT_COOLANT_CANISTER);
    const Vec2 c = tileCentre(15, 15);
    // Rooting reaches further than the blast damage: at 90 this runner is rooted but not hurt, and
    // at 97 the other one is not even rooted.
    Enemy& near = test::addEnemy(f.core.enemies, EnemyType::Runner, c + Vec2{90.0f, 0.0f}, 1000);
    Enemy& warden = test::addEnemy(f.core.enemies, EnemyType::Warden, c + Vec2{0.0f, 60.0f}, 1000);
    Enemy& far = test::addEnemy(f.core.enemies, EnemyType::Runner, c + Vec2{-97.0f, 0.0f}, 1000);
    damageBreakable(f.scene, 15, 15, 2, c);
    EXPECT_EQ(f.kindAt(15, 15), OBJECT_NONE);
    EXPECT_FLOAT_EQ(near.rootTimer, 3.8f);
    EXPECT_FLOAT_EQ(warden.rootTimer, 1.35f);
    EXPECT_FLOAT_EQ(far.rootTimer, 0.0f);
    ASSERT_EQ(f.core.burstEffects.size(), 1u);
    EXPECT_EQ(f.core.burstEffects[0].style, BURST_COOLANT_CANISTER);
    EXPECT_FLOAT_EQ(f.core.burstEffects[0].life, 0.5f);
    // The blast is radius 70: the warden's edge is 30 away, the runner's 77.
    EXPECT_EQ(f.hitsOn(warden), 1);
    EXPECT_EQ(f.hitsOn(near), 0);
    EXPECT_EQ(f.hits[0].source, COOLANT_BLAST_SOURCE);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::grenadeExplode);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.12f);
    ASSERT_EQ(f.core.soundPulses.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 330.0f);
    // Off the moon the broken canister leaves no ruptured line behind, so its tile ends up empty.
    EXPECT_EQ(f.mission.roomRupturedTiles[0][World::index(15, 15)], 0);
}

TEST(Breakable, CoolantCanisterOnTheMoonRupturesAHeliumLine) {
    ExplosionFixture f;
    f.mission.missionId = "lunar_outpost";
    f.mission.room = 7;
    f.put(15, 15, OBJECT_COOLANT_CANISTER);
    // More damage than the canister's 2 hits still breaks it just once.
    damageBreakable(f.scene, 15, 15, 5, tileCentre(15, 15));
    EXPECT_EQ(f.kindAt(15, 15), OBJECT_PUMP);
    EXPECT_NE(f.mission.roomRupturedTiles[7][World::index(15, 15)], 0);
    // A ruptured tile carries the destroyed mark as well, so code that reads these memories must
    // let the rupture win, or the pump would vanish.
    EXPECT_NE(f.mission.roomDestroyedTiles[7][World::index(15, 15)], 0);
    EXPECT_EQ(f.core.statusText, "HELIUM-3 LINE RUPTURE // CRYO LEAK");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.05f);
}

TEST(Breakable, FuelCanisterLeavesSixFiresAndSetsOffABarrelBeside) {
    ExplosionFixture f;
    f.put(20, 12, OBJECT_FUEL_CANISTER);
    f.put(21, 12, OBJECT_BARREL);  // 32 from the canister: inside its radius 82, damage 68 -> 3
    const Vec2 c = tileCentre(20, 12);
    // One call breaks both tiles: the canister's damage of 68 is at least 60, so its blast takes 3
    // from the barrel, which is all it has.
    damageBreakable(f.scene, 20, 12, 2, c);
    EXPECT_EQ(f.kindAt(20, 12), OBJECT_NONE);
    EXPECT_EQ(f.kindAt(21, 12), OBJECT_NONE);
    ASSERT_EQ(f.core.fireZones.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const FireZone& z = f.core.fireZones[i];
        EXPECT_FLOAT_EQ(z.radius, 22.0f);
        EXPECT_FLOAT_EQ(z.life, 4.8f);
        EXPECT_FLOAT_EQ(z.tickTimer, 0.04f);
    }
    // Fires 0 and 3 lie on opposite sides of the canister at different distances, 19 and 31, so
    // the ring is not an even circle.
    EXPECT_NEAR(f.core.fireZones[0].pos.x, c.x + 19.0f, 1e-3f);
    EXPECT_NEAR(f.core.fireZones[3].pos.x, c.x - 31.0f, 1e-3f);
    EXPECT_EQ(f.core.burstEffects[0].style, BURST_FUEL_CANISTER);
    EXPECT_FLOAT_EQ(f.core.burstEffects[0].life, 0.44f);
    // Only a lower bound, because the barrel that breaks in the same call brings a shake of its
    // own.
    EXPECT_GE(f.core.screenShake, 0.72f);
}

TEST(Breakable, HullWindowBreaksOnlyOnTheMoon) {
    ExplosionFixture off;
    off.put(5, 5, OBJECT_GLASS_PANE);
    damageBreakable(off.scene, 5, 5, 9, tileCentre(5, 5));
    EXPECT_EQ(off.kindAt(5, 5), OBJECT_GLASS_PANE);
    // The pane is ignored completely off the moon: even a hit of 9 against its 5 leaves no
    // particles.
    EXPECT_TRUE(off.core.fx.empty());

    ExplosionFixture f;
    f.mission.missionId = "lunar_outpost";
    f.mission.room = 14;  // past the last room: room 0's memories
    f.put(5, 5, OBJECT_GLASS_PANE);
    damageBreakable(f.scene, 5, 5, 5, tileCentre(5, 5));
    EXPECT_EQ(f.kindAt(5, 5), OBJECT_WALL_PLATED);
    EXPECT_EQ(f.core.world.overlay[World::index(5, 5)], 45);
    EXPECT_NE(f.mission.roomBreachedTiles[0][World::index(5, 5)], 0);
    EXPECT_FLOAT_EQ(f.mission.lunarHazard.decompressionTimer, 2.8f);
    EXPECT_EQ(f.core.statusText, "HULL WINDOW FAILURE // DECOMPRESSION");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.45f);
    // The hiss has to come second, after the sound of the breaking window.
    ASSERT_EQ(f.sounds.size(), 2u);
    EXPECT_EQ(f.sounds[1].sfx, Sfx::ventHiss);
}

TEST(Breakable, ClearedAndOffGridTilesAreIgnored) {
    ExplosionFixture f;
    f.put(9, 9, OBJECT_BARREL);
    damageBreakable(f.scene, 9, 9, 3, tileCentre(9, 9));
    // Counts are taken after the first break, so a second hit on the emptied tile that dropped
    // loot or particles again would show.
    const std::size_t fx = f.core.fx.size();
    const std::size_t drops = f.loot.size();
    damageBreakable(f.scene, 9, 9, 3, tileCentre(9, 9));
    damageBreakable(f.scene, -1, 3, 3, Vec2{});
    // Column 48 and, below, row 32 are the first ones past the grid, the places where an
    // off-by-one in the bounds check would show.
    damageBreakable(f.scene, 48, 3, 3, Vec2{});
    damageBreakable(f.scene, 3, 32, 3, Vec2{});
    EXPECT_EQ(f.core.fx.size(), fx);
    EXPECT_EQ(f.loot.size(), drops);
}

TEST(Breakable, BrokenTilesStayBrokenWhenTheRoomIsBuiltAgain) {
    ExplosionFixture f;
    f.mission.missionId = "lunar_outpost";
    f.mission.room = 3;
    f.put(5, 5, OBJECT_GLASS_PANE);
    f.put(8, 5, OBJECT_COOLANT_CANISTER);
    f.put(14, 5, OBJECT_BARREL);
    damageBreakable(f.scene, 5, 5, 5, tileCentre(5, 5));
    damageBreakable(f.scene, 8, 5, 2, tileCentre(8, 5));
    damageBreakable(f.scene, 14, 5, 3, tileCentre(14, 5));

    // A separate world, as when the room is entered again: the objects are back in their first
    // state, and only the mission's memories can tell what was broken.
    World rebuilt;
    rebuilt.clearRoom(0);
    rebuilt.place(5, 5, OBJECT_GLASS_PANE);
    rebuilt.place(8, 5, OBJECT_COOLANT_CANISTER);
    rebuilt.place(14, 5, OBJECT_BARREL);
    // This barrel was never hit, so it has to survive the replay.
    rebuilt.place(20, 5, OBJECT_BARREL);
    replayRoomTileMemories(rebuilt, f.mission, 3);
    EXPECT_EQ(rebuilt.objects[World::index(5, 5)], OBJECT_WALL_PLATED);
    EXPECT_EQ(rebuilt.overlay[World::index(5, 5)], 45);
    // The pump comes back although the tile is marked destroyed too, so the rupture takes
    // precedence over plain removal.
    EXPECT_EQ(rebuilt.objects[World::index(8, 5)], OBJECT_PUMP);
    EXPECT_EQ(rebuilt.objects[World::index(14, 5)], OBJECT_NONE);
    EXPECT_EQ(rebuilt.overlay[World::index(14, 5)], OVERLAY_RUBBLE);
    // place stored 3 hits for this barrel; the replay has to clear them along with the object.
    EXPECT_EQ(rebuilt.breakableHits[World::index(14, 5)], 0);
    EXPECT_EQ(rebuilt.objects[World::index(20, 5)], OBJECT_BARREL);

    // Another room keeps its own objects.
    World other;
    other.clearRoom(0);
    other.place(14, 5, OBJECT_BARREL);
    // The same tile is broken in room 3 only, so replaying room 2 must leave this barrel alone.
    replayRoomTileMemories(other, f.mission, 2);
    EXPECT_EQ(other.objects[World::index(14, 5)], OBJECT_BARREL);
}

}  // namespace
}  // namespace vn
