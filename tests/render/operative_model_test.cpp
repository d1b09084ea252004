// The operative figure without GL: palette, derived colours and skin tint, walk and melee pose,
// where the body parts end up, the skin accessories and effects, and the player's labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_eval.h"
#include "render/operative_model.h"

namespace vn {
namespace {

using test::EPS;

// Uses EXPECT rather than ASSERT, so one bad channel doesn't hide the other two, and `what` names
// the failing case when the call sits in a loop.
void expectRgb(const Rgb& got, float r, float g, float b, const std::string& what) {
    EXPECT_NEAR(got[0], r, EPS) << what;
    EXPECT_NEAR(got[1], g, EPS) << what;
    EXPECT_NEAR(got[2], b, EPS) << what;
}

// The first element of paletteSlots is slot 2, so here slot n holds palette entry n. The tests
// rely on that: slot 4 is looked up as entry 4, and overriding the first two elements changes
// slots 2 and 3.
OperatorArgs standing(int skinId = 0) {
    OperatorArgs a;
    a.scale = 1.0f;
    a.skinId = skinId;
    a.paletteSlots = {2, 3, 4, 5, 6, 7, 8, 9};
    return a;
}

// Records the figure's steps into a ModelOps, then evaluates them into boxes and points the tests
// can measure. The overflow check sits here so that each test building a figure also proves its
// steps fit. `t` is the time that drives the skin effects.
test::EvalResult builtOperative(const OperatorArgs& a, float t = 0.0f) {
    ModelOps ops;
    buildOperatorModel(a, t, ops);
    EXPECT_FALSE(ops.overflow);
    return test::evaluate(ops);
}

TEST(OperatorPalette, EntriesAndClamping) {
    struct Case {
        int index;
        float r, g, b;
    };
    // The last two rows read outside the table: -3 gives entry 0's white and 40 gives the same
    // colour as entry 11.
    const Case cases[] = {
        {0, 1.000f, 1.000f, 1.000f}, {4, 0.878f, 0.690f, 0.239f}, {7, 0.243f, 0.769f, 0.757f},
        {11, 0.169f, 0.188f, 0.212f}, {-3, 1.000f, 1.000f, 1.000f}, {40, 0.169f, 0.188f, 0.212f},
    };
    for (const Case& c : cases) expectRgb(operatorPaletteColor(c.index), c.r, c.g, c.b, std::to_string(c.index));
}

TEST(OperatorColoursTest, SuitAndShadeClampPerChannel) {
    OperatorColours c = operatorColours({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0);
    expectRgb(c.suit, 0.70f, 0.72f, 0.76f, "white suit");
    // The red input of 2.0 stops at a ceiling of 0.72, just above the 0.70 that plain white gives,
    // and the green input of 0 stays at 0.08. The shade is then taken from the clamped suit, for
    // example 0.40 * 0.72 = 0.288 for red.
    c = operatorColours({2.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f}, 0);
    expectRgb(c.suit, 0.72f, 0.08f, 0.38f, "clamped suit");
    EXPECT_NEAR(c.suitShade[0], 0.288f, EPS);
    EXPECT_NEAR(c.suitShade[1], 0.42f * 0.08f, EPS);
    EXPECT_NEAR(c.suitShade[2], 0.45f * 0.38f, EPS);
    // Black trim sits at the floor of each channel; light trim is 1.12 / 1.10 / 1.08 brighter.
    expectRgb(c.trim, 0.10f, 0.10f, 0.11f, "black trim");
    expectRgb(c.trimLight, 0.112f, 0.11f, 0.1188f, "black trim light");
    c = operatorColours({0, 0, 0}, {1.0f, 1.0f, 1.0f}, 0);
    expectRgb(c.trim, 0.72f, 0.74f, 0.78f, "white trim");
    expectRgb(c.trimLight, 0.8064f, 0.814f, 0.8424f, "white trim light");
}

TEST(OperatorColoursTest, SkinTintOfTheTrim) {
    // Trim from secondary (0.5, 0.5, 0.5): (0.41, 0.42, 0.45).
    const Rgb base{0.41f, 0.42f, 0.45f};
    // `f` is the share of the untinted trim that is kept and `t` is the tint, already multiplied
    // by 1 - f. For skin 901 that is 0.24 of (0.08, 0.72, 0.86). Skin 0 and negative skins leave
    // the trim alone, while 106 and 150 share one tint.
    struct Case {
        int skin;
        float f;
        Rgb t;
    };
    const Rgb p3 = {0.255f, 0.678f, 0.420f};
    const Case cases[] = {
        {0, 1.0f, {0, 0, 0}},
        {-4, 1.0f, {0, 0, 0}},
        {901, 0.76f, {0.0192f, 0.1728f, 0.2064f}},
        {101, 0.86f, {0.14f * p3[0], 0.14f * p3[1], 0.14f * p3[2]}},
        {105, 0.86f, {0.14f * 0.243f, 0.14f * 0.769f, 0.14f * 0.757f}},
        {201, 0.86f, {0.14f * 0.843f, 0.14f * 0.302f, 0.14f * 0.541f}},
        {205, 0.86f, {0.14f, 0.14f, 0.14f}},
        {208, 0.86f, {0.14f * p3[0], 0.14f * p3[1], 0.14f * p3[2]}},
        {212, 0.86f, {0.14f * 0.243f, 0.14f * 0.769f, 0.14f * 0.757f}},
        {150, 0.86f, {0.0476f, 0.0616f, 0.0588f}},
        {106, 0.86f, {0.0476f, 0.0616f, 0.0588f}},
    };
    for (const Case& c : cases) {
        const OperatorColours got = operatorColours({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, c.skin);
        // For skin 205 the red channel comes to 0.41 * 0.86 + 0.14 = 0.4926.
        expectRgb(got.trim, base[0] * c.f + c.t[0], base[1] * c.f + c.t[1], base[2] * c.f + c.t[2],
                  "skin " + std::to_string(c.skin));
    }
}

TEST(OperatorPoseTest, GaitAndSwingAngles) {
    struct Case {
        const char* name;
        float dirX, dirZ;
        bool moving;
        int frame;
        bool swing;
        float progress;
        float yaw, twist, bob, sway, hip, leftKnee, rightKnee;
        float lu, ru, lf, rf;        // X angles
        float luZ, ruZ, lfZ, rfZ;    // Z angles
    };
    // At frame 2 the hip is at 20 and the upper arms part by 3.84 either side of -58; frame 6
    // mirrors this, and frame 10 repeats frame 2. A standing figure ignores its frame. Swing
    // progress is held to 0..1: -0.5 poses like 0, and 1.5 ends the twist at +18. The twist runs
    // from -18 to 18 across the swing, while the arm angles peak at the middle and are the same at
    // both ends.
    const Case cases[] = {
        {"standing", 0, 1, false, 5, false, 0, 0, 0, 0, 0, 0, 0, 0, -58, -58, -72, -72, -4, 4, 8, -8},
        {"walk frame 2", 0, 1, true, 2, false, 0, 0, 0, 0.035f, 0, 20, 0, 30, -54.16f, -61.84f, -72, -72, -4, 4, 8,
         -8},
        {"walk frame 10 as 2", 0, 1, true, 10, false, 0, 0, 0, 0.035f, 0, 20, 0, 30, -54.16f, -61.84f, -72, -72, -4,
         4, 8, -8},
        {"walk frame 6", 0, 1, true, 6, false, 0, 0, 0, 0.035f, 0, -20, 30, 0, -61.84f, -54.16f, -72, -72, -4, 4, 8,
         -8},
        {"walk frame 0", 0, 1, true, 0, false, 0, 0, 0, 0.015f, 0, 0, 0, 0, -58, -58, -72, -72, -4, 4, 8, -8},
        {"swing middle", 0, 1, false, 0, true, 0.5f, 0, 0, 0, 0, 0, 0, 0, -24, -92, -58, -72, -10, 14, 12, -14},
        {"swing start", 0, 1, false, 0, true, 0.0f, 0, -18, 0, 0, 0, 0, 0, -42, -30, -58, -44, -10, 14, 12, -14},
        {"swing before", 0, 1, false, 0, true, -0.5f, 0, -18, 0, 0, 0, 0, 0, -42, -30, -58, -44, -10, 14, 12, -14},
        {"swing after", 0, 1, false, 0, true, 1.5f, 0, 18, 0, 0, 0, 0, 0, -42, -30, -58, -44, -10, 14, 12, -14},
        {"facing +x", 3, 0, false, 0, false, 0, 90, 0, 0, 0, 0, 0, 0, -58, -58, -72, -72, -4, 4, 8, -8},
        {"facing -z", 0, -2, false, 0, false, 0, 180, 0, 0, 0, 0, 0, 0, -58, -58, -72, -72, -4, 4, 8, -8},
        {"no facing", 0, 0, false, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, -58, -58, -72, -72, -4, 4, 8, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OperatorPose p = operatorPose(c.dirX, c.dirZ, c.moving, c.frame, c.swing, c.progress);
        // Compared without its sign, since 180 and -180 are the same heading. A turn to the wrong
        // side is therefore not caught here but in FacesItsDirectionAndPutsTheVisorGlowInFront,
        // which checks positions.
        EXPECT_NEAR(std::fabs(p.yawDeg), c.yaw, EPS);
        EXPECT_NEAR(p.twistDeg, c.twist, EPS);
        EXPECT_NEAR(p.bob, c.bob, EPS);
        EXPECT_NEAR(p.torsoSway, c.sway, EPS);
        EXPECT_NEAR(p.hip, c.hip, EPS);
        EXPECT_NEAR(p.leftKnee, c.leftKnee, EPS);
        EXPECT_NEAR(p.rightKnee, c.rightKnee, EPS);
        // p.arms holds its four entries in this order, each with the X angle first and the Z angle
        // second.
        const float x[4] = {c.lu, c.ru, c.lf, c.rf};
        const float z[4] = {c.luZ, c.ruZ, c.lfZ, c.rfZ};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(p.arms[i][0], x[i], 1e-3f) << "arm " << i;
            EXPECT_NEAR(p.arms[i][1], z[i], EPS) << "arm " << i;
        }
    }
    // A vanishing facing faces +z.
    const OperatorPose none = operatorPose(0.0f, 0.0f, false, 0, false, 0.0f);
    EXPECT_FLOAT_EQ(none.facingX, 0.0f);
    EXPECT_FLOAT_EQ(none.facingZ, 1.0f);
}

// The lowest point of any box (the boot soles) and the top of the helmet crest (base 1.59).
std::array<float, 2> soleAndCrestTop(const test::EvalResult& r, float scale) {
    // Both start far out of range, so a result without boxes, or without a crest, fails the
    // caller's comparison instead of passing by chance.
    float low = 1e9f;
    float crest = -1e9f;
    for (const auto& b : r.boxes) {
        low = std::min(low, b.minCorner[1]);
        // raw keeps the box's own numbers from before placing and scaling, so 1.59 identifies the
        // crest at any scale. Dividing the measured heights by the scale lets callers expect the
        // same figures whatever the scale.
        if (std::fabs(b.raw[1] - 1.59f) < EPS) crest = b.maxCorner[1] / scale;
    }
    return {low / scale, crest};
}

TEST(OperatorModel, StandingFigureSpansBootSoleToCrest) {
    const auto r = builtOperative(standing());
    ASSERT_TRUE(r.balanced);
    // This is the bare figure. SkinAccessoriesAndEffectsBySkin takes anything above 35 boxes to be
    // an accessory.
    EXPECT_EQ(r.boxes.size(), 35u);
    EXPECT_LE(r.maxDepth, 2);
    auto span = soleAndCrestTop(r, 1.0f);
    EXPECT_NEAR(span[0], 0.085f, EPS);
    EXPECT_NEAR(span[1], 1.66f, EPS);

    // Placed and scaled about the feet at (x, 0, z).
    OperatorArgs a = standing();
    a.x = 3.0f;
    a.z = -2.0f;
    a.scale = 0.82f;
    const auto s = builtOperative(a);
    span = soleAndCrestTop(s, 0.82f);
    EXPECT_NEAR(span[0], 0.085f, EPS);
    EXPECT_NEAR(span[1], 1.66f, EPS);
    // Asks that each box overlaps the band from 2.4 to 3.6, not that it lies inside it. A box left
    // near x = 0 would fail the first check.
    for (const auto& b : s.boxes) {
        EXPECT_GT(b.maxCorner[0], 3.0f - 0.6f);
        EXPECT_LT(b.minCorner[0], 3.0f + 0.6f);
    }

    // Walking lifts the whole figure by the bob; the bent leg's sole stays above the bob.
    a = standing();
    // Only the crest is compared afterwards, at 1.695, because the lowest sole also depends on the
    // hip and knee angles of this frame.
    a.moving = true;
    a.walkFrame = 2;
    span = soleAndCrestTop(builtOperative(a), 1.0f);
    EXPECT_NEAR(span[1], 1.66f + 0.035f, EPS);
}

// The visor box is the one coloured by palette slot 4.
const test::EvalBox* visorBox(const test::EvalResult& r, const Rgb& colour) {
    // Matches on two of the box's sizes and the red channel alone, and returns null when nothing
    // fits. The pointer leads into r.boxes, so the caller has to keep the result in a variable for
    // as long as it uses the box.
    for (const auto& b : r.boxes) {
        if (std::fabs(b.raw[4] - 0.055f) < EPS && std::fabs(b.raw[5] - 0.115f) < EPS &&
            std::fabs(b.colour[0] - colour[0]) < EPS) {
            return &b;
        }
    }
    return nullptr;
}

TEST(OperatorModel, FacesItsDirectionAndPutsTheVisorGlowInFront) {
    struct Case {
        float dirX, dirZ;
        float frontX, frontZ;
    };
    // Facings of any length are normalised, and a zero one falls back to +z. (-3, -4) has length 5
    // and gives (-0.6, -0.8), which puts the visor at x = 1 - 0.2183 * 0.6 = 0.869 and z = 2 -
    // 0.2183 * 0.8 = 1.825.
    const Case cases[] = {{0, 0, 0, 1}, {0, 5, 0, 1}, {2, 0, 1, 0}, {-3, -4, -0.6f, -0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dirX) + "," + std::to_string(c.dirZ));
        OperatorArgs a = standing();
        a.x = 1.0f;
        a.z = 2.0f;
        a.scale = 1.18f;
        a.dirX = c.dirX;
        a.dirZ = c.dirZ;
        const auto r = builtOperative(a);
        const auto* visor = visorBox(r, operatorPaletteColor(4));
        ASSERT_NE(visor, nullptr);
        // The visor sits 0.185 * scale ahead of the feet along the facing.
        EXPECT_NEAR(visor->centre[0], 1.0f + 0.185f * 1.18f * c.frontX, 1e-3f);
        EXPECT_NEAR(visor->centre[2], 2.0f + 0.185f * 1.18f * c.frontZ, 1e-3f);
        // The visor glow is the last point recorded, an order effectPoints depends on too. Unlike
        // a box's raw numbers, a glow's size in raw[3] already includes the scale.
        const auto& glow = r.points.back();
        ASSERT_EQ(glow.step, ModelStep::Glow);
        EXPECT_NEAR(glow.pos[0], 1.0f + 0.2f * 1.18f * c.frontX, EPS);
        EXPECT_NEAR(glow.pos[1], 1.51f * 1.18f, EPS);
        EXPECT_NEAR(glow.pos[2], 2.0f + 0.2f * 1.18f * c.frontZ, EPS);
        EXPECT_NEAR(glow.raw[3], 0.085f * 1.18f, EPS);
        EXPECT_NEAR(glow.raw[7], 0.16f, EPS);
    }
}

TEST(OperatorModel, PaletteSlotsColourTheirParts) {
    OperatorArgs a = standing();
    a.paletteSlots = {-3, 40, 4, 5, 6, 7, 8, 9};  // helmet clamps to entry 0, slot 3 to entry 11
    const auto r = builtOperative(a);
    // The colour checks below run only on boxes that match by size or base height. Without these
    // flags the test would pass if a part were missing altogether.
    bool helmet = false, crest = false, toe = false;
    for (const auto& b : r.boxes) {
        if (std::fabs(b.raw[3] - 0.40f) < EPS && std::fabs(b.raw[5] - 0.35f) < EPS) {
            helmet = true;
            EXPECT_NEAR(b.colour[0], 1.0f, EPS);
        }
        if (std::fabs(b.raw[1] - 1.59f) < EPS) {
            crest = true;
            EXPECT_NEAR(b.colour[0], 0.78f, EPS);
        }
        if (std::fabs(b.raw[3] - 0.20f) < EPS && std::fabs(b.raw[5] - 0.065f) < EPS) {
            toe = true;
            EXPECT_NEAR(b.colour[2], 0.212f, EPS);
        }
    }
    EXPECT_TRUE(helmet && crest && toe);
    // The chest light glow takes slot 9's colour at alpha 0.15.
    ASSERT_FALSE(r.points.empty());
    // The chest glow is the first point recorded. In a glow's raw numbers, 4 to 6 are the colour
    // and 7 is the alpha.
    const auto& chest = r.points.front();
    expectRgb({chest.raw[4], chest.raw[5], chest.raw[6]}, 0.502f, 0.545f, 0.569f, "chest glow");
    EXPECT_NEAR(chest.raw[7], 0.15f, EPS);
}

TEST(OperatorModel, SkinAccessoriesAndEffectsBySkin) {
    struct Case {
        int skin;
        size_t boxes;
        int glows, crosses, streaks;
    };
    // Counts are totals, so the plain figure's 35 boxes and 2 glows (chest and visor) are in each
    // row. Skin 201 thus adds 9 boxes, one glow and three crosses. A skin may have a tint and
    // still add nothing, as 208 does.
    const Case cases[] = {
        {0, 35, 2, 0, 0},    {101, 40, 2, 0, 0},  {102, 40, 2, 0, 0},  {104, 39, 2, 0, 0},
        {201, 44, 3, 3, 0},  {202, 42, 3, 6, 0},  {203, 43, 3, 3, 0},  {204, 42, 3, 3, 0},
        {205, 44, 3, 5, 3},  {206, 43, 3, 4, 0},  {207, 43, 3, 4, 0},  {208, 35, 2, 0, 0},
        {209, 35, 2, 0, 0},  {210, 35, 2, 0, 0},  {211, 43, 3, 5, 0},  {212, 43, 3, 10, 0},
        {901, 43, 3, 7, 0},  {150, 35, 2, 0, 0},  {-5, 35, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        const auto r = builtOperative(standing(c.skin), 1.7f);
        EXPECT_TRUE(r.balanced);
        EXPECT_EQ(r.boxes.size(), c.boxes);
        EXPECT_EQ(r.count(ModelStep::Glow), c.glows);
        EXPECT_EQ(r.count(ModelStep::Cross), c.crosses);
        EXPECT_EQ(r.count(ModelStep::Streak), c.streaks);
        // The two predicates must agree with what was really built, so a skin given new parts
        // needs its predicate changed along with it.
        EXPECT_EQ(skinHasAccessories(c.skin), c.boxes > 35);
        EXPECT_EQ(skinHasEffects(c.skin), c.glows > 2);
    }
}

TEST(OperatorModel, AccessoriesTurnWithTheFigure) {
    // Skin 104's visor strip lies ahead of the figure, whichever way it faces.
    for (float dir : {1.0f, -1.0f}) {
        OperatorArgs a = standing(104);
        a.dirX = dir;
        a.dirZ = 0.0f;
        const auto r = builtOperative(a);
        bool found = false;
        for (const auto& b : r.boxes) {
            // The strip is recognised by its size. With no offset or scale set, its centre is
            // simply 0.225 along the facing, so x changes sign with `dir`.
            if (std::fabs(b.raw[3] - 0.44f) < EPS && std::fabs(b.raw[4] - 0.045f) < EPS) {
                found = true;
                EXPECT_NEAR(b.centre[0], 0.225f * dir, EPS);
                EXPECT_NEAR(b.colour[1], 0.66f, EPS);
            }
        }
        EXPECT_TRUE(found);
    }
}

// Needs at least the two glows that even a plain skin records; with just those two the result is
// empty. The points are copied out, so passing a temporary result is fine.
std::vector<test::EvalPoint> effectPoints(const test::EvalResult& r) {
    // Everything between the chest glow (first) and the visor glow (last).
    return {r.points.begin() + 1, r.points.end() - 1};
}

TEST(OperatorModel, EmbersClimbFromTheirStartingHeights) {
    OperatorArgs a = standing(203);
    a.x = 2.0f;
    a.z = 5.0f;
    a.scale = 0.82f;
    const auto pts = effectPoints(builtOperative(a, 0.0f));
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(pts.size(), 4u);  // glow, then three embers
    EXPECT_EQ(pts[0].step, ModelStep::Glow);
    EXPECT_NEAR(pts[0].pos[1], 0.92f * 0.82f, EPS);
    const float heights[3] = {0.82f, 1.03f, 1.24f};
    // Embers start 0.21 apart in height and are spread sideways by a sine. For k = 1 the height is
    // 1.03 * 0.82 = 0.845 and x is 2 + 0.18 * sin(2.1) * 0.82 = 2.127.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pts[1 + k].step, ModelStep::Cross);
        EXPECT_NEAR(pts[1 + k].pos[1], heights[k] * 0.82f, EPS);
        EXPECT_NEAR(pts[1 + k].pos[2], 5.0f - 0.2f * 0.82f, EPS);
        EXPECT_NEAR(pts[1 + k].pos[0], 2.0f + 0.18f * std::sin(2.1f * k) * 0.82f, EPS);
    }
    // After 2.5 s the first ember has climbed 0.55 and wrapped back to the bottom.
    const auto later = effectPoints(builtOperative(a, 2.5f));
    EXPECT_NEAR(later[1].pos[1], 0.82f * 0.82f, 1e-3f);
}

TEST(OperatorModel, RingsOrbitThePositionAndIgnoreTheFacing) {
    OperatorArgs a = standing(202);
    a.x = -1.0f;
    a.z = 4.0f;
    a.scale = 2.0f;
    const auto r0 = effectPoints(builtOperative(a, 0.0f));
    // Index 0 is the glow, 1 to 4 are the first ring and 5 and 6 the second, which is why the
    // checks below use 1 and 5 as the first cross of each ring.
    ASSERT_EQ(r0.size(), 7u);  // glow, four crosses, two crosses
    EXPECT_NEAR(r0[0].raw[3], 0.13f * 2.0f, EPS);
    EXPECT_NEAR(r0[0].raw[7], 0.20f, EPS);
    // First cross of each ring at angle 0.
    EXPECT_NEAR(r0[1].pos[0], -1.0f + 0.38f * 2.0f, EPS);
    EXPECT_NEAR(r0[1].pos[1], 1.18f * 2.0f, EPS);
    EXPECT_NEAR(r0[1].pos[2], 4.0f, EPS);
    EXPECT_NEAR(r0[2].pos[2], 4.0f + 0.38f * 2.0f, EPS);  // a quarter turn on
    EXPECT_NEAR(r0[5].pos[0], -1.0f + 0.27f * 2.0f, EPS);
    EXPECT_NEAR(r0[5].raw[3], 0.025f * 2.0f, EPS);
    // The second ring turns the other way: a moment later its first cross has moved to -z.
    const auto r1 = effectPoints(builtOperative(a, 0.1f));
    EXPECT_GT(r1[1].pos[2], 4.0f);
    EXPECT_LT(r1[5].pos[2], 4.0f);
    // Facing, gait and swing move the body only.
    a.dirX = 1.0f;
    a.dirZ = 0.0f;
    a.moving = true;
    a.walkFrame = 2;
    a.meleeSwinging = true;
    a.meleeProgress = 0.7f;
    // Built at the same time as r1, so any difference could come only from the changed facing,
    // gait or swing. effectPoints has already dropped the visor glow, which does turn with the
    // body.
    const auto turned = effectPoints(builtOperative(a, 0.1f));
    ASSERT_EQ(turned.size(), r1.size());
    for (size_t i = 0; i < turned.size(); ++i) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(turned[i].pos[k], r1[i].pos[k], EPS);
    }
}

TEST(OperatorModel, PulsingGlowAndStreaks) {
    OperatorArgs a = standing(205);
    const float t = 0.3f;
    const auto pts = effectPoints(builtOperative(a, t));
    ASSERT_EQ(pts.size(), 9u);  // glow, five crosses, three streaks
    // The alpha swings between 0.12 and 0.24. At t = 0.3 it is (0.75 + 0.25 * sin(1.92)) * 0.24,
    // about 0.236.
    EXPECT_NEAR(pts[0].raw[7], (0.75f + 0.25f * std::sin(6.4f * t)) * 0.24f, EPS);
    for (int k = 0; k < 3; ++k) {
        const auto& s = pts[6 + k];
        ASSERT_EQ(s.step, ModelStep::Streak);
        // The streaks sit 2 radians apart, here at 0.84, 2.84 and 4.84. The same cosine sets both
        // the position and raw[3], so a streak points outward along its own radius.
        const float angle = 2.8f * t + 2.0f * k;
        EXPECT_NEAR(s.pos[0], 0.24f * std::cos(angle), EPS);
        EXPECT_NEAR(s.pos[1], 1.12f, EPS);
        EXPECT_NEAR(s.raw[3], std::cos(angle), EPS);
        EXPECT_NEAR(s.raw[4], 0.2f, EPS);
        EXPECT_NEAR(s.raw[6], 0.12f, EPS);
    }
}

TEST(PlayerLabels, NameTitleAndLightOffset) {
    EXPECT_EQ(playerNameLabel("Ada", 7), "Ada // LV 7");
    EXPECT_EQ(playerNameLabel("Ada", -2), "Ada // LV -2");
    // An empty name gives an empty label, without a lone level behind it.
    EXPECT_EQ(playerNameLabel("", 9), "");
    // Titles are cut after 22 characters, so the 30 given here end at V.
    EXPECT_EQ(playerTitleLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"), "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(playerTitleLabel("SHORT"), "SHORT");
    EXPECT_EQ(playerTitleLabel(""), "");
    // The offset is 0.16 long in the direction given: (3, 4) has length 5, so 3 / 5 * 0.16 = 0.096
    // and 4 / 5 * 0.16 = 0.128.
    auto o = playerLightGlowOffset(3.0f, 4.0f);
    EXPECT_NEAR(o[0], 0.096f, EPS);
    EXPECT_NEAR(o[1], 0.128f, EPS);
    o = playerLightGlowOffset(0.0005f, 0.0f);  // too short to normalise: used as given
    // The expected offset is only 0.00008, hence the much tighter tolerance. Normalising this
    // input would have given the full 0.16.
    EXPECT_NEAR(o[0], 0.16f * 0.0005f, 1e-7f);
    EXPECT_NEAR(o[1], 0.0f, 1e-7f);
}

}  // namespace
}  // namespace vn
