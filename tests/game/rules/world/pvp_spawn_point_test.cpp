// A player put into the arena must be able to move: a point inside a block gives way to the
// nearest free tile centre, a free point stays as it is.
#include "game/rules/world/pvp_spawn_point.h"

#include <gtest/gtest.h>

namespace vn {
namespace {

constexpr float SPAWN_TEST_RADIUS = 7.0f;

TEST(PvpSpawnPoint, FreePointsStay) {
    World arena;
    arena.buildPvpArena();
    const Vec2 free[] = {{1296.0f, 512.0f}, {240.0f, 512.0f}, {600.0f, 700.0f}, {768.0f, 368.0f}};
    for (const Vec2 p : free) {
        ASSERT_TRUE(arena.canStand(p, SPAWN_TEST_RADIUS)) << p.x << "," << p.y;
        const Vec2 got = nearestStandingPoint(arena, p, SPAWN_TEST_RADIUS);
        EXPECT_EQ(got.x, p.x);
        EXPECT_EQ(got.y, p.y);
    }
}

TEST(PvpSpawnPoint, ArenaCentreStepsOutOfTheBlock) {
    World arena;
    arena.buildPvpArena();
    // The arena's centre is the corner shared by the four tiles (23..24, 15..16) of its middle
    // block. Eight free tile centres lie equally close (16 and 48 units away); the upper-left
    // one, tile (23, 14), wins.
    const Vec2 centre{768.0f, 512.0f};
    ASSERT_FALSE(arena.canStand(centre, SPAWN_TEST_RADIUS));
    const Vec2 got = nearestStandingPoint(arena, centre, SPAWN_TEST_RADIUS);
    EXPECT_EQ(got.x, 752.0f);
    EXPECT_EQ(got.y, 464.0f);
    EXPECT_TRUE(arena.canStand(got, SPAWN_TEST_RADIUS));
}

TEST(PvpSpawnPoint, NoFreeTileKeepsThePoint) {
    World walled;
    walled.objects.fill(OBJECT_WALL);
    const Vec2 got = nearestStandingPoint(walled, Vec2{100.0f, 100.0f}, SPAWN_TEST_RADIUS);
    EXPECT_EQ(got.x, 100.0f);
    EXPECT_EQ(got.y, 100.0f);
}

}  // namespace
}  // namespace vn
