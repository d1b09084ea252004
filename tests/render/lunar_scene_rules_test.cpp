// The lunar outpost's GL-free rules: prop-atlas cells, wall-like neighbours and orientation, the
// camera cut-away of walls, floor shading, the crater hash, the relay core's hazard band and the
// shield rings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "render/lunar_scene_rules.h"

namespace vn {
namespace {

TEST(LunarRules, PropCellsByCode) {
    const std::vector<std::pair<int, int>> cases = {
        {16, 0},  {17, 1},  {19, 23}, {20, 3},  {29, -1}, {31, 17}, {32, -1}, {40, -1}, {48, -1}, {49, 10},
        {51, 16}, {56, 4},  {57, 10}, {59, 21}, {63, 19}, {67, 22}, {70, 2},  {71, 20}, {73, 12}, {74, 6},
        {76, 13}, {79, -1}, {83, 21}, {15, -1}, {84, -1}, {0, -1},  {255, -1}, {-3, -1},
    };
    for (const auto& [code, cell] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(lunarPropCell(code), cell);
    }
}

TEST(LunarRules, WallSetAndWallLikeNeighbours) {
    for (int code = 0; code < 100; ++code) {
        const bool wall = code == 16 || code == 17 || code == 49 || code == 53 || code == 54 || code == 57;
        EXPECT_EQ(lunarWallCode(code), wall) << code;
        EXPECT_EQ(lunarWallLike(code), wall || code == 50 || code == 73) << code;
    }
}

// A 3 x 3 grid with the object in the middle and wall-like codes at the named neighbours.
std::vector<std::uint8_t> around(int up, int down, int left, int right) {
    std::vector<std::uint8_t> g(9, 0);
    g[4] = 50;
    g[1] = static_cast<std::uint8_t>(up);
    g[7] = static_cast<std::uint8_t>(down);
    g[3] = static_cast<std::uint8_t>(left);
    g[5] = static_cast<std::uint8_t>(right);
    return g;
}

TEST(LunarRules, OrientationTable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> codes;
        bool alongZ, alongX;
    };
    const std::vector<Case> cases = {
        {"no neighbour", around(0, 0, 0, 0), false, false},
        {"wall above", around(16, 0, 0, 0), true, false},
        {"pane below", around(0, 73, 0, 0), true, false},
        {"door right", around(0, 0, 0, 50), false, true},
        {"wall left", around(0, 0, 57, 0), false, true},
        {"above and left", around(49, 0, 17, 0), false, false},
        {"all four", around(16, 16, 16, 16), false, false},
        {"non-wall neighbours", around(18, 22, 26, 58), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LunarOrientation o = lunarOrientation(c.codes, 3, 3, 1, 1);
        EXPECT_EQ(o.alongZ, c.alongZ);
        EXPECT_EQ(o.alongX, c.alongX);
    }
}

TEST(LunarRules, NeighboursOutsideTheGridOrTheVectorAreEmpty) {
    // The object sits at the corner; the only wall lies beyond the short vector's end.
    std::vector<std::uint8_t> shortRow = {50, 0, 0, 0};  // a 3 x 3 grid with four codes
    EXPECT_FALSE(lunarOrientation(shortRow, 3, 3, 0, 0).alongZ);
    EXPECT_FALSE(lunarOrientation(shortRow, 3, 3, 0, 0).alongX);
    // A wall at index 3 is the cell below (0, 0) in a 3-wide grid.
    shortRow[3] = 16;
    EXPECT_TRUE(lunarOrientation(shortRow, 3, 3, 0, 0).alongZ);
    // Cells left of column 0 do not wrap to the previous row's end.
    const std::vector<std::uint8_t> wrap = {0, 0, 16, 50, 0, 0};
    EXPECT_FALSE(lunarOrientation(wrap, 3, 2, 0, 1).alongX);
}

TEST(LunarRules, WallCutAwayWedge) {
    struct Case {
        float cx, cz;
        bool cut;
    };
    // Player at (0, 0); the camera looks from +z.
    const std::vector<Case> cases = {
        {0.0f, 0.6f, false},  // exactly 0.6 in front: full height
        {0.0f, 0.61f, true},  {0.0f, 5.69f, true},
        {0.0f, 5.7f, false},  // exactly 5.7
        {0.0f, -1.0f, false}, // behind the player
        {1.8f, 3.0f, true},   // lateral limit 1.5 + 0.33 = 1.83
        {-1.8f, 3.0f, true},  {1.9f, 3.0f, false}, {2.0f, 5.0f, true}, {2.1f, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + "," + std::to_string(c.cz));
        EXPECT_EQ(lunarWallCutAway(c.cx, c.cz, 0.0f, 0.0f), c.cut);
    }
}

TEST(LunarRules, FloorShade) {
    EXPECT_NEAR(lunarFloorShade(0, 0, 0, false), 0.76f, 1e-6f);
    EXPECT_NEAR(lunarFloorShade(0, 0, 0, true), 0.64f, 1e-6f);
    EXPECT_NEAR(lunarFloorShade(1, 0, 0, false), 0.985f * 0.76f, 1e-6f);
    EXPECT_NEAR(lunarFloorShade(0, 1, 0, true), 0.985f * 0.64f, 1e-6f);       // 17 mod 4 = 1
    EXPECT_NEAR(lunarFloorShade(0, 0, 1, false), 0.955f * 0.76f, 1e-6f);      // 11 mod 4 = 3
    EXPECT_NEAR(lunarFloorShade(255, 31, 47, false), 0.955f * 0.76f, 1e-6f);  // 1299 mod 4 = 3
    EXPECT_NEAR(lunarFloorShade(2, 0, 0, true), 0.97f * 0.64f, 1e-6f);
}

TEST(LunarRules, CraterHash) {
    EXPECT_EQ(lunarCraterHash(0, 4, 5), 8);    // 212 + 185 + 185 = 582 = 14 * 41 + 8
    EXPECT_EQ(lunarCraterHash(1, 4, 5), 25);   // 599
    EXPECT_EQ(lunarCraterHash(3, 10, 20), 30); // 51 + 530 + 185 + 740 = 1506 = 36 * 41 + 30
}

TEST(LunarRules, HazardBandQuarters) {
    struct Case {
        float clock;
        int quarter;
        std::array<float, 4> band;
    };
    const std::vector<Case> cases = {
        {0.0f, 0, {8.0f, 9.2f, 40.0f, 10.8f}},
        {0.7f, 1, {8.0f, 21.2f, 40.0f, 22.8f}},   // trunc(1.015) = 1
        {1.5f, 2, {14.2f, 7.0f, 15.8f, 25.0f}},   // trunc(2.175) = 2: along z at x = 15
        {2.1f, 3, {32.2f, 7.0f, 33.8f, 25.0f}},   // trunc(3.045) = 3
        {3.0f, 0, {8.0f, 9.2f, 40.0f, 10.8f}},    // trunc(4.35) = 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        const int q = lunarHazardQuarter(c.clock);
        EXPECT_EQ(q, c.quarter);
        const auto band = lunarHazardBand(q);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(band[static_cast<std::size_t>(i)], c.band[static_cast<std::size_t>(i)], 1e-5f);
    }
    EXPECT_EQ(lunarHazardQuarter(-1.0f), -1);  // the remainder keeps the dividend's sign
    EXPECT_EQ(lunarHazardQuarter(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(lunarHazardQuarter(std::numeric_limits<float>::infinity()), 0);
    const int huge = lunarHazardQuarter(3.0e38f);
    EXPECT_GE(huge, 0);
    EXPECT_LE(huge, 3);
}

TEST(LunarRules, ShieldRingsShrinkToSeventyTwoPercent) {
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const float full = 0.45f + 0.22f * static_cast<float>(k);
        EXPECT_FLOAT_EQ(lunarShieldRingRadius(k, 0.0f), full);
        EXPECT_FLOAT_EQ(lunarShieldRingRadius(k, -3.0f), full);
        EXPECT_NEAR(lunarShieldRingRadius(k, 2.35f), 0.72f * full, 1e-6f);
        EXPECT_NEAR(lunarShieldRingRadius(k, 50.0f), 0.72f * full, 1e-6f);
        EXPECT_NEAR(lunarShieldRingRadius(k, 1.175f), 0.86f * full, 1e-6f);
    }
}

}  // namespace
}  // namespace vn
