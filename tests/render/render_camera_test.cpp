// The renderer's GL-free rules: camera and zoom, look-at matrix, fog, the choice of GL lights,
// picking, the melee swing, atlas cells, tints, tracers, shadows and the pass order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "pi.h"
#include "render/render_camera.h"

namespace vn {
namespace {

using test::PI;
// The trigonometric functions take radians; the half-zoom row needs this for the tangent of half
// its field of view.
float deg(float d) { return d * PI / 180.0f; }

// ---- Camera ---------------------------------------------------------------------------------

struct ZoomCase {
    const char* name;
    // Kept apart from the amount because an inactive zoom must ignore whatever amount is left in
    // the frame.
    bool active;
    float amount;
    // s is the blend from 0 to 1, top the half-height of the near plane, eyeBack the eye's
    // distance from the player along +z, and lookAhead how far the look point runs along the aim.
    float s, fov, top, eyeY, eyeBack, lookAhead, centerY;
};

// The amount is limited to 0..1 and then blends every camera value linearly. At 0.5 the field of
// view is (47.5 + 33) / 2 = 40.25 degrees and the eye height (6.35 + 5.05) / 2 = 5.7. The near
// plane's top is 0.07 * tan(fov / 2). A NaN amount must act as no zoom, since it would otherwise
// spread into each blended value.
TEST(RenderCamera, ZoomTable) {
    const std::vector<ZoomCase> cases = {
        {"off", false, 0.0f, 0.0f, 47.5f, 0.0308007f, 6.35f, 7.9f, 0.46f, 0.68f},
        {"off ignores amount", false, 0.5f, 0.0f, 47.5f, 0.0308007f, 6.35f, 7.9f, 0.46f, 0.68f},
        {"negative amount", true, -0.3f, 0.0f, 47.5f, 0.0308007f, 6.35f, 7.9f, 0.46f, 0.68f},
        {"half", true, 0.5f, 0.5f, 40.25f, 0.07f * std::tan(deg(40.25f) * 0.5f), 5.7f, 6.775f, 0.60f, 0.72f},
        {"full", true, 1.0f, 1.0f, 33.0f, 0.0207349f, 5.05f, 5.65f, 0.74f, 0.76f},
        {"beyond full", true, 1.7f, 1.0f, 33.0f, 0.0207349f, 5.05f, 5.65f, 0.74f, 0.76f},
        {"not a number", true, std::nanf(""), 0.0f, 47.5f, 0.0308007f, 6.35f, 7.9f, 0.46f, 0.68f},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f;
        f.playerX = 12.0f;
        f.playerZ = 9.0f;
        // An aim of length 1, so lookAhead is the real distance. Unzoomed, the centre is x = 12 +
        // 0.6 * 0.46 = 12.276 and z = 9 - 0.04 - 0.8 * 0.46 = 8.592.
        f.aimX = 0.6f;
        f.aimZ = -0.8f;
        f.zoomActive = c.active;
        f.zoomAmount = c.amount;
        const CameraSetup cam = computeCamera(1280, 720, f);
        EXPECT_NEAR(cam.zoomBlend, c.s, 1e-5f);
        EXPECT_NEAR(cam.fovDeg, c.fov, 1e-4f);
        EXPECT_NEAR(cam.nearTop, c.top, 1e-6f);
        EXPECT_NEAR(cam.aspect, 1280.0f / 720.0f, 1e-6f);
        EXPECT_FLOAT_EQ(cam.eye.x, 12.0f);
        EXPECT_NEAR(cam.eye.y, c.eyeY, 1e-5f);
        EXPECT_NEAR(cam.eye.z, 9.0f + c.eyeBack, 1e-5f);
        EXPECT_NEAR(cam.center.x, 12.0f + 0.6f * c.lookAhead, 1e-5f);
        EXPECT_NEAR(cam.center.y, c.centerY, 1e-5f);
        EXPECT_NEAR(cam.center.z, 9.0f - 0.04f - 0.8f * c.lookAhead, 1e-5f);
    }
}

// Sizes of zero or less must give aspect 1 instead of a division by zero or a negative ratio. A
// zero aim must not be divided by its length either: the look point then stays at the player,
// apart from the fixed 0.04 shift, so z = 4 - 0.04 = 3.96.
TEST(RenderCamera, DegenerateSizeAndZeroAim) {
    Scene3DGLFrame f;
    f.playerX = 3.0f;
    f.playerZ = 4.0f;
    f.aimX = 0.0f;
    f.aimZ = 0.0f;
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {-5, 0}, {0, -7}}) {
        const CameraSetup cam = computeCamera(w, h, f);
        EXPECT_FLOAT_EQ(cam.aspect, 1.0f);
    }
    const CameraSetup cam = computeCamera(800, 600, f);
    EXPECT_FLOAT_EQ(cam.center.x, 3.0f);
    EXPECT_FLOAT_EQ(cam.center.y, 0.68f);
    EXPECT_FLOAT_EQ(cam.center.z, 3.96f);
}

// The look-at matrix turns the view direction onto -z and keeps lengths (a rotation).
TEST(RenderCamera, LookAtIsARotationOntoMinusZ) {
    // The second pair is an unzoomed camera for a player at (4, 10) aiming along +x; the third is
    // a fully zoomed one for a player at (-2, -2) aiming along -x.
    const std::vector<std::pair<V3, V3>> cases = {
        {{0, 0, 5}, {0, 0, 0}},
        {{4, 6.35f, 17.9f}, {4.46f, 0.68f, 9.96f}},
        {{-2, 5.05f, 3.65f}, {-2.74f, 0.76f, -2.04f}},
    };
    for (const auto& [eye, center] : cases) {
        const auto m = lookAtMatrix(eye, center);
        auto apply = [&](float x, float y, float z) {
            // The matrix is column-major as OpenGL expects, so a row's terms lie four apart. Only
            // the 3 x 3 part is used because directions are turned, not moved.
            return V3{m[0] * x + m[4] * y + m[8] * z, m[1] * x + m[5] * y + m[9] * z, m[2] * x + m[6] * y + m[10] * z};
        };
        const V3 d{center.x - eye.x, center.y - eye.y, center.z - eye.z};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const V3 v = apply(d.x, d.y, d.z);
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
        // Landing on exactly -len proves two things at once: the view looks down -z, and the
        // matrix does not scale.
        EXPECT_NEAR(v.z, -len, 1e-4f);
        // World up stays in the upper half of the view.
        EXPECT_GT(apply(0, 1, 0).y, 0.0f);
        EXPECT_FLOAT_EQ(m[15], 1.0f);
        EXPECT_FLOAT_EQ(m[3], 0.0f);
        EXPECT_FLOAT_EQ(m[12], 0.0f);
    }
    // An eye on +z looking at the origin already has OpenGL's default orientation. Element 14 is
    // expected to be 0, not -5, so the matrix holds no eye offset and a caller has to translate by
    // the eye separately. Indices 0, 5, 10 and 15 are the diagonal, hence i % 5.
    const auto identity = lookAtMatrix({0, 0, 5}, {0, 0, 0});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(identity[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-6f) << i;
}

// ---- Fog ------------------------------------------------------------------------------------

TEST(RenderFog, PerWorld) {
    // The flag matters for kind 2, where it moves the fog further out. Kind 7 has no fog of its
    // own and gets the values of kind 0 even with the flag set.
    struct Case {
        std::uint8_t kind;
        bool flag;
        FogSetup fog;
    };
    const std::vector<Case> cases = {
        {1, false, {{0.02f, 0.03f, 0.028f}, 9.0f, 18.5f}},
        {2, true, {{0.018f, 0.022f, 0.028f}, 7.5f, 18.5f}},
        {2, false, {{0.012f, 0.03f, 0.04f}, 5.0f, 13.8f}},
        {0, false, {{0.01f, 0.016f, 0.018f}, 4.8f, 13.5f}},
        {7, true, {{0.01f, 0.016f, 0.018f}, 4.8f, 13.5f}},
    };
    for (const Case& c : cases) {
        Scene3DGLFrame f;
        f.worldKind = c.kind;
        f.lunarFogFlag = c.flag;
        const FogSetup fog = fogForFrame(f);
        SCOPED_TRACE(int(c.kind));
        // Exact comparison is right here: the colours are constants handed through, not computed.
        EXPECT_EQ(fog.color, c.fog.color);
        EXPECT_FLOAT_EQ(fog.start, c.fog.start);
        EXPECT_FLOAT_EQ(fog.end, c.fog.end);
    }
}

// ---- Lights ---------------------------------------------------------------------------------

Scene3DGLFrame facilityFrame(int w, int h) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_FACILITY;
    f.gridWidth = w;
    f.gridHeight = h;
    // Code 0 gives off no light, so a frame starts with no lamps until a test sets some. A size of
    // 0 x 0 leaves the grid empty, for tests that use only the frame's own lights.
    f.objectCodes.assign(static_cast<std::size_t>(w * h), 0);
    // Turned off so that the light counts in the tests are not raised by one; tests of the
    // flashlight switch it on again.
    f.flashlightOn = false;
    return f;
}

Light3DGL lightAt(float x, float z, float radius = 3.0f, float intensity = 1.0f) {
    Light3DGL l;
    l.x = x;
    l.z = z;
    l.radius = radius;
    // Three different channels, so that a swapped colour component would show.
    l.color = {1.0f, 0.5f, 0.25f};
    l.intensity = intensity;
    return l;
}

// Looks up by GL light number, not by place in the plan, because number 1 is missing when the
// flashlight is off. The pointer refers into the plan passed in, so the plan must outlive it. Null
// means the number is not used.
const GlLightSetup* findLight(const LightPlan& lights, int index) {
    for (const auto& l : lights) {
        if (l.index == index) return &l;
    }
    return nullptr;
}

TEST(RenderLights, KeyLightAndFlashlightPerWorld) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool fogFlag;
        std::array<float, 4> ambient, diffuse;
        // dx and dz are offsets from the player, while y is a height above the floor.
        float dx, y, dz, constant, linear;
        std::array<float, 4> flashDiffuse;
    };
    const std::vector<Case> cases = {
        {"lunar flag", 2, true, {0.028f, 0.032f, 0.04f, 1}, {0.3f, 0.34f, 0.42f, 1}, -7, 11, 3, 0.88f, 0.018f,
         {0.94f, 0.98f, 1, 1}},
        {"lunar", 2, false, {0.03f, 0.045f, 0.058f, 1}, {0.16f, 0.24f, 0.3f, 1}, -7, 6.5f, 3, 0.7f, 0.038f,
         {0.94f, 0.98f, 1, 1}},
        {"facility", 0, false, {0.022f, 0.026f, 0.028f, 1}, {0.13f, 0.16f, 0.15f, 1}, -4, 7, 5.8f, 0.72f, 0.035f,
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = facilityFrame(4, 4);
        f.worldKind = c.kind;
        f.lunarFogFlag = c.fogFlag;
        f.playerX = 20.0f;
        f.playerZ = 10.0f;
        // The aim has length 5 on purpose. It must be normalised to (0.6, 0.8) before use, which
        // puts the flashlight 0.18 ahead of the player at (20.108, 10.144).
        f.aimX = 3.0f;
        f.aimZ = 4.0f;
        f.flashlightOn = true;
        std::vector<LightCandidate> scratch;
        const auto lights = planLights(f, scratch);
        // The 4 x 4 grid holds no lamps, leaving just the key light and the flashlight. Asserted
        // because both are indexed below.
        ASSERT_EQ(lights.size(), 2u);
        const GlLightSetup& key = lights[0];
        EXPECT_EQ(key.index, 0);
        EXPECT_EQ(key.ambient, c.ambient);
        EXPECT_EQ(key.diffuse, c.diffuse);
        EXPECT_FLOAT_EQ(key.position[0], 20.0f + c.dx);
        EXPECT_FLOAT_EQ(key.position[1], c.y);
        EXPECT_FLOAT_EQ(key.position[2], 10.0f + c.dz);
        EXPECT_FLOAT_EQ(key.position[3], 1.0f);
        EXPECT_FLOAT_EQ(key.constant, c.constant);
        EXPECT_FLOAT_EQ(key.linear, c.linear);

        const GlLightSetup& flash = lights[1];
        EXPECT_EQ(flash.index, 1);
        EXPECT_TRUE(flash.spot);
        EXPECT_NEAR(flash.position[0], 20.0f + 0.18f * 0.6f, 1e-5f);
        EXPECT_FLOAT_EQ(flash.position[1], 1.25f);
        EXPECT_NEAR(flash.position[2], 10.0f + 0.18f * 0.8f, 1e-5f);
        EXPECT_NEAR(flash.spotDirection[0], 0.6f, 1e-6f);
        // The downward tilt is added to a horizontal direction of length 1, so the whole vector is
        // slightly longer than 1.
        EXPECT_FLOAT_EQ(flash.spotDirection[1], -0.105f);
        EXPECT_NEAR(flash.spotDirection[2], 0.8f, 1e-6f);
        EXPECT_FLOAT_EQ(flash.spotCutoff, 40.0f);
        EXPECT_FLOAT_EQ(flash.spotExponent, 9.0f);
        EXPECT_EQ(flash.diffuse, c.flashDiffuse);
        EXPECT_TRUE(flash.specular);
        EXPECT_EQ(flash.ambient, (std::array<float, 4>{0, 0, 0, 1}));
        EXPECT_FLOAT_EQ(flash.constant, 0.018f);
        EXPECT_FLOAT_EQ(flash.linear, 0.01f);
        EXPECT_FLOAT_EQ(flash.quadratic, 0.0012f);
    }
}

// An aim of 0.0005 is far too short to use as it is; the spot direction must still come out with a
// horizontal length of 1.
TEST(RenderLights, FlashlightWithZeroAimPointsAlongPlusZ) {
    Scene3DGLFrame f = facilityFrame(1, 1);
    f.flashlightOn = true;
    f.aimX = 0.0f;
    f.aimZ = 0.0005f;
    std::vector<LightCandidate> scratch;
    const auto lights = planLights(f, scratch);
    const GlLightSetup* flash = findLight(lights, 1);
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->spotDirection[0], 0.0f);
    EXPECT_FLOAT_EQ(flash->spotDirection[2], 1.0f);
}

TEST(RenderLights, WithTheFlashlightOffTheNearestObjectStillStartsAtLight2) {
    Scene3DGLFrame f = facilityFrame(8, 8);
    f.playerX = 1.0f;
    f.playerZ = 1.0f;
    // The grid is stored row by row, so row 3, column 5 of a grid 8 wide is index 29. The lamp
    // stands at the tile's centre, half a tile in on both axes.
    f.objectCodes[3 * 8 + 5] = 20;  // (5.5, 3.5)
    std::vector<LightCandidate> scratch;
    const auto lights = planLights(f, scratch);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].index, 0);
    // Number 1 stays reserved for the flashlight. Lamps therefore keep their numbers when the
    // flashlight is switched, and the list index 1 holds GL light 2 here.
    EXPECT_EQ(findLight(lights, 1), nullptr);
    const GlLightSetup* l2 = findLight(lights, 2);
    ASSERT_NE(l2, nullptr);
    EXPECT_FLOAT_EQ(l2->position[0], 5.5f);
    EXPECT_FLOAT_EQ(l2->position[1], 1.25f);
    EXPECT_FLOAT_EQ(l2->position[2], 3.5f);
    // Colour is multiplied by intensity in the plan, for instance 0.12 * 0.42 = 0.0504 for red.
    // The linear term is 0.42 over the range, 0.42 / 2.8 = 0.15.
    EXPECT_NEAR(l2->diffuse[0], 0.12f * 0.42f, 1e-6f);
    EXPECT_NEAR(l2->diffuse[1], 0.78f * 0.42f, 1e-6f);
    EXPECT_NEAR(l2->diffuse[2], 0.72f * 0.42f, 1e-6f);
    EXPECT_FLOAT_EQ(l2->constant, 0.45f);
    EXPECT_NEAR(l2->linear, 0.42f / 2.8f, 1e-6f);
    EXPECT_FLOAT_EQ(l2->quadratic, 0.035f);
}

// The limit is compared as a squared distance and includes its edge: 100 is lit, 100.01 is not.
// The player keeps the frame's default position, so the light's x alone sets the distance.
TEST(RenderLights, RangeLimitIsTenTiles) {
    struct Case {
        float distSq;
        bool lit;
    };
    for (const Case& c : std::vector<Case>{{100.0f, true}, {100.01f, false}, {64.0f, true}}) {
        Scene3DGLFrame f = facilityFrame(0, 0);
        f.lights.push_back(lightAt(std::sqrt(c.distSq), 0.0f));
        std::vector<LightCandidate> scratch;
        const auto lights = planLights(f, scratch);
        EXPECT_EQ(findLight(lights, 2) != nullptr, c.lit) << c.distSq;
    }
}

// The lights are added out of order at distances 0.5 to 6. Each one's intensity is its rank by
// distance, so the brightness found under a GL number tells which light got there. Numbers 2 to 7
// must hold ranks 1 to 6, and the further six are dropped.
TEST(RenderLights, TwelveCandidatesLightOnlyTheSixNearest) {
    Scene3DGLFrame f = facilityFrame(0, 0);
    const std::vector<int> order = {7, 3, 11, 1, 9, 5, 12, 2, 8, 4, 10, 6};
    for (int d : order) f.lights.push_back(lightAt(0.0f, static_cast<float>(d) * 0.5f, 3.0f, static_cast<float>(d)));
    std::vector<LightCandidate> scratch;
    const auto lights = planLights(f, scratch);
    ASSERT_EQ(lights.size(), 7u);  // key light and six point lights
    for (int i = 0; i < 6; ++i) {
        const GlLightSetup* l = findLight(lights, 2 + i);
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->position[2], (i + 1) * 0.5f);
        EXPECT_FLOAT_EQ(l->diffuse[0], 1.0f * (i + 1));  // colour times intensity
    }
}

TEST(RenderLights, LightsAtNoNumberArePassedOverAndTheRestStayNearestFirst) {
    // Enough candidates that the sort leaves insertion sort: a NaN distance there broke the
    // ordering and could light a lamp at no position.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Scene3DGLFrame f = facilityFrame(0, 0);
    const std::vector<int> order = {5, 2, 6, 4, 1, 3};
    for (int i = 0; i < 24; ++i) {
        // Entries 1, 5, 9, 13, 17 and 21 are the real lights, at distances 5, 2, 6, 4, 1 and 3,
        // scattered among the 18 without a position.
        if (i % 4 == 1) {
            f.lights.push_back(lightAt(0.0f, static_cast<float>(order[static_cast<std::size_t>(i / 4)])));
        } else {
            // Half of these have a proper x and only z as NaN, so one bad coordinate has to be
            // enough to skip a light.
            f.lights.push_back(lightAt(i % 2 == 0 ? nan : 1.0f, nan));
        }
    }
    std::vector<LightCandidate> scratch;
    const auto lights = planLights(f, scratch);
    ASSERT_EQ(lights.size(), 7u);  // key light and the six lights at a position
    for (int i = 0; i < 6; ++i) {
        const GlLightSetup* l = findLight(lights, 2 + i);
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->position[0], 0.0f);
        EXPECT_FLOAT_EQ(l->position[2], static_cast<float>(i + 1));
    }
}

// The term is 0.42 divided by the range, held between 0.04 and 0.42. Range 5 gives 0.084. Ranges
// below 1 count as 1, and from 0.42 / 0.04 = 10.5 upwards the lower bound takes over.
TEST(RenderLights, LinearAttenuationByRange) {
    for (auto [range, linear] : std::vector<std::pair<float, float>>{
             {0.5f, 0.42f}, {1.0f, 0.42f}, {5.0f, 0.084f}, {20.0f, 0.04f}, {10.5f, 0.04f}}) {
        EXPECT_NEAR(pointLightLinearAttenuation(range), linear, 1e-6f) << range;
    }
}

// Codes 23, 25, 30 and 71 pulse with time, and their phase depends on the tile's column, for code
// 30 on the row too. That is why a case's place in the table appears in its expected intensity:
// code 30 is at index 5 and uses 0.8 * 5 + 0.3 * row. Inserting a case shifts the phases of those
// after it.
TEST(RenderLights, EmissiveObjectCodes) {
    struct Case {
        int code;
        std::array<float, 3> rgb;
        float intensity;
        float range;
    };
    // A time other than 0, so that a wrong frequency in one of the sines changes the result.
    const float t = 0.37f;
    const int row = 2;
    // Column of each case is its index in this table.
    const std::vector<Case> facility = {
        {20, {0.12f, 0.78f, 0.72f}, 0.42f, 2.8f},
        {22, {0.12f, 0.74f, 0.68f}, 0.72f, 4.0f},
        {23, {0.16f, 0.68f, 0.54f}, 0.62f + 0.14f * (0.5f + 0.5f * std::sin(2.3f * t + 2)), 4.2f},
        {25, {0.16f, 0.68f, 0.54f}, 0.62f + 0.14f * (0.5f + 0.5f * std::sin(2.3f * t + 3)), 5.4f},
        {27, {0.12f, 0.74f, 0.68f}, 0.72f, 4.0f},
        {30, {1.0f, 0.12f, 0.05f}, 0.72f + 0.22f * (0.5f + 0.5f * std::sin(7.4f * t + 0.8f * 5 + 0.3f * row)), 4.8f},
        {52, {0.12f, 0.74f, 0.68f}, 0.62f, 4.0f},
        {56, {0.28f, 0.72f, 0.62f}, 0.34f, 3.2f},
        {58, {0.12f, 0.74f, 0.68f}, 0.62f, 4.0f},
        {71, {1.0f, 0.48f, 0.1f}, 0.28f + 0.28f * std::max(std::sin(12 * t + 0.7f * 9), 0.0f), 3.1f},
        {74, {0.25f, 0.62f, 1.0f}, 0.68f, 4.0f},
        {21, {}, 0, 0},  // not emissive
    };
    // The grid is as wide as the table and 3 high, which makes row 2 its last row and checks that
    // the scan reaches it.
    Scene3DGLFrame f = facilityFrame(static_cast<int>(facility.size()), 3);
    f.sceneTime = t;
    for (std::size_t i = 0; i < facility.size(); ++i) f.objectCodes[row * facility.size() + i] = facility[i].code;
    std::vector<LightCandidate> out;
    gatherLightCandidates(f, out);
    // Only code 21 yields nothing. It stands last, so candidate i still matches case i in the loop
    // below.
    ASSERT_EQ(out.size(), facility.size() - 1);
    for (std::size_t i = 0; i + 1 < facility.size(); ++i) {
        SCOPED_TRACE(facility[i].code);
        EXPECT_FLOAT_EQ(out[i].x, i + 0.5f);
        EXPECT_FLOAT_EQ(out[i].z, row + 0.5f);
        EXPECT_FLOAT_EQ(out[i].r, facility[i].rgb[0]);
        EXPECT_FLOAT_EQ(out[i].g, facility[i].rgb[1]);
        EXPECT_FLOAT_EQ(out[i].b, facility[i].rgb[2]);
        EXPECT_NEAR(out[i].intensity, facility[i].intensity, 1e-5f);
        EXPECT_FLOAT_EQ(out[i].range, facility[i].range);
    }

    // The moon's defaults replace the facility's for the codes that keep them.
    f.worldKind = WORLD_KIND_LUNAR;
    // Gathering again replaces what the vector held. If it appended, out[6] would still be the
    // facility's entry for code 52, with intensity 0.62 instead of 0.58.
    gatherLightCandidates(f, out);
    const LightCandidate& code52 = out[6];
    EXPECT_FLOAT_EQ(code52.r, 0.2f);
    EXPECT_FLOAT_EQ(code52.g, 0.72f);
    EXPECT_FLOAT_EQ(code52.b, 0.92f);
    EXPECT_FLOAT_EQ(code52.intensity, 0.58f);
    EXPECT_FLOAT_EQ(code52.range, 4.6f);
    // Code 22 sets its own intensity but leaves the range to the world's default, so only the
    // range changes, from 4.0 to 4.6.
    EXPECT_FLOAT_EQ(out[1].intensity, 0.72f);  // code 22 keeps its own intensity
    EXPECT_FLOAT_EQ(out[1].range, 4.6f);
}

// Overlay lamps are read only when the overlay has an entry for each tile, here 6 * 4 = 24. Object
// lamps do not depend on it, and they come first in the result.
TEST(RenderLights, OverlayLampsNeedAFullOverlayGrid) {
    Scene3DGLFrame f = facilityFrame(6, 4);
    f.objectCodes[0] = 22;
    f.sceneTime = 1.3f;
    f.overlayCodes.assign(24, 0);
    // Row 1, column 3, index 9: the lamp's centre is (3.5, 1.5).
    f.overlayCodes[1 * 6 + 3] = 47;
    std::vector<LightCandidate> out;
    gatherLightCandidates(f, out);
    ASSERT_EQ(out.size(), 2u);
    const LightCandidate& lamp = out[1];
    EXPECT_FLOAT_EQ(lamp.x, 3.5f);
    EXPECT_FLOAT_EQ(lamp.z, 1.5f);
    EXPECT_FLOAT_EQ(lamp.r, 0.62f);
    EXPECT_FLOAT_EQ(lamp.g, 0.76f);
    EXPECT_FLOAT_EQ(lamp.b, 0.73f);
    EXPECT_FLOAT_EQ(lamp.range, 5.2f);
    const float t = 1.3f;
    // Each tile gets its own phase so that neighbouring lamps do not flicker together; this one's
    // is 6.106.
    const float p = 1.731f * 3 + 0.913f * 1;
    float i = 0.88f + 0.12f * std::sin(2.9f * t + p);
    // The fast sine runs at 17 + 2.1 * 4 = 25.4 here. At t = 1.3 it is about 0.78, below 0.91, so
    // the lamp is not dimmed and its intensity is about 0.48.
    if (std::sin((17 + 2.1f * ((1 + 3) % 5)) * t + 4 * p) > 0.91f) i *= 0.22f;
    EXPECT_NEAR(lamp.intensity, i * 0.58f, 1e-5f);

    // One entry short. The whole overlay must be passed over, not read up to its end, and the
    // object lamp with code 22 is left alone.
    f.overlayCodes.resize(23);
    gatherLightCandidates(f, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].intensity, 0.72f);
}

// The flicker drops a lamp to 22 % of its light whenever the fast sine passes 0.91.
TEST(RenderLights, OverlayLampFlickers) {
    Scene3DGLFrame f = facilityFrame(1, 1);
    // With no object codes the overlay lamp is the only candidate, which also shows that overlay
    // lamps do not need the object grid.
    f.objectCodes.clear();
    f.overlayCodes = {47};
    int dim = 0;
    int bright = 0;
    for (int step = 0; step < 400; ++step) {
        // Covers four seconds in steps of 0.01. At tile (0, 0) the fast sine runs at 17, a period
        // of about 0.37 s, so several full flickers fall inside and each gets many samples.
        f.sceneTime = step * 0.01f;
        std::vector<LightCandidate> out;
        gatherLightCandidates(f, out);
        ASSERT_EQ(out.size(), 1u);
        // Splits the two states with room to spare: dimmed light reaches at most 0.22 * 0.58 =
        // 0.128, undimmed at least 0.76 * 0.58 = 0.441.
        if (out[0].intensity < 0.3f) {
            ++dim;
        } else {
            ++bright;
        }
        EXPECT_LE(out[0].intensity, 0.58f + 1e-6f);
        EXPECT_GE(out[0].intensity, 0.76f * 0.22f * 0.58f - 1e-6f);
    }
    EXPECT_GT(dim, 0);
    // The sine is above 0.91 for only about 14 % of its period, so bright samples must outnumber
    // dim ones.
    EXPECT_GT(bright, dim);
}

// This world uses a fixed set of seven lamps on GL numbers 1 to 7 beside the key light. Number 1
// is therefore an ordinary lamp here, not a spot, and the frame's own lights are ignored.
TEST(RenderLights, SafeRoomLamps) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_SAFE_ROOM;
    f.playerX = 9.0f;
    f.playerZ = 4.0f;
    f.flashlightOn = true;  // no flashlight in the safe room
    f.lights.push_back(lightAt(9.0f, 4.0f));  // and no candidates
    std::vector<LightCandidate> scratch;
    auto lights = planLights(f, scratch);
    ASSERT_EQ(lights.size(), 8u);
    EXPECT_EQ(lights[0].ambient, (std::array<float, 4>{0.095f, 0.11f, 0.1f, 1}));
    EXPECT_EQ(lights[0].diffuse, (std::array<float, 4>{0.34f, 0.4f, 0.36f, 1}));
    EXPECT_FLOAT_EQ(lights[0].position[0], 7.0f);
    EXPECT_FLOAT_EQ(lights[0].position[1], 6.2f);
    EXPECT_FLOAT_EQ(lights[0].position[2], 8.6f);
    EXPECT_FLOAT_EQ(lights[0].constant, 0.82f);
    EXPECT_FLOAT_EQ(lights[0].linear, 0.025f);
    // Holds x, z, red, green, blue and intensity of the first lamp. The height is not in it, as
    // the check against 2.15 shows.
    const std::array<float, 6> first{5.5f, 1.7f, 1.0f, 0.9f, 0.72f, 0.9f};
    EXPECT_EQ(lights[1].index, 1);
    EXPECT_FALSE(lights[1].spot);
    EXPECT_FLOAT_EQ(lights[1].position[0], first[0]);
    EXPECT_FLOAT_EQ(lights[1].position[1], 2.15f);
    EXPECT_FLOAT_EQ(lights[1].position[2], first[1]);
    EXPECT_FLOAT_EQ(lights[1].diffuse[1], first[3] * first[5]);
    EXPECT_FLOAT_EQ(lights[1].constant, 0.38f);
    EXPECT_FLOAT_EQ(lights[1].linear, 0.08f);
    EXPECT_FLOAT_EQ(lights[1].quadratic, 0.02f);
    EXPECT_EQ(lights[7].index, 7);
    EXPECT_FLOAT_EQ(lights[7].position[0], 16.9f);

    // Far to the right only the last lamp is within reach (squared distance limit 110).
    for (auto [distSq, lit] : std::vector<std::pair<float, bool>>{{109.9f, true}, {110.1f, false}}) {
        // Standing at the last lamp's z and to its right makes the x offset the whole distance.
        f.playerX = 16.9f + std::sqrt(distSq);
        f.playerZ = 6.9f;
        lights = planLights(f, scratch);
        ASSERT_EQ(lights.size(), lit ? 2u : 1u) << distSq;
        if (lit) {
            // Lamps in reach are numbered without gaps, so the seventh lamp moves down to GL light
            // 1 when the other six are too far away.
            EXPECT_EQ(lights[1].index, 1);
            EXPECT_FLOAT_EQ(lights[1].position[0], 16.9f);
            EXPECT_NEAR(lights[1].diffuse[0], 0.28f * 0.86f, 1e-6f);
        }
    }
}

// ---- Picking --------------------------------------------------------------------------------

TEST(RenderPicking, GroundPointsOn1280x720) {
    struct Case {
        const char* name;
        // The pointer position in window units, with y counted from the top.
        float wx, wy;
        float dx, dz;  // offset from the focus
    };
    // The eye is 6.35 up and 7.9 back, and the view axis drops 5.67 over 7.94. It meets the floor
    // at 7.9 - 6.35 * 7.94 / 5.67 = -0.992 from the player. The top edge looks 23.75 degrees
    // higher, only about 11.8 below the horizontal, and so hits much further off. Moving right
    // along the middle row changes x and leaves z as it was.
    const std::vector<Case> cases = {
        {"centre", 640, 360, 0.0f, 7.9f - 6.35f * 7.94f / 5.67f},
        {"top middle", 640, 0, 0.0f, -22.55f},
        {"right middle", 1280, 360, 8.55f, -0.992f},
    };
    // Player x and z, then aim x and z; the zero aim keeps the look point straight ahead.
    const std::array<float, 4> focus{14.0f, 9.0f, 0.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float gx = 0, gz = 0;
        ASSERT_TRUE(pickGround(focus, 1280, 720, 1280, 720, c.wx, c.wy, gx, gz));
        EXPECT_NEAR(gx, 14.0f + c.dx, 0.01f);
        EXPECT_NEAR(gz, 9.0f + c.dz, 0.01f);
    }
    // A high-density window: window units are half the pixels, the point is the same.
    float gx = 0, gz = 0;
    // (640, 180) is the right middle of a 640 x 360 window, so x must match the earlier case: 14 +
    // 8.55 = 22.55.
    ASSERT_TRUE(pickGround(focus, 640, 360, 1280, 720, 640, 180, gx, gz));
    EXPECT_NEAR(gx, 22.55f, 0.01f);
    EXPECT_NEAR(gz, 9.0f - 0.992f, 0.01f);
}

TEST(RenderPicking, AimShiftsTheLookPoint) {
    // The view axis passes through the look point, 0.68 up, so its ground hit lies beyond it.
    const std::array<float, 4> focus{5.0f, 5.0f, 2.0f, 0.0f};
    // The aim's length counts here: (2, 0) shifts the look point by 2 * 0.46 = 0.92. Following the
    // axis on to the floor stretches that by 6.35 / 5.67 = 1.12, giving x = 6.03 and z = 4.008.
    float gx = 0, gz = 0;
    ASSERT_TRUE(pickGround(focus, 1280, 720, 1280, 720, 640, 360, gx, gz));
    const float tx = 5.0f + 0.92f;
    const float scale = 6.35f / 5.67f;  // eye height over the drop to the look point
    EXPECT_NEAR(gx, 5.0f + (tx - 5.0f) * scale, 1e-3f);
    EXPECT_NEAR(gz, 12.9f + (4.96f - 12.9f) * scale, 1e-3f);
}

// Sizes of zero would be divided by, and a ray at or above the horizon has no floor point ahead of
// it. At y = -900 the pointer is 3.5 half-heights above the centre, about 57 degrees up from an
// axis that points only 35.5 degrees down.
TEST(RenderPicking, Rejects) {
    const std::array<float, 4> focus{1.0f, 1.0f, 0.0f, 0.0f};
    struct Case {
        const char* name;
        float ww, wh, pw, ph, wx, wy;
    };
    const std::vector<Case> cases = {
        {"zero window width", 0, 720, 1280, 720, 10, 10},
        {"zero window height", 1280, 0, 1280, 720, 10, 10},
        {"zero pixel width", 1280, 720, 0, 720, 10, 10},
        {"zero pixel height", 1280, 720, 1280, 0, 10, 10},
        {"ray above the horizon", 1280, 720, 1280, 720, 640, -900},
    };
    for (const Case& c : cases) {
        // Values that no pick would plausibly give, to show that a refused pick leaves the
        // caller's variables untouched.
        float gx = -7.0f, gz = -8.0f;
        EXPECT_FALSE(pickGround(focus, c.ww, c.wh, c.pw, c.ph, c.wx, c.wy, gx, gz)) << c.name;
        EXPECT_EQ(gx, -7.0f) << c.name;
        EXPECT_EQ(gz, -8.0f) << c.name;
    }
}

// Scales to the 640 x 360 canvas without limiting the result: x = -64 in 1280 pixels becomes -32,
// and y = 1440 in 720 becomes 720. Callers must expect points off the canvas.
TEST(RenderPicking, WindowToCanvas) {
    struct Case {
        int pw, ph;
        float wx, wy;
        bool ok;
        float hx, hy;
    };
    const std::vector<Case> cases = {
        {1280, 720, 1280, 720, true, 640, 360}, {1920, 1080, 960, 540, true, 320, 180},
        {1280, 720, -64, 1440, true, -32, 720}, {0, 720, 5, 5, false, 0, 0},
        {1280, 0, 5, 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        float hx = -1, hy = -1;
        EXPECT_EQ(mapWindowToCanvas(c.pw, c.ph, c.wx, c.wy, hx, hy), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(hx, c.hx);
            EXPECT_FLOAT_EQ(hy, c.hy);
        } else {
            EXPECT_EQ(hx, -1);
            EXPECT_EQ(hy, -1);
        }
    }
}

// The look point shows at the canvas centre; a point as far right of it as the half-width of the
// view at its depth shows at the right edge; a point behind the eye shows nowhere.
TEST(RenderProjection, LookPointAtTheCentreAndTheViewsEdgeAtTheCanvasEdge) {
    Scene3DGLFrame f;
    f.playerX = 10.0f;
    f.playerZ = 10.0f;
    // With no aim the look point has the player's x, so a step along x is a step straight to the
    // right in the view.
    f.aimX = 0.0f;
    f.aimZ = 0.0f;
    const CameraSetup cam = computeCamera(1280, 720, f);
    float hx = -1, hy = -1;
    ASSERT_TRUE(projectToCanvas(cam, cam.center, hx, hy));
    EXPECT_NEAR(hx, 320.0f, 1e-3f);
    EXPECT_NEAR(hy, 180.0f, 1e-3f);
    // Eye (10, 6.35, 17.9), look point (10, 0.68, 9.96): 9.75667 ahead; tan 23.75 deg = 0.440011.
    const float halfWidth = 9.75667f * 0.440011f * (1280.0f / 720.0f);
    ASSERT_TRUE(projectToCanvas(cam, {cam.center.x + halfWidth, cam.center.y, cam.center.z}, hx, hy));
    EXPECT_NEAR(hx, 640.0f, 0.05f);
    EXPECT_NEAR(hy, 180.0f, 1e-3f);
    hx = -1;
    // This point is at the eye's height but 0.6 behind it. Dividing by its negative depth would
    // mirror it onto the canvas, so it is refused and hx keeps its value.
    EXPECT_FALSE(projectToCanvas(cam, {10.0f, 6.35f, 18.5f}, hx, hy));
    EXPECT_EQ(hx, -1);
}

// A floor point picked under a window position shows at that position on the canvas again.
TEST(RenderProjection, TheFloorPointUnderThePointerProjectsBackUnderIt) {
    // The same four numbers go to pickGround as the focus and into the frame for computeCamera.
    // Both must build the same unzoomed camera, or the way there and back would not meet.
    const std::array<float, 4> focus{12.0f, 9.0f, 0.6f, -0.8f};
    Scene3DGLFrame f;
    f.playerX = focus[0];
    f.playerZ = focus[1];
    f.aimX = focus[2];
    f.aimZ = focus[3];
    const CameraSetup cam = computeCamera(1280, 720, f);
    for (auto [wx, wy] : std::vector<std::pair<float, float>>{{640, 360}, {100, 650}, {1200, 420}, {300, 200}}) {
        SCOPED_TRACE(testing::Message() << wx << "," << wy);
        float gx = 0, gz = 0;
        ASSERT_TRUE(pickGround(focus, 1280, 720, 1280, 720, wx, wy, gx, gz));
        float hx = 0, hy = 0;
        ASSERT_TRUE(projectToCanvas(cam, {gx, 0.0f, gz}, hx, hy));
        // 1280 window pixels cover 640 canvas units, so (1200, 420) has to return as (600, 210).
        EXPECT_NEAR(hx, wx / 2.0f, 0.05f);
        EXPECT_NEAR(hy, wy / 2.0f, 0.05f);
    }
}

// ---- Melee swing ----------------------------------------------------------------------------

TEST(RenderMelee, SwingPose) {
    struct Case {
        // p is the swing's progress; values outside 0..1 hold the first or last pose.
        float p, pitch, yaw;
    };
    // Pitch is 28 * sin(pi * p) - 18, so it peaks at 10 halfway and returns to -18. Yaw sweeps 154
    // degrees from -72 to 82 but not evenly: it has covered 8 % at p = 0.2 and 42.5 % at 0.5.
    const std::vector<Case> cases = {
        {-0.1f, -18.0f, -72.0f}, {0.0f, -18.0f, -72.0f}, {0.2f, 28.0f * std::sin(0.2f * PI) - 18.0f, -59.68f},
        {0.5f, 10.0f, -6.55f},   {1.0f, -18.0f, 82.0f},  {1.3f, -18.0f, 82.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(meleePitchDeg(c.p), c.pitch, 1e-4f) << c.p;
        EXPECT_NEAR(meleeYawDeg(c.p), c.yaw, 1e-3f) << c.p;
    }
}

// Headings are measured from +z towards +x, so x comes first in the arctangent: (3, 0) is 90 and
// (-1, 1) is -45. An aim as short as 0.0005 counts as none and gives 0, not the 90 its direction
// would suggest.
TEST(RenderMelee, Heading) {
    EXPECT_FLOAT_EQ(aimHeadingDeg(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(aimHeadingDeg(0.0005f, 0.0f), 0.0f);
    EXPECT_NEAR(aimHeadingDeg(3.0f, 0.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(aimHeadingDeg(0.0f, -2.0f), 180.0f, 1e-4f);
    EXPECT_NEAR(aimHeadingDeg(-1.0f, 1.0f), -45.0f, 1e-4f);
}

// ---- Floor and atlas cells ------------------------------------------------------------------

TEST(RenderFloor, ShadePattern) {
    // Tile 5 at row 0, column 0 gives 15 & 3 = 3, the darkest of the four greys: 0.74 - 3 *
    // 0.01332 = 0.70004.
    EXPECT_NEAR(floorTileShade(5, 0, 0), 0.70004f, 1e-6f);
    EXPECT_NEAR(floorTileShade(0, 0, 0), 0.74f, 1e-6f);
    const std::vector<float> greys = {0.74f, 0.72668f, 0.71336f, 0.70004f};
    // The strides 7 and 5 share no factor with 4, so the skipped tiles and columns still leave all
    // four greys covered.
    for (int tile = 0; tile < 256; tile += 7) {
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 48; col += 5) {
                const float s = floorTileShade(tile, row, col);
                const int k = (3 * tile + 11 * row + 17 * col) & 3;
                EXPECT_NEAR(s, greys[static_cast<std::size_t>(k)], 1e-6f);
            }
        }
    }
}

// Cells are 32 pixels square and counted row by row: in an atlas 8 columns wide, tile 10 is column
// 2, row 1. Tiles past the end take the last cell, so 99 becomes 31, and negative ones take the
// first.
TEST(RenderFloor, TileAtlasCells) {
    struct Case {
        const char* name;
        int w, h, tile, col, row;
    };
    const std::vector<Case> cases = {
        {"narrow atlas has one column", 32, 128, 2, 0, 2},  // height 128 gives 4 rows
        {"first", 256, 128, 0, 0, 0},
        {"second row", 256, 128, 10, 2, 1},
        {"past the end", 256, 128, 99, 7, 3},
        {"negative", 256, 128, -4, 0, 0},
        {"tiny atlas", 16, 16, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AtlasCell cell = tileAtlasCell(c.w, c.h, c.tile);
        const int expectRow = c.row;
        EXPECT_EQ(cell.column, c.col);
        EXPECT_EQ(cell.row, expectRow);
        EXPECT_FLOAT_EQ(cell.s0, c.col * 32.0f / c.w);
        // Coordinates are divided by the real atlas size. The 16 x 16 atlas still counts as one
        // cell, so its right edge is 32 / 16 = 2.
        EXPECT_FLOAT_EQ(cell.s1, (c.col + 1) * 32.0f / c.w);
        EXPECT_FLOAT_EQ(cell.t0, expectRow * 32.0f / c.h);
        EXPECT_FLOAT_EQ(cell.t1, (expectRow + 1) * 32.0f / c.h);
    }
}

TEST(RenderPrimitivesMaths, BillboardCells) {
    // 128 x 64 sheet of 32 x 32 cells: 4 columns, 2 rows.
    AtlasCell c = billboardCell(128, 64, 9, -2, 32, 32);
    // Column and row are limited separately: column 9 becomes 3 and row -2 becomes 0.
    EXPECT_EQ(c.column, 3);
    EXPECT_EQ(c.row, 0);
    EXPECT_FLOAT_EQ(c.s0, 0.75f);
    EXPECT_FLOAT_EQ(c.s1, 1.0f);
    EXPECT_FLOAT_EQ(c.t0, 0.0f);
    EXPECT_FLOAT_EQ(c.t1, 0.5f);
    // Cell width 0 counts columns as if 1 wide but maps to a zero-width strip.
    c = billboardCell(128, 64, 5, 1, 0, 32);
    // Column 5 is kept because 128 columns of width 1 are assumed. The texture edges use the real
    // width 0, so both are 0.
    EXPECT_EQ(c.column, 5);
    EXPECT_FLOAT_EQ(c.s0, 0.0f);
    EXPECT_FLOAT_EQ(c.s1, 0.0f);
    EXPECT_FLOAT_EQ(c.t0, 0.5f);
}

// Takes one running index where billboardCell takes a column and a row. Index 4 in 3 columns is
// column 1, row 1; 40 is pulled back to the last cell, 5, and -1 to cell 0.
TEST(RenderPrimitivesMaths, GroundCardCells) {
    // 96 x 64 of 32 x 32: 3 x 2 cells.
    AtlasCell c = groundCardCell(96, 64, 4, 32, 32);
    EXPECT_EQ(c.column, 1);
    EXPECT_EQ(c.row, 1);
    c = groundCardCell(96, 64, 40, 32, 32);
    EXPECT_EQ(c.column, 2);
    EXPECT_EQ(c.row, 1);
    c = groundCardCell(96, 64, -1, 32, 32);
    EXPECT_EQ(c.column, 0);
    EXPECT_EQ(c.row, 0);
    // A cell larger than the sheet still gives one cell.
    c = groundCardCell(16, 16, 3, 32, 32);
    EXPECT_EQ(c.column, 0);
    EXPECT_FLOAT_EQ(c.s1, 2.0f);
}

// A negative index must still give a palette colour and not read before the table.
TEST(RenderTints, PaletteClamp) {
    EXPECT_EQ(tintPaletteColor(15), (std::array<float, 3>{0.86f, 0.88f, 0.84f}));
    EXPECT_EQ(tintPaletteColor(-3), (std::array<float, 3>{0.20f, 0.24f, 0.25f}));
    EXPECT_EQ(tintPaletteColor(6), (std::array<float, 3>{0.92f, 0.48f, 0.10f}));
}

// Orange is the fallback: kinds without a style of their own, such as -1 and 14, must still draw a
// visible tracer.
TEST(RenderTracers, StyleByKind) {
    struct Case {
        int kind;
        TracerStyle style;
    };
    const TracerStyle orange{1.0f, 0.62f, 0.18f, 2.2f};
    const std::vector<Case> cases = {
        {0, orange},
        {1, {0.35f, 0.95f, 1.0f, 2.6f}},
        {5, orange},
        {9, orange},
        {10, {0.26f, 0.92f, 0.48f, 2.2f}},
        {11, {0.24f, 0.74f, 1.0f, 2.8f}},
        {12, {0.40f, 0.88f, 1.0f, 3.0f}},
        {13, {1.0f, 0.48f, 0.10f, 3.2f}},
        {14, orange},
        {-1, orange},
    };
    for (const Case& c : cases) {
        const TracerStyle s = tracerStyle(c.kind);
        EXPECT_FLOAT_EQ(s.r, c.style.r) << c.kind;
        EXPECT_FLOAT_EQ(s.g, c.style.g) << c.kind;
        EXPECT_FLOAT_EQ(s.b, c.style.b) << c.kind;
        EXPECT_FLOAT_EQ(s.width, c.style.width) << c.kind;
    }
}

// The lunar world has its own table, so kind 7 has radius 0.76 in one and 0.86 in the other. Kinds
// outside the table return false, and the style is then not to be used.
TEST(RenderActors, ShadowStyles) {
    struct Case {
        bool lunar;
        int kind;
        bool ok;
        float radius, strength;
    };
    const std::vector<Case> cases = {
        {false, 0, true, 0.34f, 0.5f},  {false, 4, true, 0.52f, 0.6f},  {false, 7, true, 0.76f, 0.68f},
        {true, 1, true, 0.28f, 0.43f},  {true, 3, true, 0.27f, 0.36f},  {true, 7, true, 0.86f, 0.72f},
        {false, 8, false, 0, 0},        {true, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        ShadowStyle s;
        EXPECT_EQ(enemyShadowStyle(c.lunar, c.kind, s), c.ok) << c.kind;
        if (c.ok) {
            EXPECT_FLOAT_EQ(s.radius, c.radius);
            EXPECT_FLOAT_EQ(s.strength, c.strength);
        }
    }
}

// ---- Pass order -----------------------------------------------------------------------------

std::vector<std::string> passNames(const Scene3DGLFrame& f) {
    const ScenePassList list = scenePassOrder(f);
    std::vector<std::string> names;
    // Only the first count entries belong to this frame, so the loop must not run over the whole
    // array.
    for (int i = 0; i < list.count; ++i) names.push_back(scenePassName(list.passes[static_cast<std::size_t>(i)]));
    return names;
}

// Whole lists are compared, so both a missing pass and a swapped pair fail. Decals depend on
// overlay codes and are left out of the safe room even when those exist; colour tints add a pass
// in the safe room only. The level-up effect goes between player and weapon, and the HUD overlay
// comes last.
TEST(RenderPassOrder, PerWorldKind) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool overlays, tints, levelUp;
        Names passes;
    };
    const std::vector<Case> cases = {
        {"facility", 0, true, true, false,
         {"drawFloor", "drawDecals", "drawSceneObjects", "drawWarehouseLightingPass", "drawWorldFx",
          "drawAtmosphere", "drawPickups", "drawActors", "drawPlayer", "drawWeapon", "drawProjectiles",
          "drawHudOverlay"}},
        {"kind 7 without decals", 7, false, false, false,
         {"drawFloor", "drawSceneObjects", "drawWarehouseLightingPass", "drawWorldFx", "drawAtmosphere",
          "drawPickups", "drawActors", "drawPlayer", "drawWeapon", "drawProjectiles", "drawHudOverlay"}},
        {"safe room with tints and level-up", 1, true, true, true,
         {"drawSafeRoom", "drawSafeRoomColorTints", "drawActors", "drawPlayer", "drawLevelUpFx", "drawWeapon",
          "drawProjectiles", "drawSafeRoomHudOverlay"}},
        {"safe room bare", 1, false, false, false,
         {"drawSafeRoom", "drawActors", "drawPlayer", "drawWeapon", "drawProjectiles", "drawSafeRoomHudOverlay"}},
        {"lunar", 2, true, true, true,
         {"drawLunarScene", "drawDecals", "drawWorldFx", "drawAtmosphere", "drawPickups", "drawActors",
          "drawPlayer", "drawLevelUpFx", "drawWeapon", "drawProjectiles", "drawLunarHudOverlay"}},
        {"lunar without decals", 2, false, false, false,
         {"drawLunarScene", "drawWorldFx", "drawAtmosphere", "drawPickups", "drawActors", "drawPlayer",
          "drawWeapon", "drawProjectiles", "drawLunarHudOverlay"}},
    };
    for (const Case& c : cases) {
        Scene3DGLFrame f;
        f.worldKind = c.kind;
        // One entry is enough, even with code 0: the pass depends on the overlay being there, not
        // on what it holds.
        if (c.overlays) f.overlayCodes = {0};
        if (c.tints) f.colorTints.push_back({});
        f.levelUpActive = c.levelUp;
        EXPECT_EQ(passNames(f), c.passes) << c.name;
    }
}

// Needs all three at once: screen 2, no creation under way and at least one operative. Each
// refused row breaks at least one of these.
TEST(RenderPassOrder, OperativePreviewOnTheBayOnly) {
    struct Case {
        std::uint8_t screen;
        bool create;
        int count;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{
             {2, false, 1, true}, {2, false, 0, false}, {2, true, 3, false}, {3, false, 3, false}, {0, false, 5, false}}) {
        EXPECT_EQ(uiShowsOperativePreview(c.screen, c.create, c.count), c.shown)
            << int(c.screen) << " " << c.create << " " << c.count;
    }
}

}  // namespace
}  // namespace vn
