// Enemy shots in flight: the sampled wall test, the operative test that must beat the wall, and
// each shot kind's hit and wall effects.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_attack_fixture.h"
#include "game/rules/enemies/enemy_projectiles.h"

namespace vn {
namespace {

using test::EnemyAttackFixture;

// Drives single update steps on a fixture that holds the operative, the room and lists of recorded
// hurts, lights, sparks and pools, then checks what each shot left behind. Most tests build shots
// with this helper, place the target circle, call updateEnemyProjectiles once and read the fixture
// back; one test asks enemyShotWallFraction directly. The usual flight starts at (100, 300) with
// 1000 units a second for 0.1 s, so one step covers x 100 to 200 and can cross both the operative
// and the wall tile at x 128. The place of the circle decides which of them is met first. Effects
// gather in the fixture, so every table case builds a fresh one.
EnemyProjectile shotAt(Vec2 pos, Vec2 vel, int kind, int damage = 9, float life = 2.0f) {
    EnemyProjectile p;
    p.pos = pos;
    p.vel = vel;
    p.life = life;
    p.damage = damage;
    p.size = 5.0f;
    // The update drops inactive shots without any effect, so a test shot has to start active to
    // fly at all.
    p.active = true;
    p.kind = kind;
    return p;
}

// Puts the operative so that the shots' target circle is centred on the point.
void targetCentredAt(EnemyAttackFixture& f, Vec2 centre) { f.core.playerPos = centre + Vec2{0.0f, 14.0f}; }

// The step reaches x = 200 and passes both the wall at 128 and the circle around 180, whose near
// edge is at 170. The wall lies at fraction 0.28 of the step and the edge at 0.7, so the earlier
// one has to win even though the shot would end beyond both.
TEST(EnemyProjectileTest, WallBeforeTheOperativeStopsTheShotWithinOneStep) {
    EnemyAttackFixture f;
    f.wall(4, 9);  // x 128..159 on the shot's row
    targetCentredAt(f, {180.0f, 300.0f});
    f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {1000.0f, 0.0f}, 0));
    updateEnemyProjectiles(f.attack, 0.1f);

    EXPECT_TRUE(f.hurts.empty());
    EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, 0.0f);  // the wall took it: no hit mark
    EXPECT_TRUE(f.core.enemyProjectiles.empty());
    // The first 2-unit sample inside the wall is x = 128: a wall pool there, no light.
    ASSERT_EQ(f.core.hazardZones.size(), 1u);
    // The pool lies at the stopping sample, not at the end of the step (x = 200) and not at the
    // last free sample (x = 126).
    EXPECT_NEAR(f.core.hazardZones[0].pos.x, 128.0f, 1e-3f);
    EXPECT_NEAR(f.core.hazardZones[0].pos.y, 300.0f, 1e-3f);
    // Radius 24 and life 4 belong to the wall pool. A hit on the operative leaves 25 and 4.2, so
    // these numbers also show which of the two outcomes ran.
    EXPECT_FLOAT_EQ(f.core.hazardZones[0].radius, 24.0f);
    EXPECT_FLOAT_EQ(f.core.hazardZones[0].life, 4.0f);
    EXPECT_FLOAT_EQ(f.core.hazardZones[0].tickTimer, 0.08f);
    EXPECT_TRUE(f.core.lights.empty());
    // Only a hit on the operative starts the toxic timer; a pool that has just appeared on the
    // wall does not.
    EXPECT_FLOAT_EQ(f.core.toxicTimer, 0.0f);
}

// The mirror of the wall test: contact comes at fraction 0.1, before the wall at 0.28. Testing the
// wall first and stopping there would wrongly shield an operative who stands in front of it.
TEST(EnemyProjectileTest, OperativeInFrontOfAWallIsHitFirst) {
    EnemyAttackFixture f;
    f.wall(4, 9);
    targetCentredAt(f, {120.0f, 300.0f});
    f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {1000.0f, 0.0f}, 0, 11));
    updateEnemyProjectiles(f.attack, 0.1f);

    // Contact at t = 0.1, the circle's near edge: (110, 300).
    ASSERT_EQ(f.hurts.size(), 1u);
    // The amount is the shot's own damage, here 11 instead of the helper's default 9, so a fixed
    // value in the update would show up.
    EXPECT_EQ(f.hurts[0].amount, 11);
    EXPECT_NEAR(f.hurts[0].from.x, 110.0f, 1e-3f);
    EXPECT_NEAR(f.hurts[0].from.y, 300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f.hurts[0].knockback, 4.0f);
    EXPECT_EQ(f.hurts[0].kind, DamageKind::Projectile);
    EXPECT_TRUE(f.core.enemyProjectiles.empty());
    EXPECT_FLOAT_EQ(f.core.toxicTimer, 3.4f);
    // Exactly one pool: the shot ends on the operative and does not go on to leave a second one at
    // the wall.
    ASSERT_EQ(f.core.hazardZones.size(), 1u);
    EXPECT_NEAR(f.core.hazardZones[0].pos.x, 110.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f.core.hazardZones[0].radius, 25.0f);
    EXPECT_FLOAT_EQ(f.core.hazardZones[0].life, 4.2f);
    EXPECT_FLOAT_EQ(f.core.hazardZones[0].tickTimer, 0.08f);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 62.0f);
    EXPECT_EQ(f.core.lights[0].color, (std::array<std::uint8_t, 3>{79, 223, 102}));
    EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.16f);
    EXPECT_FLOAT_EQ(f.core.lights[0].duration, 0.16f);
}

// With no velocity there is no path to compare fractions on, and the shot lies in the wall and at
// the centre of the circle at once. The tile under the shot is decisive, so the wall wins the tie
// and nobody is hurt.
TEST(EnemyProjectileTest, RestingShotInAWallStopsAtOnceEvenOnTheOperative) {
    EnemyAttackFixture f;
    f.wall(4, 9);
    targetCentredAt(f, {140.0f, 300.0f});
    f.core.enemyProjectiles.push_back(shotAt({140.0f, 300.0f}, {0.0f, 0.0f}, 1));
    updateEnemyProjectiles(f.attack, 0.016f);

    EXPECT_TRUE(f.hurts.empty());
    EXPECT_TRUE(f.core.enemyProjectiles.empty());
    ASSERT_EQ(f.core.lights.size(), 1u);  // the cryo wall light where it rested
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.x, 140.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 48.0f);
}

// A shot that does not move must still lose life and still be tested against the operative. The
// first step only takes 0.25 from its life of 1. In the second the circle is centred 5 units away,
// inside the contact distance of 10, and the shot strikes.
TEST(EnemyProjectileTest, RestingShotOnFreeGroundWaitsUntilTheOperativeWalksIn) {
    EnemyAttackFixture f;
    targetCentredAt(f, {400.0f, 300.0f});
    f.core.enemyProjectiles.push_back(shotAt({200.0f, 300.0f}, {0.0f, 0.0f}, 0, 9, 1.0f));
    updateEnemyProjectiles(f.attack, 0.25f);
    ASSERT_EQ(f.core.enemyProjectiles.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.enemyProjectiles[0].pos.x, 200.0f);
    EXPECT_FLOAT_EQ(f.core.enemyProjectiles[0].life, 0.75f);
    EXPECT_TRUE(f.hurts.empty());

    targetCentredAt(f, {205.0f, 300.0f});
    updateEnemyProjectiles(f.attack, 0.25f);
    ASSERT_EQ(f.hurts.size(), 1u);
    EXPECT_TRUE(f.core.enemyProjectiles.empty());
}

// The room edge acts as a wall at x = 1536. The shot is of kind 1 because its wall light marks the
// stopping point, which could not be read otherwise once the shot is gone.
TEST(EnemyProjectileTest, ShotLeavingTheRoomStopsAtTheFirstSampleOutside) {
    EnemyAttackFixture f;
    f.core.enemyProjectiles.push_back(shotAt({1530.0f, 500.0f}, {100.0f, 0.0f}, 1));
    updateEnemyProjectiles(f.attack, 0.1f);
    // Samples at 1532, 1534, 1536: the last inside is 1534, the stop is the first outside.
    EXPECT_TRUE(f.core.enemyProjectiles.empty());
    // The step covers 10 units in five samples, up to 1540. The light must be at the third, not at
    // the end of the step.
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_NEAR(f.core.lights[0].pos.x, 1536.0f, 1e-3f);
}

// Contact would come after 0.01 s, while the shot still has 0.05 s to live, yet nothing is hit:
// the whole step is taken off its life before the flight is tested. Kind 3 is used because a hit
// would leave sparks and a light, so the empty lists prove that it did nothing.
TEST(EnemyProjectileTest, ShotWhoseLifeRunsOutVanishesWithoutEffect) {
    EnemyAttackFixture f;
    targetCentredAt(f, {120.0f, 300.0f});
    f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {1000.0f, 0.0f}, 3, 20, 0.05f));
    updateEnemyProjectiles(f.attack, 0.1f);
    EXPECT_TRUE(f.core.enemyProjectiles.empty());
    EXPECT_TRUE(f.hurts.empty());
    EXPECT_TRUE(f.core.fx.empty());
    EXPECT_TRUE(f.core.lights.empty());
}

TEST(EnemyProjectileTest, WallSampleFraction) {
    World world;
    world.clearRoom(0);
    // Tile (4, 9) covers x 128 to 159 and y 288 to 319, so the cases at y = 300 run through its
    // row.
    world.objects[World::index(4, 9)] = 16;
    struct Case {
        Vec2 pos, step;
        bool wall;
        float fraction;
    };
    // The step is cut into equal samples at most 2 units apart, the count being rounded up. A
    // length of 27 gives 14 samples; 29 gives 15, of which the 14th lies at about 127.07, still
    // free, and the 15th at 129. The result is the fraction of the first blocked sample.
    const Case cases[] = {
        {{100.0f, 300.0f}, {100.0f, 0.0f}, true, 14.0f / 50.0f},  // 50 samples, x = 128 first
        {{100.0f, 300.0f}, {27.0f, 0.0f}, false, 0.0f},           // 14 samples up to 127
        {{100.0f, 300.0f}, {29.0f, 0.0f}, true, 1.0f},             // only the end sample 129 is inside
        {{140.0f, 300.0f}, {0.0005f, 0.0f}, true, 0.0f},           // too short: the tile under pos
        {{200.0f, 300.0f}, {0.0f, 0.0f}, false, 0.0f},
        {{-20.0f, 300.0f}, {-20.0f, 0.0f}, true, 0.6f},            // -32 leaves the room; -28 does not
    };
    for (const Case& c : cases) {
        const std::optional<float> w = enemyShotWallFraction(world, c.pos, c.step);
        // No value means a free path, while 0 means that the shot is stopped where it stands, so
        // the two must not be confused. The assertion also guards the dereference below.
        ASSERT_EQ(w.has_value(), c.wall) << c.pos.x << " + " << c.step.x;
        if (c.wall) {
            EXPECT_NEAR(*w, c.fraction, 1e-5f) << c.pos.x << " + " << c.step.x;
        }
    }
}

TEST(EnemyProjectileTest, EachKindsOperativeHit) {
    struct Case {
        int kind;
        float knockback;
        DamageKind damageKind;
        float shieldTimer, shake, slow, toxic;
        const char* banner;
        float bannerSeconds;
        int sparks;
        float sparkSpeed, sparkLife, sparkSize;
        float lightRadius;  // 0: no light
        std::array<std::uint8_t, 3> color;
        float lightLife;
        std::size_t pools;
    };
    // A zero column demands that the effect is absent, since the fixture starts with these timers
    // at zero. A null banner is different: the status text is then not checked at all.
    const Case cases[] = {
        {2, 14.0f, DamageKind::Shock, 3.0f, 0.52f, 0.0f, 0.0f, "COIL STRIKE // SHIELD DISRUPTED", 0.78f, 8, 70.0f, 0.3f,
         0.9f, 0.0f, {0, 0, 0}, 0.0f, 0},
        {3, 22.0f, DamageKind::Blast, 0.0f, 0.46f, 0.0f, 0.0f, nullptr, 0.0f, 7, 58.0f, 0.34f, 1.0f, 72.0f,
         {255, 151, 54}, 0.18f, 0},
        {1, 4.0f, DamageKind::Projectile, 0.0f, 0.0f, 2.6f, 0.0f, "CRYO IMPACT // MOBILITY REDUCED", 0.85f, 5, 34.0f,
         0.26f, 0.75f, 72.0f, {148, 231, 255}, 0.2f, 0},
        {0, 4.0f, DamageKind::Projectile, 0.0f, 0.0f, 0.0f, 3.4f, nullptr, 0.0f, 0, 0.0f, 0.0f, 0.0f, 62.0f,
         {79, 223, 102}, 0.16f, 1},
        {7, 4.0f, DamageKind::Projectile, 0.0f, 0.0f, 0.0f, 3.4f, nullptr, 0.0f, 0, 0.0f, 0.0f, 0.0f, 62.0f,
         {79, 223, 102}, 0.16f, 1},  // unknown kinds act as toxic spit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EnemyAttackFixture f;
        targetCentredAt(f, {120.0f, 300.0f});
        f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {1000.0f, 0.0f}, c.kind, 30));
        updateEnemyProjectiles(f.attack, 0.1f);

        ASSERT_EQ(f.hurts.size(), 1u);
        // The kind changes the side effects but never scales the damage: 30 goes in and 30 comes
        // out in every row.
        EXPECT_EQ(f.hurts[0].amount, 30);
        EXPECT_NEAR(f.hurts[0].from.x, 110.0f, 1e-3f);
        // The hit mark points back along the flight, west: (110, 300) less a second of it.
        EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, HIT_MARK_SECONDS);
        EXPECT_NEAR(f.core.enemyHitMark.from.x, -890.0f, 1e-2f);
        EXPECT_NEAR(f.core.enemyHitMark.from.y, 300.0f, 1e-3f);
        EXPECT_FLOAT_EQ(f.hurts[0].knockback, c.knockback);
        EXPECT_EQ(f.hurts[0].kind, c.damageKind);
        EXPECT_FLOAT_EQ(f.combat.shieldTimer, c.shieldTimer);
        EXPECT_FLOAT_EQ(f.core.screenShake, c.shake);
        EXPECT_FLOAT_EQ(f.mission.slowTimer, c.slow);
        EXPECT_FLOAT_EQ(f.core.toxicTimer, c.toxic);
        if (c.banner) {
            EXPECT_EQ(f.core.statusText, c.banner);
            EXPECT_FLOAT_EQ(f.core.statusTimer, c.bannerSeconds);
        }
        // The count is exact, so a coil bolt or blast shell that strikes the operative adds no
        // trail spark in that step. It also keeps the indexing below within bounds.
        ASSERT_EQ(f.core.fx.size(), static_cast<std::size_t>(c.sparks));
        for (int i = 0; i < c.sparks; ++i) {
            const Fx& s = f.core.fx[static_cast<std::size_t>(i)];
            // Sparks leave the contact point evenly spread over a full circle. With 8 sparks at
            // speed 70, number 0 flies along +x and number 2, a quarter turn on, has a velocity of
            // about (0, 70).
            const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(c.sparks);
            EXPECT_NEAR(s.pos.x, 110.0f, 1e-3f);
            EXPECT_NEAR(s.vel.x, std::cos(a) * c.sparkSpeed, 1e-3f);
            EXPECT_NEAR(s.vel.y, std::sin(a) * c.sparkSpeed, 1e-3f);
            EXPECT_EQ(s.kind, 1);
            EXPECT_FLOAT_EQ(s.life, c.sparkLife);
            EXPECT_FLOAT_EQ(s.duration, c.sparkLife);
            EXPECT_FLOAT_EQ(s.size, c.sparkSize);
        }
        if (c.lightRadius > 0.0f) {
            ASSERT_EQ(f.core.lights.size(), 1u);
            EXPECT_FLOAT_EQ(f.core.lights[0].radius, c.lightRadius);
            EXPECT_EQ(f.core.lights[0].color, c.color);
            EXPECT_FLOAT_EQ(f.core.lights[0].life, c.lightLife);
            EXPECT_FALSE(f.core.lights[0].flag);
        } else {
            // For the coil bolt this also rules out its trail light, which does appear when it
            // flies on or ends at a wall.
            EXPECT_TRUE(f.core.lights.empty());
        }
        EXPECT_EQ(f.core.hazardZones.size(), c.pools);
    }
}

// Both start values lie above what a coil hit gives, 3 for the shield timer and 0.52 for the
// shake. The larger value must stay; a plain assignment would cut short a longer disruption or
// calm a stronger shake.
TEST(EnemyProjectileTest, HitEffectsRaiseTimersAndNeverLowerThem) {
    EnemyAttackFixture f;
    f.combat.shieldTimer = 5.0f;
    f.core.screenShake = 0.9f;
    targetCentredAt(f, {120.0f, 300.0f});
    f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {1000.0f, 0.0f}, 2));
    updateEnemyProjectiles(f.attack, 0.1f);
    EXPECT_FLOAT_EQ(f.combat.shieldTimer, 5.0f);
    EXPECT_FLOAT_EQ(f.core.screenShake, 0.9f);
}

TEST(EnemyProjectileTest, EachKindsWallHit) {
    struct Case {
        int kind;
        float lightRadius;
        std::array<std::uint8_t, 3> color;
        float lightLife, shake;
        std::size_t pools;
    };
    const Case cases[] = {
        {1, 48.0f, {136, 224, 255}, 0.12f, 0.0f, 0},
        {2, 58.0f, {106, 224, 255}, 0.16f, 0.0f, 0},
        {3, 68.0f, {255, 154, 65}, 0.18f, 0.2f, 0},
        {0, 0.0f, {0, 0, 0}, 0.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EnemyAttackFixture f;
        f.wall(4, 9);
        // Far from the path, so that the wall is the only thing the shot can meet.
        targetCentredAt(f, {600.0f, 600.0f});
        f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {1000.0f, 0.0f}, c.kind));
        updateEnemyProjectiles(f.attack, 0.1f);
        EXPECT_TRUE(f.hurts.empty());
        EXPECT_TRUE(f.core.enemyProjectiles.empty());
        // Only the blast shell shakes the screen at a wall, and with 0.2 less than the 0.46 of a
        // direct hit.
        EXPECT_FLOAT_EQ(f.core.screenShake, c.shake);
        EXPECT_EQ(f.core.hazardZones.size(), c.pools);
        // The wall light is the last one: coil bolts add their trail light first.
        if (c.lightRadius > 0.0f) {
            ASSERT_FALSE(f.core.lights.empty());
            const TransientLight& l = f.core.lights.back();
            EXPECT_NEAR(l.pos.x, 128.0f, 1e-3f);
            EXPECT_FLOAT_EQ(l.radius, c.lightRadius);
            EXPECT_EQ(l.color, c.color);
            EXPECT_FLOAT_EQ(l.life, c.lightLife);
        } else {
            EXPECT_TRUE(f.core.lights.empty());
        }
    }
}

// The three shots fly in different directions, so an offset or speed with the wrong sign, or one
// tied to a single axis, would show.
TEST(EnemyProjectileTest, CoilBoltsAndBlastShellsTrailBehindThemInFlight) {
    EnemyAttackFixture f;
    targetCentredAt(f, {900.0f, 900.0f});
    f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {0.0f, 200.0f}, 2));
    f.core.enemyProjectiles.push_back(shotAt({500.0f, 300.0f}, {-300.0f, 0.0f}, 3));
    f.core.enemyProjectiles.push_back(shotAt({700.0f, 300.0f}, {100.0f, 0.0f}, 1));
    updateEnemyProjectiles(f.attack, 0.1f);

    ASSERT_EQ(f.core.enemyProjectiles.size(), 3u);
    EXPECT_FLOAT_EQ(f.core.enemyProjectiles[0].pos.y, 320.0f);
    EXPECT_FLOAT_EQ(f.core.enemyProjectiles[1].pos.x, 470.0f);
    EXPECT_FLOAT_EQ(f.core.enemyProjectiles[2].pos.x, 710.0f);
    ASSERT_EQ(f.core.fx.size(), 2u);  // the cryo shot leaves none
    const Fx& coil = f.core.fx[0];
    EXPECT_FLOAT_EQ(coil.pos.x, 100.0f);
    // The spark starts 10 units behind the position before the step: the bolt flies towards +y
    // from 300, which gives 290, and the spark drifts on backwards at 18.
    EXPECT_FLOAT_EQ(coil.pos.y, 290.0f);
    EXPECT_FLOAT_EQ(coil.vel.y, -18.0f);
    EXPECT_EQ(coil.kind, 1);
    EXPECT_FLOAT_EQ(coil.life, 0.12f);
    EXPECT_FLOAT_EQ(coil.size, 0.58f);
    const Fx& smoke = f.core.fx[1];
    // The shell flies towards -x from 500, so 8 units behind it is 508, and the drift of 12 points
    // towards +x.
    EXPECT_FLOAT_EQ(smoke.pos.x, 508.0f);
    EXPECT_FLOAT_EQ(smoke.vel.x, 12.0f);
    EXPECT_EQ(smoke.kind, 0);
    EXPECT_FLOAT_EQ(smoke.life, 0.16f);
    EXPECT_FLOAT_EQ(smoke.size, 0.52f);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, 300.0f);  // where the bolt was before the step
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 34.0f);
    EXPECT_EQ(f.core.lights[0].color, (std::array<std::uint8_t, 3>{76, 221, 255}));
    EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.035f);
}

// The damage values 1 to 6 serve as labels, since positions alone would not show which shot
// survived. Shots 2, 4 and 6 go for three different reasons: wall, life and inactivity. The rest
// must stay as 1, 3, 5, which filling a gap with the last element would break.
TEST(EnemyProjectileTest, SpentShotsAreRemovedAndTheOthersKeepTheirOrder) {
    EnemyAttackFixture f;
    f.wall(4, 9);
    targetCentredAt(f, {900.0f, 900.0f});
    f.core.enemyProjectiles.push_back(shotAt({200.0f, 100.0f}, {0.0f, 0.0f}, 1, 1));
    f.core.enemyProjectiles.push_back(shotAt({100.0f, 300.0f}, {1000.0f, 0.0f}, 1, 2));  // walls
    f.core.enemyProjectiles.push_back(shotAt({300.0f, 100.0f}, {0.0f, 0.0f}, 1, 3));
    f.core.enemyProjectiles.push_back(shotAt({400.0f, 100.0f}, {0.0f, 0.0f}, 1, 4, 0.01f));  // expires
    f.core.enemyProjectiles.push_back(shotAt({500.0f, 100.0f}, {0.0f, 0.0f}, 1, 5));
    EnemyProjectile idle = shotAt({600.0f, 100.0f}, {0.0f, 0.0f}, 1, 6);
    // Its life and place would let it survive, so the cleared flag is the only reason for its
    // removal.
    idle.active = false;
    f.core.enemyProjectiles.push_back(idle);
    updateEnemyProjectiles(f.attack, 0.1f);
    ASSERT_EQ(f.core.enemyProjectiles.size(), 3u);
    EXPECT_EQ(f.core.enemyProjectiles[0].damage, 1);
    EXPECT_EQ(f.core.enemyProjectiles[1].damage, 3);
    EXPECT_EQ(f.core.enemyProjectiles[2].damage, 5);
}

}  // namespace
}  // namespace vn
