// Per-type enemy constants and body radii.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

// type is a plain int so that rows can also hold numbers outside the enum. The floats are listed
// in the order in which the checks below read them.
struct TypeRowCase {
    int type;
    float sight, fovDeg, turn, accel, radius, overlap, idle, investigate, search, ret;
};

// The lookup must give a usable row for every number, since callers pass a raw int. Strange types
// get the same values as type 0, on both sides of the valid range.
TEST(EnemyTypeTraitsTest, EveryTypeReadsItsColumnAndStrangeTypesTheDefault) {
    const TypeRowCase cases[] = {
        {0, 175, 57, 6.5f, 8, 7, 20, 19, 39, 30, 24},
        {1, 210, 67, 11, 13, 7, 20, 30, 60, 44, 34},
        {2, 225, 58, 6.5f, 8, 7, 20, 20, 38, 30, 24},
        {3, 165, 72, 12, 14, 7, 20, 27, 66, 52, 40},
        {4, 185, 57, 4.2f, 6, 11, 30, 15, 29, 24, 22},
        {5, 150, 57, 15, 18, 5, 21, 52, 118, 88, 70},
        // The nest never sees and never pushes into the operative.
        {6, 0, 57, 6.5f, 8, 12, 0, 19, 39, 30, 24},
        {7, 220, 68, 5, 7, 15, 38, 19, 39, 30, 24},
        // Outside 0..7: the default column everywhere.
        {-1, 175, 57, 6.5f, 8, 7, 20, 19, 39, 30, 24},
        {8, 175, 57, 6.5f, 8, 7, 20, 19, 39, 30, 24},
        {1000, 175, 57, 6.5f, 8, 7, 20, 19, 39, 30, 24},
    };
    for (const TypeRowCase& c : cases) {
        SCOPED_TRACE(c.type);
        const EnemyTypeTraits& t = enemyTypeTraits(c.type);
        EXPECT_FLOAT_EQ(t.sightRange, c.sight);
        EXPECT_FLOAT_EQ(t.halfFovDegrees, c.fovDeg);
        // The cosine is stored beside the angle, so it is recomputed from the degrees here;
        // changing one without the other fails.
        EXPECT_NEAR(t.halfFovCos, std::cos(c.fovDeg * 3.14159265f / 180.0f), 1e-5f);
        EXPECT_FLOAT_EQ(t.turnRate, c.turn);
        EXPECT_FLOAT_EQ(t.accelerationRate, c.accel);
        EXPECT_FLOAT_EQ(t.collisionRadius, c.radius);
        EXPECT_FLOAT_EQ(t.overlapDistance, c.overlap);
        EXPECT_FLOAT_EQ(t.idleSpeed, c.idle);
        EXPECT_FLOAT_EQ(t.investigateSpeed, c.investigate);
        EXPECT_FLOAT_EQ(t.searchSpeed, c.search);
        EXPECT_FLOAT_EQ(t.returnSpeed, c.ret);
    }
}

// Pins the stored cosine more tightly than the table does, for type 0 and for an unknown type.
TEST(EnemyTypeTraitsTest, DefaultFieldOfViewIsTheFiftySevenDegreeCosine) {
    EXPECT_NEAR(enemyTypeTraits(0).halfFovCos, 0.544639f, 1e-6f);
    EXPECT_NEAR(enemyTypeTraits(99).halfFovCos, 0.544639f, 1e-6f);
}

// The body radius is separate from the collision radius used for walls: a brute has 22 here but 11
// there.
TEST(EnemyBodyTest, RadiiAndDistanceToTheBodyEdge) {
    const std::pair<EnemyType, float> radii[] = {
        {EnemyType::Warden, 30}, {EnemyType::Brute, 22},   {EnemyType::CrawlerNest, 24}, {EnemyType::Crawler, 11},
        {EnemyType::Infested, 13}, {EnemyType::Runner, 13}, {EnemyType::Spitter, 13},    {EnemyType::Stalker, 13},
    };
    for (auto [type, radius] : radii) EXPECT_FLOAT_EQ(enemyBodyRadius(static_cast<int>(type)), radius);
    // An unknown type falls back to 13, the radius that the walker also has.
    EXPECT_FLOAT_EQ(enemyBodyRadius(42), 13.0f);

    Enemy brute;
    brute.type = static_cast<int>(EnemyType::Brute);
    brute.pos = {100.0f, 100.0f};
    // The centers are 50 apart and the brute's radius is 22, which leaves 28. Below, 10 - 22 would
    // be -12 and is held at 0.
    EXPECT_FLOAT_EQ(distanceToEnemyBody(brute, {150.0f, 100.0f}), 28.0f);
    // Inside the body the distance is 0, never negative.
    EXPECT_FLOAT_EQ(distanceToEnemyBody(brute, {110.0f, 100.0f}), 0.0f);
}

}  // namespace
}  // namespace vn
