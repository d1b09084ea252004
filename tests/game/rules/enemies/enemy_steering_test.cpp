/*
 * Checks how an enemy walks and how it is kept off the operative it has reached. Tests of the
 * first group feed an enemy's timers and lost limbs to enemySpeedFactor, or run moveEnemyToward
 * and compare the changed enemy with the smoothing formulas worked out by hand. Those of the
 * second group place an enemy too close to the operative and run resolveEnemyPlayerOverlap. Crates
 * go into the fixture's world before the step, since both functions test their destination against
 * that world. Each group ends with seeded random rooms, where the one thing asked is that nobody
 * ends up inside a wall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "enemy_ai_fixture.h"
#include "frame_60hz.h"
#include "game/rules/enemies/enemy_steering.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

using test::EnemyAiFixture;

using test::FRAME_60HZ;

// One row of the speed table. A timer of 0 means that effect is off, and bits is a mask of LOST_
// flags, so several lost limbs can be set together.
struct SteerSpeedCase {
    const char* name;
    EnemyType type;
    int eliteTier;
    float rage;
    std::uint8_t bits;
    float slow;
    float root;
    float factor;
};

// Leg wounds and the slow timer do not stack: a lost leg gives 0.52 whether or not the enemy is
// slowed. Rooting does multiply with them, so a rooted, legless walker gets 0.24 * 0.42 = 0.1008.
// Elite tier and rage count for certain combinations alone, which is why rows that must stay at
// 1.0 stand next to the ones that change.
TEST(EnemySteering, SpeedFactorTable) {
    const SteerSpeedCase cases[] = {
        {"plain", EnemyType::Infested, 0, 0, 0, 0, 0, 1.0f},
        {"swift elite", EnemyType::Runner, 2, 0, 0, 0, 0, 1.16f},
        {"tier 3 is not swift", EnemyType::Runner, 3, 0, 0, 0, 0, 1.0f},
        {"raging brute", EnemyType::Brute, 0, 1, 0, 0, 0, 1.22f},
        {"rage means nothing to a walker", EnemyType::Infested, 0, 1, 0, 0, 0, 1.0f},
        {"both legs lost", EnemyType::Infested, 0, 0, LOST_LEFT_LEG | LOST_RIGHT_LEG, 0, 0, 0.24f},
        {"one leg lost", EnemyType::Infested, 0, 0, LOST_RIGHT_LEG, 0, 0, 0.52f},
        {"a leg wound outranks the slow timer", EnemyType::Infested, 0, 0, LOST_LEFT_LEG, 1, 0, 0.52f},
        {"slowed", EnemyType::Infested, 0, 0, 0, 1, 0, 0.62f},
        {"an arm wound does not slow", EnemyType::Infested, 0, 0, LOST_LEFT_ARM, 0, 0, 1.0f},
        {"rooted", EnemyType::Infested, 0, 0, 0, 0, 1, 0.42f},
        {"rooted and legless", EnemyType::Infested, 0, 0, LOST_LEFT_LEG | LOST_RIGHT_LEG, 0, 1, 0.24f * 0.42f},
    };
    for (const SteerSpeedCase& c : cases) {
        // A fresh enemy for each row, so no timer or wound carries over from the row before.
        Enemy e;
        e.type = static_cast<std::int32_t>(c.type);
        e.eliteTier = c.eliteTier;
        e.rageTimer = c.rage;
        e.statusBits = c.bits;
        e.slowTimer = c.slow;
        e.rootTimer = c.root;
        EXPECT_FLOAT_EQ(enemySpeedFactor(e), c.factor) << c.name;
    }
}

// The target lies straight to the east while the enemy faces down the y axis, so velocity, turning
// and position can each be checked against a closed formula.
TEST(EnemySteering, OneStepInTheOpenBlendsVelocityTurnsAndWalks) {
    EnemyAiFixture f;
    Enemy e = f.enemy(EnemyType::Infested, Vec2{600.0f, 600.0f});
    e.facing = Vec2{0.0f, 1.0f};
    moveEnemyToward(f.ai, e, Vec2{700.0f, 600.0f}, 58.0f, FRAME_60HZ);
    // Velocity closes the gap to the wanted speed by 1 - exp(-rate * dt), with 8 as the walker's
    // acceleration rate. Starting from rest, the new velocity is simply that share of 58, and the
    // position then moves by the new velocity, not the old one.
    const float blend = 1.0f - std::exp(-8.0f * FRAME_60HZ);
    EXPECT_NEAR(e.velocity.x, 58.0f * blend, 1e-4f);
    EXPECT_NEAR(e.velocity.y, 0.0f, 1e-5f);
    EXPECT_NEAR(e.pos.x, 600.0f + 58.0f * blend * FRAME_60HZ, 1e-4f);
    // The share of the old facing that survives the frame, with 6.5 as the walker's turn rate.
    // Mixing (0, 1) at weight t with the wanted (1, 0) at weight 1 - t gives (1 - t, t), which
    // must be normalized to remain a direction.
    const float t = std::exp(-6.5f * FRAME_60HZ);
    const Vec2 turned = normalize(Vec2{1.0f - t, t});
    EXPECT_NEAR(e.facing.x, turned.x, 1e-5f);
    EXPECT_NEAR(e.facing.y, turned.y, 1e-5f);
    // 7.6 units per second is above the walking threshold of 4.
    EXPECT_EQ(e.dir8, direction8(turned));
    // The animation runs at a base rate of 4.5 plus 0.085 per unit of speed, using the speed after
    // the blend.
    EXPECT_NEAR(e.animClock, (4.5f + 0.085f * e.velocity.x) * FRAME_60HZ, 1e-6f);
}

// Two distances from the target behave differently: 4 units away the enemy still steers but
// brakes, while 1.5 units away it does nothing.
TEST(EnemySteering, NearTheTargetItBrakesAndAtItStopsSteering) {
    EnemyAiFixture f;
    Enemy e = f.enemy(EnemyType::Infested, Vec2{600.0f, 600.0f});
    e.velocity = Vec2{30.0f, 0.0f};
    moveEnemyToward(f.ai, e, Vec2{604.0f, 600.0f}, 58.0f, FRAME_60HZ);
    // The order matters here: velocity is first blended toward 58 as usual, and the result is then
    // damped by exp(-11 * dt).
    const float blended = 30.0f + (58.0f - 30.0f) * (1.0f - std::exp(-8.0f * FRAME_60HZ));
    EXPECT_NEAR(e.velocity.x, blended * std::exp(-11.0f * FRAME_60HZ), 1e-4f);

    // This enemy starts at rest, so unchanged velocity, facing and animation clock show that the
    // step left it alone.
    Enemy still = f.enemy(EnemyType::Infested, Vec2{600.0f, 600.0f});
    const Vec2 facing = still.facing;
    moveEnemyToward(f.ai, still, Vec2{601.5f, 600.0f}, 58.0f, FRAME_60HZ);
    EXPECT_FLOAT_EQ(still.velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(still.facing.x, facing.x);
    EXPECT_FLOAT_EQ(still.animClock, 0.0f);
}

TEST(EnemySteering, SlowedMovingEnemyStartsItsTrailPulse) {
    EnemyAiFixture f;
    Enemy e = f.enemy(EnemyType::Infested, Vec2{600.0f, 600.0f});
    e.slowTimer = 1.0f;
    // The start speeds 6 here and 4 below fall on either side of the limit for a trail. Everything
    // else about the two enemies is the same, so speed alone decides whether the timer is set to
    // 0.34.
    e.velocity = Vec2{6.0f, 0.0f};
    moveEnemyToward(f.ai, e, Vec2{700.0f, 600.0f}, 58.0f, FRAME_60HZ);
    EXPECT_FLOAT_EQ(e.trailTimer, 0.34f);
    Enemy slow = f.enemy(EnemyType::Infested, Vec2{600.0f, 600.0f});
    slow.slowTimer = 1.0f;
    slow.velocity = Vec2{4.0f, 0.0f};
    moveEnemyToward(f.ai, slow, Vec2{700.0f, 600.0f}, 58.0f, FRAME_60HZ);
    EXPECT_FLOAT_EQ(slow.trailTimer, 0.0f);
}

// Crates on tile (10, 10): x and y 320..352. A diagonal step that either axis alone would clear
// but both together would not ends beside the corner, never in it.
TEST(EnemySteering, ConvexCornerTakesTheSecondAxisFromTheMovedX) {
    EnemyAiFixture f;
    f.wall(10, 10);
    Enemy e = f.enemy(EnemyType::Infested, Vec2{310.0f, 310.0f});
    // The target is on the exact diagonal and the wanted speed is 480 * sqrt(2), so the wanted
    // velocity is also (480, 480) and the blend changes nothing. One frame is then 8 units on each
    // axis.
    e.velocity = Vec2{480.0f, 480.0f};
    moveEnemyToward(f.ai, e, Vec2{1310.0f, 1310.0f}, 480.0f * std::sqrt(2.0f), FRAME_60HZ);
    // With a body of 7, moving x to 318 while y stays at 310 reaches only 317 in y, short of the
    // crate at 320. Trying y = 318 from the new x would reach 325 on both axes, so y is refused
    // and its velocity is cut to 15 percent. Testing y from the old x would have let both moves
    // through and put the enemy in the corner.
    EXPECT_NEAR(e.pos.x, 318.0f, 0.01f);
    EXPECT_FLOAT_EQ(e.pos.y, 310.0f);
    EXPECT_NEAR(e.velocity.y, 480.0f * 0.15f, 0.01f);
    EXPECT_TRUE(f.core.world.canStand(e.pos, 7.0f));
}

// slides tells whether the sidestep is free; if it is not, the enemy must stay exactly at start.
struct SlideCase {
    const char* name;
    Vec2 start;
    bool slides;
};

// Crates right (tile 10, 9) and below (tile 9, 10) make a pocket; a step into it is blocked on
// both axes and slides sideways on the side bit 5 of (int)(x + y) picks, when that side is free.
TEST(EnemySteering, BothAxesBlockedSlidesAlongTheWall) {
    // For the first row 300 + 300 = 600, and 600 / 32 is 18 whole, an even number, so bit 5 is
    // clear. For the second 304 + 305 = 609 gives 19, an odd number, so the bit is set and the
    // opposite side is tried.
    const SlideCase cases[] = {
        {"bit clear: the side up the wall is free", {300.0f, 300.0f}, true},
        {"bit set: the side into the floor crates is blocked", {304.0f, 305.0f}, false},
    };
    for (const SlideCase& c : cases) {
        EnemyAiFixture f;
        f.wall(10, 9);
        f.wall(9, 10);
        Enemy e = f.enemy(EnemyType::Infested, c.start);
        // At this speed one frame covers nearly 20 units on x and over 17 on y. From these starts
        // both moves run into the crates, which begin at 320 on either axis.
        e.velocity = Vec2{1200.0f, 1200.0f};
        const Vec2 target{c.start.x + 700.0f, c.start.y + 92.0f};
        moveEnemyToward(f.ai, e, target, 1200.0f, FRAME_60HZ);
        if (c.slides) {
            const Vec2 dir = normalize(target - c.start);
            // The slide goes at right angles to the line to the target and covers 72 percent of a
            // full step, about 14.4 units. It is measured from the wanted speed, not from the
            // blocked velocity.
            const Vec2 expected = c.start + Vec2{dir.y, -dir.x} * (1200.0f * FRAME_60HZ * 0.72f);
            EXPECT_NEAR(e.pos.x, expected.x, 0.01f) << c.name;
            EXPECT_NEAR(e.pos.y, expected.y, 0.01f) << c.name;
        } else {
            EXPECT_FLOAT_EQ(e.pos.x, c.start.x) << c.name;
            EXPECT_FLOAT_EQ(e.pos.y, c.start.y) << c.name;
        }
        EXPECT_TRUE(f.core.world.canStand(e.pos, 7.0f)) << c.name;
    }
}

// A small grid with random crates: wherever an enemy of any type stands clear, any step toward
// any point at any speed leaves it standing clear.
TEST(EnemySteering, StepsNeverEndInsideAWall) {
    // The seed is fixed, so a failing room and trial come up again on the next run of the same
    // build.
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int room = 0; room < 20; ++room) {
        EnemyAiFixture f;
        // Crates land on columns 2 to 13 and rows 2 to 11. Repeated tiles are harmless; the room
        // just has fewer crates.
        for (int i = 0; i < 40; ++i) f.wall(2 + static_cast<int>(unit(rng) * 12), 2 + static_cast<int>(unit(rng) * 10));
        for (int trial = 0; trial < 200; ++trial) {
            const auto type = static_cast<EnemyType>(static_cast<int>(unit(rng) * 8));
            const float radius = enemyTypeTraits(static_cast<int>(type)).collisionRadius;
            Enemy e = f.enemy(type, Vec2{48.0f + unit(rng) * 420.0f, 48.0f + unit(rng) * 350.0f});
            // The promise holds only for an enemy that starts clear, so a start inside a crate is
            // skipped.
            if (!f.core.world.canStand(e.pos, radius)) continue;
            // Up to 1000 units per second on each axis, at 1/30 s a step, is over 33 units, more
            // than a 32 unit tile. Steps long enough to reach past a whole crate are therefore
            // covered too.
            e.velocity = Vec2{(unit(rng) - 0.5f) * 2000.0f, (unit(rng) - 0.5f) * 2000.0f};
            const Vec2 target{unit(rng) * 600.0f, unit(rng) * 500.0f};
            for (int step = 0; step < 5; ++step) {
                moveEnemyToward(f.ai, e, target, unit(rng) * 1500.0f, 1.0f / 30.0f);
                ASSERT_TRUE(f.core.world.canStand(e.pos, radius))
                    << "room " << room << " trial " << trial << " at " << e.pos.x << ", " << e.pos.y;
            }
        }
    }
}

// Both offsets are relative to the operative, so a row reads as where the enemy stood and where it
// must end.
struct OverlapCase {
    const char* name;
    EnemyType type;
    Vec2 offset;  // from the operative
    Vec2 facing;
    Vec2 expectedOffset;
};

TEST(EnemyOverlap, PushOutTable) {
    const OverlapCase cases[] = {
        {"walker pushed out along the line to 20", EnemyType::Infested, {10, 0}, {0, 1}, {20, 0}},
        {"crawler keeps 21", EnemyType::Crawler, {0, 5}, {0, 1}, {0, 21}},
        {"brute keeps 30", EnemyType::Brute, {-12, 0}, {0, 1}, {-30, 0}},
        {"warden keeps 38", EnemyType::Warden, {0, -20}, {0, 1}, {0, -38}},
        {"standing on the operative: back along its facing", EnemyType::Infested, {0, 0}, {0, 1}, {0, -20}},
        {"standing on the operative without a facing: to the right", EnemyType::Infested, {0, 0}, {0, 0}, {20, 0}},
        {"already far enough", EnemyType::Infested, {21, 0}, {0, 1}, {21, 0}},
        {"a nest is never pushed", EnemyType::CrawlerNest, {5, 0}, {0, 1}, {5, 0}},
    };
    for (const OverlapCase& c : cases) {
        EnemyAiFixture f;
        // The operative stands in the open here, so the first direction tried is free and the
        // table shows the distances alone.
        f.core.playerPos = Vec2{600.0f, 600.0f};
        Enemy e = f.enemy(c.type, f.core.playerPos + c.offset);
        e.facing = c.facing;
        resolveEnemyPlayerOverlap(f.ai, e);
        EXPECT_NEAR(e.pos.x - 600.0f, c.expectedOffset.x, 1e-3f) << c.name;
        EXPECT_NEAR(e.pos.y - 600.0f, c.expectedOffset.y, 1e-3f) << c.name;
    }
}

// Seen from the operative the enemy is to the east, so the outward direction is (1, 0). The inward
// -50 is dropped and the sideways 10 stays; an enemy already moving outward keeps its full speed.
TEST(EnemyOverlap, VelocityTowardTheOperativeIsRemovedAndTheRestKept) {
    EnemyAiFixture f;
    f.core.playerPos = Vec2{600.0f, 600.0f};
    Enemy e = f.enemy(EnemyType::Infested, Vec2{610.0f, 600.0f});
    e.velocity = Vec2{-50.0f, 10.0f};
    resolveEnemyPlayerOverlap(f.ai, e);
    EXPECT_NEAR(e.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e.velocity.y, 10.0f, 1e-4f);

    Enemy away = f.enemy(EnemyType::Infested, Vec2{610.0f, 600.0f});
    away.velocity = Vec2{50.0f, 0.0f};
    resolveEnemyPlayerOverlap(f.ai, away);
    EXPECT_FLOAT_EQ(away.velocity.x, 50.0f);
}

// Crates west of the operative (tile 8, 9: x 256..288) block the straight push and the first
// four pairs of turns; the first free try is +1.4 rad.
TEST(EnemyOverlap, BlockedDirectionTriesTheOffsetsInOrder) {
    EnemyAiFixture f;
    f.wall(8, 9);
    f.wall(8, 8);
    f.wall(8, 10);
    Enemy e = f.enemy(EnemyType::Infested, Vec2{290.0f, 300.0f});
    resolveEnemyPlayerOverlap(f.ai, e);
    // The straight push points west, at pi. A body of 7 needs x to be at least 295 to clear the
    // crates, and a turn of 1.4 gives 300 - 20 * cos(1.4), about 296.6. The y value tells the two
    // signs apart: +1.4 ends near 280.3, -1.4 would end near 319.7.
    const float angle = std::numbers::pi_v<float> + 1.4f;
    EXPECT_NEAR(e.pos.x, 300.0f + 20.0f * std::cos(angle), 1e-3f);
    EXPECT_NEAR(e.pos.y, 300.0f + 20.0f * std::sin(angle), 1e-3f);
}

TEST(EnemyOverlap, NothingFreeLeavesTheEnemyWhereItWas) {
    EnemyAiFixture f;
    // A ring of crates around the operative's tile (9, 9).
    for (int x = 8; x <= 10; ++x) {
        for (int y = 8; y <= 10; ++y) {
            if (x != 9 || y != 9) f.wall(x, y);
        }
    }
    // The free tile spans 288 to 320, so a body of 7 can stand at most 9 units from its middle on
    // either axis. No point 20 units away fits, whatever the angle.
    f.core.playerPos = Vec2{304.0f, 304.0f};
    Enemy e = f.enemy(EnemyType::Infested, Vec2{310.0f, 304.0f});
    e.velocity = Vec2{-40.0f, 5.0f};
    resolveEnemyPlayerOverlap(f.ai, e);
    EXPECT_FLOAT_EQ(e.pos.x, 310.0f);
    EXPECT_FLOAT_EQ(e.pos.y, 304.0f);
    // The inward velocity is removed even though no place was found, so the enemy does not keep
    // pressing into the operative.
    EXPECT_NEAR(e.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e.velocity.y, 5.0f, 1e-4f);
}

// A brute beside a wall: the straight push would fit a small square but not the brute's own
// body, so it takes the next place its body fits rather than one it could never walk out of.
TEST(EnemyOverlap, BruteIsNotPushedIntoAPlaceItsBodyDoesNotFit) {
    EnemyAiFixture f;
    // Crates at x 256..288 west of the operative at (320, 300); the straight push lands at x 290.
    f.wall(8, 9);
    f.wall(8, 8);
    f.wall(8, 10);
    f.core.playerPos = Vec2{320.0f, 304.0f};
    Enemy e = f.enemy(EnemyType::Brute, Vec2{310.0f, 304.0f});
    resolveEnemyPlayerOverlap(f.ai, e);
    // 11 is the brute's own collision radius. At x 290 its body would reach back to 279, inside
    // crates that end at 288, whereas a turned push can keep the full 30 units and still fit.
    EXPECT_TRUE(f.core.world.canStand(e.pos, 11.0f)) << e.pos.x << ", " << e.pos.y;
    EXPECT_NEAR(length(e.pos - f.core.playerPos), 30.0f, 1e-3f);
}

// The same small random grids: an enemy standing clear and pushed off an operative standing
// clear stays clear by its own body, and the operative is never moved.
TEST(EnemyOverlap, PushOutNeverLeavesAnEnemyOrTheOperativeInsideAWall) {
    std::mt19937 rng(77031u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int room = 0; room < 20; ++room) {
        EnemyAiFixture f;
        for (int i = 0; i < 45; ++i) f.wall(2 + static_cast<int>(unit(rng) * 12), 2 + static_cast<int>(unit(rng) * 10));
        for (int trial = 0; trial < 300; ++trial) {
            const Vec2 player{48.0f + unit(rng) * 420.0f, 48.0f + unit(rng) * 350.0f};
            if (!f.core.world.canStand(player, 7.0f)) continue;
            f.core.playerPos = player;
            const auto type = static_cast<EnemyType>(static_cast<int>(unit(rng) * 8));
            const float radius = enemyTypeTraits(static_cast<int>(type)).collisionRadius;
            const float angle = unit(rng) * 6.2831853f;
            // Distances run up to 40, just past the largest overlap distance of 38, so trials both
            // with and without a push occur.
            Enemy e = f.enemy(type, player + Vec2{std::cos(angle), std::sin(angle)} * (unit(rng) * 40.0f));
            if (!f.core.world.canStand(e.pos, radius)) continue;
            resolveEnemyPlayerOverlap(f.ai, e);
            ASSERT_TRUE(f.core.world.canStand(e.pos, radius))
                << "room " << room << " trial " << trial << " type " << static_cast<int>(type);
            ASSERT_FLOAT_EQ(f.core.playerPos.x, player.x);
            ASSERT_FLOAT_EQ(f.core.playerPos.y, player.y);
        }
    }
}

}  // namespace
}  // namespace vn
