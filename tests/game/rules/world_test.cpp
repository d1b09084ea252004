#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/rules/world.h"

namespace vn {
namespace {

std::set<int> codes(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> out;
    for (auto [first, last] : ranges) {
        for (int c = first; c <= last; ++c) out.insert(c);
    }
    return out;
}

TEST(ObjectKindTest, PredicatesHoldExactlyTheListedCodes) {
    const std::set<int> blocking = codes({{16, 23}, {25, 29}, {49, 49}, {51, 57}, {59, 63}, {67, 67},
                                          {70, 74}, {76, 77}, {80, 83}});
    const std::set<int> destructible = {20, 21, 70};
    const std::set<int> emissive = codes({{20, 23}, {25, 25}, {27, 27}, {30, 31}, {49, 49}, {51, 54}, {66, 66}, {74, 74}});
    for (int code = 0; code < 256; ++code) {
        const auto kind = static_cast<ObjectKind>(code);
        EXPECT_EQ(blocks(kind), blocking.count(code) == 1) << code;
        EXPECT_EQ(isDestructibleObject(kind), destructible.count(code) == 1) << code;
        EXPECT_EQ(hasWorldEmissive(kind), emissive.count(code) == 1) << code;
    }
}

TEST(ObjectKindTest, GapCodesBetweenBlockingRunsDoNotBlock) {
    for (int code : {0, 15, 24, 30, 31, 48, 50, 58, 64, 65, 66, 68, 69, 75, 78, 79, 84, 255}) {
        EXPECT_FALSE(blocks(static_cast<ObjectKind>(code))) << code;
    }
}

// A fresh grid with all layers at 0.
World emptyWorld() {
    World w;
    w.clearRoom(0);
    w.floor.fill(0);
    w.overlay.fill(0);
    return w;
}

TEST(WorldPlaceTest, RefusesTheOuterRing) {
    struct Case {
        int x, y;
    };
    for (Case c : {Case{0, 5}, Case{47, 5}, Case{5, 31}, Case{5, 0}, Case{-1, 5}, Case{48, 5}, Case{5, 32}, Case{-100, -100}}) {
        World w = emptyWorld();
        const World before = w;
        w.place(c.x, c.y, 70);
        EXPECT_EQ(w.objects, before.objects) << c.x << "," << c.y;
        EXPECT_EQ(w.breakableHits, before.breakableHits) << c.x << "," << c.y;
    }
}

TEST(WorldPlaceTest, SetsHitsOnlyForDestructibleKinds) {
    struct Case {
        int x, y;
        ObjectKind first;
        ObjectKind second;  // 0 = no second place
        ObjectKind kind;
        int hits;
    };
    const Case cases[] = {
        {46, 30, 70, 0, 70, 3},  // innermost corner is still writable
        {1, 1, 20, 0, 20, 2},
        {10, 10, 21, 0, 21, 2},
        {10, 10, 16, 0, 16, 0},
        {10, 10, 70, 16, 16, 3},  // a wall over a crate keeps the crate's hits
        {10, 10, 70, 21, 21, 2},
        {10, 10, 20, 70, 70, 3},
    };
    for (const Case& c : cases) {
        World w = emptyWorld();
        w.place(c.x, c.y, c.first);
        if (c.second != 0) w.place(c.x, c.y, c.second);
        EXPECT_EQ(w.objects[World::index(c.x, c.y)], c.kind);
        EXPECT_EQ(w.breakableHits[World::index(c.x, c.y)], c.hits);
    }
}

TEST(WorldPlaceTest, ForkliftWritesFourQuartersAndIsCutAtTheBorder) {
    World w = emptyWorld();
    w.forklift(10, 20);
    EXPECT_EQ(w.objects[World::index(10, 20)], 61);
    EXPECT_EQ(w.objects[World::index(11, 20)], 80);
    EXPECT_EQ(w.objects[World::index(10, 21)], 81);
    EXPECT_EQ(w.objects[World::index(11, 21)], 82);

    World edge = emptyWorld();
    edge.forklift(46, 30);
    EXPECT_EQ(edge.objects[World::index(46, 30)], 61);
    EXPECT_EQ(edge.objects[World::index(47, 30)], 0);
    EXPECT_EQ(edge.objects[World::index(46, 31)], 0);
    EXPECT_EQ(edge.objects[World::index(47, 31)], 0);
}

TEST(WorldClearTest, ResetsObjectsHitsAndExtractionPoint) {
    World w = emptyWorld();
    w.objects.fill(16);
    w.breakableHits.fill(9);
    w.extractionPoint = Vec2{1.0f, 2.0f};
    w.clearRoom(12345);
    for (int i = 0; i < World::TILES; ++i) {
        ASSERT_EQ(w.objects[i], 0);
        ASSERT_EQ(w.breakableHits[i], 0);
    }
    EXPECT_FLOAT_EQ(w.extractionPoint.x, 1168.0f);
    EXPECT_FLOAT_EQ(w.extractionPoint.y, 528.0f);
}

TEST(WorldBlockedTest, MapsPositionsToTilesWithTruncation) {
    World w = emptyWorld();
    w.objects[World::index(0, 1)] = 16;   // ring tiles are written directly by builders
    w.objects[World::index(47, 31)] = 16;
    w.objects[World::index(3, 3)] = 24;   // does not block
    w.objects[World::index(5, 5)] = 70;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float px, py;
        bool blocked;
    };
    const Case cases[] = {
        {-10.0f, 40.0f, true},      // -10 falls in column 0, row 1
        {-31.9f, 40.0f, true},      // truncates to -31: still column 0
        {-40.0f, 40.0f, true},      // outside
        {-32.0f, 100.0f, true},     // outside even on an empty row
        {-31.5f, 100.0f, false},    // column 0 of an empty row
        {1536.0f, 40.0f, true},     // outside
        {1535.9f, 1023.9f, true},   // tile (47, 31)
        {1535.9f, 990.0f, false},   // tile (47, 30): empty
        {40.0f, 1024.0f, true},
        {40.0f, -31.0f, false},     // row 0, column 1: empty
        {100.0f, 100.0f, false},    // tile (3, 3) holds code 24
        {170.0f, 170.0f, true},     // tile (5, 5) holds a crate
        {nan, 100.0f, true},
        {100.0f, nan, true},
        {inf, 100.0f, true},
        {-inf, 100.0f, true},
        {1.0e30f, 100.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.blocked(c.px, c.py), c.blocked) << c.px << "," << c.py;
    }
}

TEST(WorldCanStandTest, TestsTheFourCornersOfASquare) {
    World w = emptyWorld();
    for (int y = 1; y <= 30; ++y) {
        w.objects[World::index(10, y)] = 16;  // a wall column west of tile (11, 10)
        w.objects[World::index(12, y)] = 24;  // and a non-blocking column east of it
    }
    const Vec2 centre{11 * 32 + 16.0f, 10 * 32 + 16.0f};
    struct Case {
        Vec2 p;
        float radius;
        bool stand;
    };
    const Case cases[] = {
        {centre, 12.0f, true},
        {centre, 16.0f, true},            // corner at x 352: still column 11
        {centre, 16.5f, false},           // west corners reach column 10
        {Vec2{centre.x + 20.0f, centre.y}, 12.0f, true},  // east corners on code 24
        {Vec2{10 * 32 + 16.0f, 10 * 32 + 16.0f}, 1.0f, false},
        {Vec2{5.0f, 5.0f}, 12.0f, true},  // corners at -7 fall in column and row 0
        {Vec2{5.0f, 5.0f}, 40.0f, false}, // corners at -35 leave the grid
        {Vec2{1530.0f, 1018.0f}, 12.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.canStand(c.p, c.radius), c.stand) << c.p.x << "," << c.p.y << " r " << c.radius;
    }
}

TEST(WorldCanStandTest, SquareCanStraddleAThinWall) {
    // With a radius above 16 a single blocking tile can sit between the corners.
    World w = emptyWorld();
    w.objects[World::index(11, 10)] = 16;
    EXPECT_TRUE(w.canStand(Vec2{11 * 32 + 16.0f, 10 * 32 + 16.0f}, 20.0f));
}

TEST(WorldLineClearTest, SkipsTheFirstTenUnitsAndTheLastStretch) {
    World w = emptyWorld();
    for (int y = 1; y <= 30; ++y) w.objects[World::index(10, y)] = 16;  // wall over x 320..351
    const float y = 336.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 a, b;
        bool clear;
    };
    const Case cases[] = {
        {{330.0f, y}, {330.5f, y}, true},   // shorter than 1, inside the wall
        {{315.0f, y}, {329.0f, y}, true},   // 14 apart: n = 2, nothing tested
        {{305.0f, y}, {320.0f, y}, true},   // 15 apart: only x 315 tested
        {{312.0f, y}, {327.0f, y}, false},  // 15 apart: x 322 is in the wall
        {{329.0f, y}, {344.0f, y}, false},  // a inside the wall, x 339 tested
        {{335.0f, y}, {349.0f, y}, true},   // both ends in the wall, n = 2
        {{200.0f, y}, {322.0f, y}, true},   // last sample x 315; the end in the wall is never tested
        {{200.0f, y}, {500.0f, y}, false},
        {{500.0f, y}, {200.0f, y}, false},
        {{100.0f, 30.0f}, {300.0f, 30.0f}, true},   // row 0 is free of the wall
        {{100.0f, 100.0f}, {-100.0f, 100.0f}, false},  // samples leave the grid
        {{100.0f, 100.0f}, {-20.0f, 100.0f}, true},    // -15 still counts as column 0
        {{100.0f, 100.0f}, {nan, 100.0f}, false},
        {{100.0f, 100.0f}, {1.0e30f, 100.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.lineClear(c.a, c.b), c.clear) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
    }
}

TEST(WorldLineClearTest, SamplingStartsTenUnitsOut) {
    // One blocking tile, (10, 10) = x and y 320..351, whose corner the paths clip: along
    // (1, -1) / sqrt 2 only a short chord of it lies on the path, so one sample at most falls inside.
    World w = emptyWorld();
    w.objects[World::index(10, 10)] = 16;
    struct Case {
        Vec2 a, b;
        bool clear;
    };
    const Case cases[] = {
        // 5 units out: (322.5, 322.5) inside; at 0 and 10 units (319, 326) and (326.1, 318.9) outside.
        {{319.0f, 326.0f}, {419.0f, 226.0f}, true},
        // 10 units out: (322.6, 322.4) inside; at 5 and 15 units (319.0, 326.0) and (326.1, 318.9) outside.
        {{315.5f, 329.5f}, {415.5f, 229.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.lineClear(c.a, c.b), c.clear) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
    }
}

TEST(WorldLineClearTest, DiagonalSamplesFollowTheUnitDirection) {
    World w = emptyWorld();
    // a = (100, 100), b = (400, 400): the sample at i = 20 is (170.7, 170.7), tile (5, 5).
    const Vec2 a{100.0f, 100.0f};
    const Vec2 b{400.0f, 400.0f};
    EXPECT_TRUE(w.lineClear(a, b));
    w.objects[World::index(5, 5)] = 70;
    EXPECT_FALSE(w.lineClear(a, b));
    EXPECT_FALSE(w.lineClear(b, a));
}

}  // namespace
}  // namespace vn
