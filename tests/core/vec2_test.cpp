/*
 * Pins down the results of the 2D vector helpers, mostly through tables of input and expected
 * value, each row tested on its own with no shared state. Arithmetic, length and intersection
 * results are compared with a float tolerance, while integer results and the direction table must
 * match exactly. Degenerate input (zero, tiny, NaN, infinite or out-of-range values) has a fixed
 * answer too. The direction tests share one numbering: 0 is negative y, 2 positive x, 4 positive y
 * and 6 negative x, with the diagonals at the odd numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/vec2.h"

namespace vn {
namespace {

// Converting NaN or an out-of-range float to int is undefined in C++, so these inputs need defined
// answers. 2147483520 is 2^31 - 128, the largest float that still fits an int, and must pass
// through unclamped.
TEST(Vec2, TruncatedIntHoldsToTheIntRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int want;
    } cases[] = {{0.0f, 0},           {100.9f, 100},      {-7.9f, -7},          {nan, 0},
                 {inf, INT_MAX},      {-inf, INT_MIN},    {3.0e9f, INT_MAX},    {-3.0e9f, INT_MIN},
                 {2147483520.0f, 2147483520}, {-2147483648.0f, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(truncatedInt(c.v), c.want) << c.v;
}

TEST(Vec2, ArithmeticAndLength) {
    Vec2 a{1.0f, 2.0f};
    const Vec2 b{3.0f, -4.0f};
    EXPECT_FLOAT_EQ((a + b).x, 4.0f);
    EXPECT_FLOAT_EQ((a + b).y, -2.0f);
    EXPECT_FLOAT_EQ((a - b).x, -2.0f);
    EXPECT_FLOAT_EQ((a - b).y, 6.0f);
    EXPECT_FLOAT_EQ((b * 0.5f).y, -2.0f);
    EXPECT_FLOAT_EQ(length(b), 5.0f);
    EXPECT_FLOAT_EQ(dot(a, b), -5.0f);
    // The sums above need a at its first value, so the step that changes it comes last.
    Vec2& ref = (a += b);
    EXPECT_EQ(&ref, &a);
    EXPECT_FLOAT_EQ(a.x, 4.0f);
    EXPECT_FLOAT_EQ(a.y, -2.0f);
}

// A vector of length 0.00005 already counts as zero, and a NaN component gives zero instead of
// spreading.
TEST(Vec2, NormalizeFallsBackToZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { Vec2 in; float x, y; };
    const Case cases[] = {
        {{0, 0}, 0, 0}, {{0.00005f, 0}, 0, 0}, {{3, 4}, 0.6f, 0.8f}, {{0, -2}, 0, -1}, {{nan, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        const Vec2 n = normalize(c.in);
        EXPECT_FLOAT_EQ(n.x, c.x);
        EXPECT_FLOAT_EQ(n.y, c.y);
    }
}

// An answer of 2 lies outside the segment's 0..1 and means no hit. The circle spans x = 8 to 12,
// so from 0 to 20 the entry is 8/20 = 0.4, and from 10 to 20 the exit is (12 - 10)/10 = 0.2.
TEST(Vec2, SegmentCircleHit) {
    const Vec2 c{10, 0};
    struct Case { Vec2 a, b; float r; float t; };
    const Case cases[] = {
        {{0, 0}, {20, 0}, 2, 0.4f},       // enters at x = 8
        {{10, 0}, {10, 0}, 2, 0.0f},      // a point inside
        {{0, 0}, {0, 0}, 2, 2.0f},        // a point outside
        {{0, 3}, {20, 3}, 2, 2.0f},       // passes 1 unit outside
        {{0, 0}, {8, 0}, 2, 1.0f},        // ends exactly on the circle
        {{10, 0}, {20, 0}, 2, 0.2f},      // starts inside: the exit parameter
        {{9.5f, 0}, {10.5f, 0}, 2, 2.0f}, // wholly inside
        {{20, 0}, {30, 0}, 2, 2.0f},      // circle behind the segment
    };
    for (const Case& k : cases) EXPECT_FLOAT_EQ(segmentCircleHitT(k.a, k.b, c, k.r), k.t);
}

// Near-zero and NaN vectors face 4.
TEST(Vec2, Direction8Wedges) {
    struct Case { Vec2 v; int dir; };
    const Case cases[] = {
        {{0.005f, 0}, 4}, {{1, 0}, 2}, {{0, -1}, 0}, {{-1, 0}, 6}, {{0, 1}, 4}, {{1, 1}, 3},
        {{1, -1}, 1}, {{-1, 1}, 5}, {{-1, -1}, 7}, {{10, 1}, 2}, {{-10, 1}, 6}, {{-10, -1}, 6},
        {{std::numeric_limits<float>::quiet_NaN(), 1}, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(direction8(c.v), c.dir) << c.v.x << "," << c.v.y;
}

TEST(Vec2, WedgeBoundaryGoesAwayFromPositiveX) {
    // 22.5 degrees below and above the x axis: the half step rounds away from zero.
    const float a = 0.3926991f;
    // Half a step from direction 2 must reach 3 or 1; rounding halves to even would give 2 both
    // times.
    EXPECT_EQ(direction8({std::cos(a), std::sin(a)}), 3);
    EXPECT_EQ(direction8({std::cos(a), -std::sin(a)}), 1);
}

// Equal components go to the vertical axis, so {1, 1} gives 2 and {1, -1} gives 0. The cardinal
// value is twice the four-way one.
TEST(Vec2, FourWayAndCardinalFacings) {
    struct Case { Vec2 v; int four; int cardinal; };
    const Case cases[] = {
        {{0, 0}, 2, 4}, {{1, 1}, 2, 4}, {{1, -1}, 0, 0}, {{-1, -1}, 0, 0}, {{2, 1}, 1, 2},
        {{-2, 1}, 3, 6}, {{0, -3}, 0, 0}, {{0.001f, 0.001f}, 2, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(operativeDirection4(c.v), c.four) << c.v.x << "," << c.v.y;
        EXPECT_EQ(originalCardinalDir8(c.v), c.cardinal) << c.v.x << "," << c.v.y;
    }
}

TEST(Vec2, TableDirectionsClampTheirIndex) {
    const int four[8] = {0, 0, 1, 2, 2, 2, 3, 0};
    const int cardinal[8] = {0, 0, 2, 4, 4, 4, 6, 0};
    const Vec2 table[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(operativeDirection4FromDir8(d), four[d]) << d;
        EXPECT_EQ(originalCardinalDir8FromDir8(d), cardinal[d]) << d;
        EXPECT_EQ(directionVector8(d).x, table[d].x);
        EXPECT_EQ(directionVector8(d).y, table[d].y);
        // Each table vector lies in its own wedge.
        EXPECT_EQ(direction8(directionVector8(d)), d);
    }
    // Indices clamp and do not wrap: 12 becomes 7, giving (-1, -1), where wrapping would give 4
    // and (0, 1).
    EXPECT_EQ(directionVector8(-3).y, -1.0f);
    EXPECT_EQ(directionVector8(12).x, -1.0f);
    EXPECT_EQ(directionVector8(12).y, -1.0f);
    EXPECT_EQ(operativeDirection4FromDir8(-5), 0);
    EXPECT_EQ(originalCardinalDir8FromDir8(99), 0);
}

}  // namespace
}  // namespace vn
