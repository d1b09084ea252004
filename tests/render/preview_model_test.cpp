// The interface previews without GL: canvas-to-pixel mapping, the operative preview's held
// weapon, and the weapon-skin preview's tint, bodies and accents.
#include <gtest/gtest.h>

#include <cmath>

#include "model_eval.h"
#include "render/operative_model.h"
#include "render/preview_model.h"

namespace vn {
namespace {

using test::EPS;

// The canvas is 640 x 360 with y down, while the result counts y from the bottom of the window. In
// the first case the scale is 2, so x = 152, w = 424, h = 284 and y = 720 - (128 + 142) * 2 = 180.
// A rectangle thinner than a pixel, or of zero width, still comes out 1 pixel wide.
TEST(PreviewViewport, CanvasRectangleToWindowPixels) {
    struct Case {
        float x, y, w, h;
        int windowW, windowH;
        int px, py, pw, ph;
    };
    const Case cases[] = {
        {76, 128, 212, 142, 1280, 720, 152, 180, 424, 284},
        {0, 0, 640, 360, 1920, 1080, 0, 0, 1920, 1080},
        {10, 20, 0.1f, 0.1f, 640, 360, 10, 340, 1, 1},
        {100, 50, 0.0f, 100.0f, 1280, 720, 200, 420, 1, 200},
    };
    for (const Case& c : cases) {
        const PixelRect r = previewViewport(c.x, c.y, c.w, c.h, c.windowW, c.windowH);
        EXPECT_EQ(r.x, c.px);
        EXPECT_EQ(r.y, c.py);
        EXPECT_EQ(r.w, c.pw);
        EXPECT_EQ(r.h, c.ph);
    }
}

// Ids from 301 take palette row id - 301, so 306 is row 5, with the glow index equal to the row.
// 400 lies past the coloured ids: it turns dark grey and keeps glow index 11, while 901 has its
// own index 12. Ids below 301, negative ones included, fall back to white, glow 0 and layout 1.
TEST(PreviewHandWeapon, ColourGlowAndLayoutById) {
    struct Case {
        int id;
        int row;  // -1 white, -2 the 901 cyan, -3 the dark grey of high ids
        int glowIndex;
        int layout;
    };
    const Case cases[] = {
        {301, 0, 0, 1},   {302, 1, 1, 2},   {303, 2, 2, 2},   {304, 3, 3, 1},   {305, 4, 4, 2},
        {306, 5, 5, 2},   {309, 8, 8, 2},   {311, 10, 10, 1}, {312, 11, 11, 3}, {901, -2, 12, 1},
        {400, -3, 11, 1}, {5, -1, 0, 1},    {-4, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const PreviewHandWeaponLook look = previewHandWeaponLook(c.id);
        Rgb want{1.0f, 1.0f, 1.0f};
        // Negative rows are markers for fixed colours and must not reach the palette lookup.
        if (c.row >= 0) want = operatorPaletteColor(c.row);
        if (c.row == -2) want = {0.243f, 0.769f, 0.757f};
        if (c.row == -3) want = {0.169f, 0.188f, 0.212f};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(look.colour[i], want[i], EPS);
        EXPECT_EQ(look.glowIndex, c.glowIndex);
        EXPECT_EQ(look.layout, c.layout);
    }
}

// Id 0 must add no step at all. 306 is built unturned to pin positions and tints, then 303 is
// built half a turn round to show that the weapon follows the figure's angle.
TEST(PreviewHandWeapon, DrawsItsLayoutTurnedWithTheFigure) {
    ModelOps none;
    buildPreviewHandWeapon(0, 1.0f, none);
    EXPECT_EQ(none.count, 0);

    ModelOps ops;
    buildPreviewHandWeapon(306, 0.0f, ops);
    auto r = test::evaluate(ops);
    EXPECT_TRUE(r.balanced);
    // An ASSERT, because the checks below index boxes 1, 3 and 4 and would read past the end of a
    // shorter list.
    ASSERT_EQ(r.boxes.size(), 5u);  // body, twin rails, grip, muzzle
    const Rgb w = operatorPaletteColor(5);
    EXPECT_NEAR(r.boxes[1].colour[0], w[0], EPS);
    EXPECT_NEAR(r.boxes[4].colour[1], 0.76f * w[1], EPS);
    ASSERT_EQ(r.count(ModelStep::Glow), 1);
    const auto& glow = r.points[0];
    // For a glow, raw[0] to raw[2] hold the position and raw[7] the alpha, before the figure's
    // turn is applied.
    EXPECT_NEAR(glow.raw[0], 0.0f, EPS);
    EXPECT_NEAR(glow.raw[1], 0.07f, EPS);
    EXPECT_NEAR(glow.raw[2], 0.86f, EPS);
    EXPECT_NEAR(glow.raw[3], 0.07f, EPS);
    EXPECT_NEAR(glow.raw[7], 0.3f, EPS);
    // The grip hangs at the hand: (0.31, 0.90, 0.27) before turning; turned by pi it is mirrored.
    EXPECT_NEAR(r.boxes[3].centre[0], 0.31f, 1e-3f);
    // Emptying the list first keeps box 3 the grip of the second weapon; the steps of 306 would
    // otherwise still be in front.
    ops.count = 0;
    buildPreviewHandWeapon(303, 3.14159265f, ops);
    r = test::evaluate(ops);
    EXPECT_EQ(r.count(ModelStep::Glow), 0);
    EXPECT_NEAR(r.boxes[3].centre[0], -0.31f, 1e-3f);
    EXPECT_LT(r.boxes[3].centre[2], 0.0f);
}

// Boxes 0 and 1 are the slabs; 2 and 3 are the edge strips, set symmetrically at x = -0.62 and
// 0.62.
TEST(PreviewPedestal, SlabsAndEdgeStrips) {
    ModelOps ops;
    buildPreviewPedestal(ops);
    const auto r = test::evaluate(ops);
    ASSERT_EQ(r.boxes.size(), 4u);
    EXPECT_NEAR(r.boxes[0].raw[3], 1.52f, EPS);
    EXPECT_NEAR(r.boxes[2].raw[0], -0.62f, EPS);
    EXPECT_NEAR(r.boxes[3].raw[0], 0.62f, EPS);
    EXPECT_NEAR(r.boxes[3].colour[1], 0.76f, EPS);
}

// Tint row and accent both stop at 312's values, so 313 and 999 look like 312 instead of starting
// the palette over. 301 is the odd one: it has tint row 0 but no accent.
TEST(SkinPreview, TintAndAccentClampInsteadOfWrapping) {
    struct Case {
        int skin;
        int row;  // -1 white, -2 the 901 cyan
        int accent;
    };
    const Case cases[] = {{1, -1, 0},     {300, -1, 0},   {301, 0, 0},    {302, 1, 302}, {311, 10, 311},
                          {312, 11, 312}, {313, 11, 312}, {999, 11, 312}, {901, -2, 901}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        const SkinPreviewLook look = skinPreviewLook(c.skin);
        Rgb want{1.0f, 1.0f, 1.0f};
        if (c.row >= 0) want = operatorPaletteColor(c.row);
        if (c.row == -2) want = {0.243f, 0.769f, 0.757f};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(look.tint[i], want[i], EPS);
        EXPECT_EQ(look.accent, c.accent);
    }
}

TEST(SkinPreview, NothingForNoSkin) {
    for (int skin : {0, -3}) {
        ModelOps ops;
        buildWeaponSkinPreview(skin, 1, 2.0f, ops);
        EXPECT_EQ(ops.count, 0) << skin;
    }
}

// Box totals are written as sums so that a mismatch shows which part changed: 303 with kind 7
// gives 2 + 5 + 4 = 11. The kind picks the body, the skin its accent.
TEST(SkinPreview, BodiesAccentsAndPedestal) {
    struct Case {
        int skin;
        int kind;
        float bodyWidth;  // of the body box, the third box drawn
        size_t boxes;     // pedestal 2 + body + accent
        int glows;        // 4 pedestal lights + the accent's
        int crosses;
    };
    const Case cases[] = {
        {5, -1, 0.30f, 2 + 4 + 3, 5, 0},     {5, 0, 0.30f, 2 + 4 + 3, 5, 0},   {302, 1, 0.40f, 2 + 4 + 3, 4, 0},
        {303, 7, 0.48f, 2 + 5 + 4, 4, 0},    {305, 1, 0.40f, 2 + 4 + 6, 5, 4}, {307, 1, 0.40f, 2 + 4 + 6, 5, 0},
        {308, 1, 0.40f, 2 + 4 + 4, 4, 0},    {313, 1, 0.40f, 2 + 4 + 5, 5, 0}, {901, 2, 0.48f, 2 + 5 + 6, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        ModelOps ops;
        buildWeaponSkinPreview(c.skin, c.kind, 1.5f, ops);
        const auto r = test::evaluate(ops);
        ASSERT_EQ(r.boxes.size(), c.boxes);
        EXPECT_NEAR(r.boxes[2].raw[3], c.bodyWidth, EPS);
        EXPECT_EQ(r.count(ModelStep::Glow), c.glows);
        EXPECT_EQ(r.count(ModelStep::Cross), c.crosses);
    }
    // Rim and skin strip take the tint: row 4 for skin 305.
    ModelOps ops;
    buildWeaponSkinPreview(305, 1, 0.0f, ops);
    const auto r = test::evaluate(ops);
    const Rgb t = operatorPaletteColor(4);
    // The rim is lightened by 0.08 and capped at 1, hence the min.
    EXPECT_NEAR(r.boxes[1].colour[0], std::min(0.72f * t[0] + 0.08f, 1.0f), EPS);
    EXPECT_NEAR(r.boxes[3].colour[2], 0.7f * t[2], EPS);
    // At time 0 the accent glow pulses at 0.7 of its alpha, and the first pedestal light is at +z.
    const auto& light = r.points[0];
    EXPECT_NEAR(light.raw[0], 0.0f, EPS);
    EXPECT_NEAR(light.raw[2], 0.32f, EPS);
    EXPECT_NEAR(light.raw[7], 0.14f, EPS);
    // Points 0 to 3 are the pedestal lights, so the accent's glow comes fifth, with alpha 0.42 *
    // 0.7 = 0.294.
    const auto& accentGlow = r.points[4];
    EXPECT_NEAR(accentGlow.raw[7], 0.42f * 0.7f, EPS);
    EXPECT_NEAR(accentGlow.raw[2], 1.04f, EPS);
}

}  // namespace
}  // namespace vn
