// The renderer's GL side under a real context: the state each primitive and pass leaves behind,
// the camera, fog and light set-up, a few pixels of the level geometry, the frame passes with
// their pass order, and picking on the renderer's own window.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gl_state_check.h"
#include "render/render_camera.h"
#include "render/renderer3d_gl.h"
#include "renderer_gl_fixture.h"

namespace vn {
namespace {

using test::Blend;
using test::expectColour;
using test::Leaves;

// Adds a front view to the fixture's top view. Floor geometry is checked from above through
// floorPixel, while upright things such as glows, sparks and labels are checked from the front
// through pixelAt.
class RenderPasses : public test::RendererGlTest {
protected:
    // Front orthographic view of [-1, 1] x [-1, 1] looking down -z.
    void frontView() {
        // The top view is set first for the rest of its set-up; only its two matrices are then
        // replaced.
        topDownView();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The depth range of -10 to 10 puts the plane z = 0, where the tests draw, in the middle
        // of the volume.
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Colour of the back buffer at a point of the current orthographic view, in [0, 1] of the window.
    std::array<int, 3> pixelAt(float fx, float fy) {
        // A view coordinate v in [-1, 1] becomes the fraction (v + 1) / 2, so x = 0.45 is read at
        // 0.725. The fraction must stay below 1, because 1 gives pw, one past the last column.
        return pixel(static_cast<int>(fx * static_cast<float>(pw)), static_cast<int>(fy * static_cast<float>(ph)));
    }
};

// ---- GL state left by each primitive and pass ----------------------------------------------

Scene3DGLFrame smallRoom() {
    // A 4 x 3 room with some input for each of the passes that take it below, including awkward
    // input, so that the state rules also cover the paths that skip or replace data.
    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 3;
    f.floorTiles = {1, 2, 3, 4, 5, 6};  // shorter than the grid
    f.objectCodes.assign(12, 0);
    // One code for each of the 12 cells, row by row. Code 47 is one that the decal pass passes
    // over, and 0 is an empty cell.
    f.overlayCodes = {0, 92, 93, 41, 42, 47, 0, 0, 0, 0, 0, 91};
    // The second tint names column 9 of a grid four wide, so the tint pass has to skip it and
    // still leave the promised state.
    f.colorTints = {{1, 1, 4}, {9, 0, 2}};
    f.projectiles = {{1, 1, 1, 0, 0}, {2, 2, 0, 0, 1}, {3, 1, 0.0005f, 0, 12}};
    f.laserSight = true;
    f.muzzleX = 1.0f;
    f.muzzleZ = 1.0f;
    f.aimLaserEnd = {3.0f, 2.0f};
    // The first actor keeps the default kind, so the actor pass meets three different kinds in one
    // call.
    f.actors.resize(3);
    f.actors[1].kind = 7;
    f.actors[2].kind = 9;
    f.meleeProgress = 0.4f;
    return f;
}

TEST_F(RenderPasses, EveryPrimitiveAndPassLeavesTheStateItPromises) {
    const Scene3DGLFrame room = smallRoom();
    Scene3DGLFrame noOverlays = room;
    // Without overlays the decal pass has nothing to draw. Its rule therefore lists no changes,
    // while the rule for the full room does.
    noOverlays.overlayCodes.clear();
    Scene3DGLFrame defaultMelee = room;
    defaultMelee.meleeKind = 11;
    Scene3DGLFrame knife = room;
    knife.meleeKind = 0;

    // The table fixes the contract between the drawing calls: a pass may rely on what the one
    // before it leaves. Changing what a primitive leaves behind means changing its row and looking
    // at the callers that depend on it.
    const std::vector<test::GlStateRule> rules = {
        {"drawBoxAt", [](Renderer3DGL& g) { g.drawBoxAt(1, 0, 1, 0.5f, 0.5f, 0.5f, 1, 0, 0); },
         Leaves::Kept, Leaves::Kept, Leaves::Off},
        {"drawBox", [](Renderer3DGL& g) { g.drawBox(1, 1, 0.5f, 0.5f, 0.01f, 1, 0, 0); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawVoxelLimb", [](Renderer3DGL& g) { g.drawVoxelLimb(1, 1, 1, 0.2f, 0.2f, 0.6f, 30, -20, 1, 1, 1); },
         Leaves::Kept, Leaves::Kept, Leaves::Off},
        {"drawShadow", [](Renderer3DGL& g) { g.drawShadow(1, 1, 0.4f, 0.5f); }},
        {"drawBillboard",
         [](Renderer3DGL& g) { g.drawBillboard(g.enemyTexture(0), 1, 1, 0.6f, 0.9f, 0, 0, 1, 1, 1, 1, 1, 1); },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::On},
        {"drawBillboardLayer",
         [](Renderer3DGL& g) {
             g.drawBillboardLayer(g.enemyTexture(1), 1, 0.3f, 1, 0.6f, 0.5f, 3, 3, 1, 1, 0.7f, 1, 1, 1);
         },
         Leaves::Kept, Leaves::Kept, Leaves::Off},
        {"drawGlowBillboard", [](Renderer3DGL& g) { g.drawGlowBillboard(1, 0.5f, 1, 0.3f, 1, 0.5f, 0, 0.8f); },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
        {"drawSparkStreak", [](Renderer3DGL& g) { g.drawSparkStreak(1, 0.5f, 1, 0, 0, 0, 0.4f, 1, 1, 0, 1); },
         Leaves::Kept, Leaves::Kept, Leaves::Kept, Leaves::Kept, Blend::Normal},
        {"drawParticleCross", [](Renderer3DGL& g) { g.drawParticleCross(1, 0.5f, 1, 0.2f, 1, 1, 1, 0.5f); },
         Leaves::Kept, Leaves::Kept, Leaves::Kept, Leaves::Kept, Blend::Normal},
        {"drawWorldLabel", [](Renderer3DGL& g) { g.drawWorldLabel("LV 4 HUSK", 1, 1.2f, 1, 0.0125f, 1, 1, 1, 1); }},
        {"drawAtlasFloorTile", [](Renderer3DGL& g) { g.drawAtlasFloorTile(3, 0, 0, 0.7f); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawSafeTileTop", [](Renderer3DGL& g) { g.drawSafeTileTop(3, 0, 0, 0.7f); }, Leaves::Kept, Leaves::Kept,
         Leaves::Off},
        {"drawLunarFloorTile", [](Renderer3DGL& g) { g.drawLunarFloorTile(3, 0, 0, 0.7f); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawTexturedBoxTile", [](Renderer3DGL& g) { g.drawTexturedBoxTile(1, 1, 0.8f, 0.8f, 0.7f, 4, 0.9f); },
         Leaves::Kept, Leaves::Kept, Leaves::Off},
        {"drawHybridPropTile", [](Renderer3DGL& g) { g.drawHybridPropTile(1, 1, 0.8f, 0.8f, 0.7f, 4, 0.9f); },
         Leaves::Kept, Leaves::On, Leaves::Off},
        {"drawAtlasGroundCard",
         [](Renderer3DGL& g) { g.drawAtlasGroundCard(g.industrialAtlas, 0, 1, 1, 1, 1, 0.8f, 0.8f, 1, 30); }},
        {"drawTerminal", [](Renderer3DGL& g) { g.drawTerminal(1, 1, true); }, Leaves::On, Leaves::On, Leaves::Off,
         Leaves::Kept, Blend::Normal},
        {"drawSafePropFace", [](Renderer3DGL& g) { g.drawSafePropFace(0, 1, 0, 1, 0.8f, 1, 45, 1); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawLunarPropFace", [](Renderer3DGL& g) { g.drawLunarPropFace(0, 1, 0, 1, 0.8f, 1, 1); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawSafeRoomColorTints", [room](Renderer3DGL& g) { g.drawSafeRoomColorTints(room); }, Leaves::Kept,
         Leaves::Kept, Leaves::Kept, Leaves::Kept, Blend::Normal},
        {"drawFloor", [room](Renderer3DGL& g) { g.drawFloor(room); }, Leaves::On, Leaves::On, Leaves::Off},
        {"drawDecals", [room](Renderer3DGL& g) { g.drawDecals(room); }, Leaves::Kept, Leaves::On, Leaves::Off,
         Leaves::On},
        {"drawDecals without overlays", [noOverlays](Renderer3DGL& g) { g.drawDecals(noOverlays); }},
        {"drawProjectiles", [room](Renderer3DGL& g) { g.drawProjectiles(room); }, Leaves::Kept, Leaves::Kept,
         Leaves::Kept, Leaves::Kept, Blend::Normal},
        {"drawAimLaser", [room](Renderer3DGL& g) { g.drawAimLaser(room); }, Leaves::Kept, Leaves::Kept,
         Leaves::Kept, Leaves::Kept, Blend::Normal},
        {"drawOperatorMelee3D default", [defaultMelee](Renderer3DGL& g) { g.drawOperatorMelee3D(defaultMelee); },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
        {"drawOperatorMelee3D knife", [knife](Renderer3DGL& g) { g.drawOperatorMelee3D(knife); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawActors", [room](Renderer3DGL& g) { g.drawActors(room); }},
    };

    for (const test::GlStateRule& rule : rules) test::expectGlStateFromEveryEntry(r, rule);
}

// ---- Camera, fog and lights ------------------------------------------------------------------

TEST_F(RenderPasses, ProjectionIsTheZoomedFrustumAndTheCameraLooksAtTheAimPoint) {
    Scene3DGLFrame f;
    f.playerX = 10.0f;
    f.playerZ = 6.0f;
    f.aimX = 1.0f;
    f.aimZ = 0.0f;
    f.zoomActive = true;
    f.zoomAmount = 0.5f;
    // The check that follows expects the modelview mode, so starting from the texture mode shows
    // that setupProjection selects the mode itself.
    glMatrixMode(GL_TEXTURE);  // any mode on entry
    r.setupProjection(1280, 720, f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    float p[16];
    // OpenGL returns matrices column by column, so p[10] and p[14] are the depth terms and p[11] =
    // -1 is the perspective divide.
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    const float n = 0.07f, far = 90.0f;
    // Half the near plane's height for a vertical angle of 40.25 degrees, which is the angle at
    // zoom 0.5. The tangent of 20.125 degrees is about 0.3664, so p[5] is about 2.729 and p[0],
    // divided by the 16:9 aspect, about 1.535.
    const float top = 0.07f * std::tan(40.25f * 3.14159265f / 180.0f * 0.5f);
    const float aspect = 1280.0f / 720.0f;
    EXPECT_NEAR(p[0], n / (aspect * top), 1e-3f);
    EXPECT_NEAR(p[5], n / top, 1e-3f);
    EXPECT_NEAR(p[10], -(far + n) / (far - n), 1e-5f);
    EXPECT_NEAR(p[11], -1.0f, 1e-6f);
    EXPECT_NEAR(p[14], -2.0f * far * n / (far - n), 1e-5f);

    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Applies the modelview matrix to a point. The fourth row is left out because a camera matrix
    // only turns and moves.
    auto apply = [&](float x, float y, float z) {
        return std::array<float, 3>{m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                                    m[2] * x + m[6] * y + m[10] * z + m[14]};
    };
    // Eye at height 5.7, 6.775 behind; look point 0.60 ahead along the aim at height 0.72.
    const auto eye = apply(10.0f, 5.7f, 6.0f + 6.775f);
    // The camera sits at the origin of its own space, so the eye position must map to zero on all
    // three axes.
    for (float v : eye) EXPECT_NEAR(v, 0.0f, 1e-4f);
    // With the aim along +x the look point is 10 + 0.60 in x. In z it lies 0.04 before the player
    // even though the aim has no z part. A point on the view axis maps to x = y = 0, and to a
    // negative z because OpenGL looks down -z.
    const auto center = apply(10.6f, 0.72f, 5.96f);
    EXPECT_NEAR(center[0], 0.0f, 1e-4f);
    EXPECT_NEAR(center[1], 0.0f, 1e-4f);
    EXPECT_LT(center[2], 0.0f);

    // A zero-sized window still gives a square, finite frustum.
    r.setupProjection(0, 0, Scene3DGLFrame{});
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // Equal horizontal and vertical scale means an aspect of 1, and the finite check rules out a
    // division by the zero height.
    EXPECT_NEAR(p[0], p[5], 1e-4f);
    EXPECT_TRUE(std::isfinite(p[0]));
}

TEST_F(RenderPasses, FogFollowsTheWorld) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_LUNAR;
    f.lunarFogFlag = true;
    // Switched off first, so that finding fog on afterwards is the work of setupFog.
    glDisable(GL_FOG);
    r.setupFog(f);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    float start = 0, end = 0, colour[4] = {};
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_COLOR, colour);
    // With linear fog a fragment keeps (end - distance) / (end - start) of its own colour. At
    // distance 13 that is 5.5 / 11, one half; nearer than 7.5 it is untouched, and beyond 18.5
    // only the fog colour is left.
    EXPECT_FLOAT_EQ(start, 7.5f);
    EXPECT_FLOAT_EQ(end, 18.5f);
    EXPECT_NEAR(colour[0], 0.018f, 1e-6f);
    EXPECT_NEAR(colour[1], 0.022f, 1e-6f);
    EXPECT_NEAR(colour[2], 0.028f, 1e-6f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    GLint hint = 0;
    glGetIntegerv(GL_FOG_HINT, &hint);
    EXPECT_EQ(hint, GL_NICEST);
}

// Lists the indices of the lights that are on, in rising order, so a test can compare the whole
// set at once. Eight is the number of lights that fixed-function OpenGL guarantees.
std::vector<int> enabledLights() {
    std::vector<int> on;
    for (int i = 0; i < 8; ++i) {
        if (glIsEnabled(GL_LIGHT0 + static_cast<GLenum>(i))) on.push_back(i);
    }
    return on;
}

TEST_F(RenderPasses, LightingSwitchesOnThePlannedLightsOnly) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();  // light positions then read back in world units
    // All eight start switched on, so the exact lists below also prove that setupLighting turns
    // off the lights it does not use.
    for (int i = 0; i < 8; ++i) glEnable(GL_LIGHT0 + static_cast<GLenum>(i));

    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 4;
    f.objectCodes.assign(16, 0);
    // Index 5 in a grid four wide is column 1, row 1, and the lamp stands at the centre of that
    // tile.
    f.objectCodes[5] = 74;  // (1.5, 1.5)
    f.playerX = 2.0f;
    f.playerZ = 2.0f;
    f.flashlightOn = false;
    r.setupLighting(f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // Light 1 stays off because the flashlight is off; the lamp goes to light 2 and does not move
    // down into the gap.
    EXPECT_EQ(enabledLights(), (std::vector<int>{0, 2}));
    float pos[4] = {};
    glGetLightfv(GL_LIGHT2, GL_POSITION, pos);
    EXPECT_FLOAT_EQ(pos[0], 1.5f);
    EXPECT_FLOAT_EQ(pos[1], 1.25f);
    EXPECT_FLOAT_EQ(pos[2], 1.5f);
    // A fourth component of 1 makes this a light at a position; 0 would make it a direction.
    EXPECT_FLOAT_EQ(pos[3], 1.0f);
    float diffuse[4] = {};
    glGetLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse);
    EXPECT_NEAR(diffuse[2], 1.0f * 0.68f, 1e-6f);
    float linear = 0;
    glGetLightfv(GL_LIGHT2, GL_LINEAR_ATTENUATION, &linear);
    // The falloff is divided by 4 here: 0.42 / 4 = 0.105.
    EXPECT_NEAR(linear, 0.42f / 4.0f, 1e-6f);

    f.flashlightOn = true;
    r.setupLighting(f);
    EXPECT_EQ(enabledLights(), (std::vector<int>{0, 1, 2}));
    float cutoff = 0;
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &cutoff);
    // The flashlight is a spot whose cone reaches 40 degrees from its axis. The value stays in the
    // GL light until something overwrites it, which matters for the safe room below.
    EXPECT_FLOAT_EQ(cutoff, 40.0f);

    // The safe room's first lamp takes GL_LIGHT1 next: a plain point light, not the old spot.
    Scene3DGLFrame safe;
    safe.worldKind = WORLD_KIND_SAFE_ROOM;
    safe.playerX = 9.0f;
    safe.playerZ = 4.0f;
    r.setupLighting(safe);
    EXPECT_EQ(enabledLights(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &cutoff);
    // 180 is OpenGL's value for a light without a cone. If the 40 left by the flashlight stayed,
    // the lamp would light only part of the room.
    EXPECT_FLOAT_EQ(cutoff, 180.0f);
}

// ---- Pixels of the level geometry ----------------------------------------------------------

TEST_F(RenderPasses, TintsBlendOverTheFloorAndSkipTilesOutsideTheGrid) {
    topDownView();
    Scene3DGLFrame f;
    f.gridWidth = 3;
    f.gridHeight = 2;
    // In order: a colour above the range, the same tile tinted twice, a colour below the range, a
    // column just past the grid, and a row before it.
    f.colorTints = {{0, 0, 15}, {1, 0, 6}, {1, 0, 6}, {2, 0, -3}, {3, 0, 4}, {0, -1, 4}};
    r.drawSafeRoomColorTints(f);
    // Tints are blended at 0.34 over black, so the red part 0.86 gives 0.2924, about 75 of 255.
    expectColour(floorPixel(0.5f, 0.5f), {0.86f * 0.34f, 0.88f * 0.34f, 0.84f * 0.34f}, "colour 15 drawn as 11");
    // The second layer adds 0.34 of the colour to the 0.66 that remains of the first: 0.34 +
    // 0.2244 = 0.5644. The red part is then 0.92 * 0.5644, about 0.52.
    const float twice = 0.34f + 0.66f * 0.34f;
    expectColour(floorPixel(1.5f, 0.5f), {0.92f * twice, 0.48f * twice, 0.10f * twice}, "two tints on one tile");
    expectColour(floorPixel(2.5f, 0.5f), {0.20f * 0.34f, 0.24f * 0.34f, 0.25f * 0.34f}, "colour -3 drawn as 0");
    expectColour(floorPixel(3.5f, 0.5f), {0, 0, 0}, "tileX = gridWidth skipped");
    expectColour(floorPixel(0.5f, 1.5f), {0, 0, 0}, "untinted tile");
}

TEST_F(RenderPasses, DecalsByOverlayCode) {
    topDownView();
    // Culling is on when the pass starts, so a decal that came out facing away and culled would
    // fail its colour check.
    glEnable(GL_CULL_FACE);
    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 2;
    // Codes run row by row, four to a row: 42 falls on column 3 of the first row and 93 on column
    // 0 of the second.
    f.overlayCodes = {92, 47, 41, 42, 93, 0};  // shorter than the grid: the rest is skipped
    r.drawDecals(f);
    // The expected values are the decal's colour times its opacity, since the background is black:
    // 0.34 * 0.72 is about 0.245 in red.
    expectColour(floorPixel(0.5f, 0.5f), {0.34f * 0.72f, 0.018f * 0.72f, 0.012f * 0.72f}, "stain");
    expectColour(floorPixel(1.5f, 0.5f), {0, 0, 0}, "lamp code draws nothing");
    expectColour(floorPixel(2.5f, 0.5f), {0.48f * 0.55f, 0.34f * 0.55f, 0.075f * 0.55f}, "hazard stripe");
    // Stripes leave gaps. Moving 0.075 off the tile's centre lands between two of them, where the
    // floor must stay black.
    expectColour(floorPixel(2.5f, 0.5f + 0.075f), {0, 0, 0}, "between stripes");
    // Sampled 0.13 off the centre to hit a stripe of this decal. The colour is dark, 0.18 * 0.3 =
    // 0.054 or about 14 of 255, but still distinct from black.
    expectColour(floorPixel(3.5f, 0.5f + 0.13f), {0.18f * 0.3f, 0.22f * 0.3f, 0.21f * 0.3f}, "grey stripe");
    expectColour(floorPixel(0.5f, 1.5f), {0.07f * 0.48f, 0.065f * 0.48f, 0.05f * 0.48f}, "dark patch");
}

// A 64 x 64 atlas of four solid 32-pixel cells: red, green, blue, white.
void writeFourCellAtlas(const std::filesystem::path& path) {
    SDL_Surface* s = SDL_CreateSurface(64, 64, SDL_PIXELFORMAT_ABGR8888);
    // Fatal assertions return only from this function, which must therefore be void. The caller
    // has to wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(s, nullptr);
    const Uint32 colours[4] = {SDL_MapSurfaceRGBA(s, 255, 0, 0, 255), SDL_MapSurfaceRGBA(s, 0, 255, 0, 255),
                               SDL_MapSurfaceRGBA(s, 0, 0, 255, 255), SDL_MapSurfaceRGBA(s, 255, 255, 255, 255)};
    for (int cell = 0; cell < 4; ++cell) {
        // Cells are numbered row by row, two to a row: cell 3 starts at (32, 32), the lower right
        // quarter.
        const SDL_Rect rect{(cell % 2) * 32, (cell / 2) * 32, 32, 32};
        SDL_FillSurfaceRect(s, &rect, colours[cell]);
    }
    ASSERT_TRUE(IMG_SavePNG(s, path.c_str())) << SDL_GetError();
    SDL_DestroySurface(s);
}

TEST_F(RenderPasses, FloorTilesTakeTheirCellAndShade) {
    ASSERT_NO_FATAL_FAILURE(writeFourCellAtlas(dir.path / "atlas4.png"));
    // The renderer's own atlas is kept aside and put back at the end, so the renderer gets its own
    // texture handle back.
    const Renderer3DGL::GLTexture old = r.industrialAtlas;
    // The picture is written to the fixture's directory and loaded by its bare name, so the loader
    // must look there.
    r.industrialAtlas = r.loadTexture("atlas4.png", false);
    ASSERT_NE(r.industrialAtlas.id, 0u);
    topDownView();
    Scene3DGLFrame f;
    f.gridWidth = 3;
    f.gridHeight = 2;
    f.floorTiles = {0, 1, 2, 3, 99};  // the last tile is missing: it draws as tile 87
    r.drawFloor(f);
    struct Case {
        int column, row;
        std::array<float, 3> cell;
        float shade;
    };
    // The last two shades are the common 0.74 times 0.982 and 0.964. Both tiles show the same
    // white cell, so the difference can only come from the shading and not from the atlas.
    const std::vector<Case> cases = {
        {0, 0, {1, 0, 0}, 0.74f},    {1, 0, {0, 1, 0}, 0.74f},    {2, 0, {0, 0, 1}, 0.74f},
        {0, 1, {1, 1, 1}, 0.74f},    {1, 1, {1, 1, 1}, 0.72668f},  // 99 clamps to the last cell
        {2, 1, {1, 1, 1}, 0.71336f},                                // 87 clamps too
    };
    for (const Case& c : cases) {
        const std::array<float, 3> want{c.cell[0] * c.shade, c.cell[1] * c.shade, c.cell[2] * c.shade};
        // Half a unit is added to reach the tile's centre, well away from the borders with its
        // neighbours.
        expectColour(floorPixel(c.column + 0.5f, c.row + 0.5f), want,
                     ("tile " + std::to_string(c.column) + "," + std::to_string(c.row)).c_str());
    }
    // The test's texture is deleted while the member still holds its id. Restoring first would
    // delete the renderer's own atlas instead.
    glDeleteTextures(1, &r.industrialAtlas.id);
    r.industrialAtlas = old;
}

TEST_F(RenderPasses, TexturedBoxWithoutTheAtlasIsAGreyBoxOfTheSameSize) {
    const Renderer3DGL::GLTexture atlas = r.industrialAtlas;
    // An empty texture handle stands for an atlas that is not there and sends the call down its
    // plain box path.
    r.industrialAtlas = Renderer3DGL::GLTexture{};
    topDownView();
    r.drawTexturedBoxTile(1.5f, 1.5f, 0.8f, 0.6f, 0.7f, 5, 1.0f);
    // Put back straight after the drawing; the checks only read pixels and do not need the handle.
    r.industrialAtlas = atlas;
    expectColour(floorPixel(1.5f, 1.5f), {0.16f, 0.18f, 0.18f}, "top");
    // The box is 0.8 wide around 1.5 and so ends at x = 1.9, between the samples at 1.85 and 1.95.
    expectColour(floorPixel(1.85f, 1.5f), {0.16f, 0.18f, 0.18f}, "inside the width");
    expectColour(floorPixel(1.95f, 1.5f), {0, 0, 0}, "beyond the width");
    // In depth it is only 0.6 and ends at 1.8. The offset of 0.35 that was inside across the width
    // is outside here, which would catch swapped width and depth.
    expectColour(floorPixel(1.5f, 1.85f), {0, 0, 0}, "beyond the depth");
}

TEST_F(RenderPasses, GlowWithoutTheRadialTextureIsAFlatSquare) {
    frontView();
    const Renderer3DGL::GLTexture radial = r.lightRadial;
    r.lightRadial = Renderer3DGL::GLTexture{};
    // The size 0.5 is half the square's side, so its edges lie at -0.5 and 0.5. Over black the
    // colour is multiplied by the strength: 1, 0.5 and 0.25 times 0.8 give 0.8, 0.4 and 0.2.
    r.drawGlowBillboard(0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.25f, 0.8f);
    r.lightRadial = radial;
    expectColour(pixelAt(0.5f, 0.5f), {0.8f, 0.4f, 0.2f}, "centre");
    // The offset is halved because the view is two units wide: 0.45 / 2 in window fractions is x =
    // 0.45, just inside the edge, and 0.55 is just outside.
    expectColour(pixelAt(0.5f + 0.45f / 2, 0.5f), {0.8f, 0.4f, 0.2f}, "inside the edge");
    expectColour(pixelAt(0.5f + 0.55f / 2, 0.5f), {0, 0, 0}, "outside the edge");
}

TEST_F(RenderPasses, PropFaceTurnsAboutTheUpAxis) {
    // At 90 degrees the flat face is seen edge-on and covers no pixel. A turn about another axis
    // could leave it visible.
    for (auto [angle, visible] : std::vector<std::pair<float, bool>>{{0.0f, true}, {90.0f, false}}) {
        frontView();
        // The face starts at y = -0.5 and is one unit high, so the middle of the window looks at
        // its centre.
        r.drawSafePropFace(0, 0.0f, -0.5f, 0.0f, 1.0f, 1.0f, angle, 1.0f);
        const auto px = pixelAt(0.5f, 0.5f);
        EXPECT_EQ(px[0] + px[1] + px[2] > 0, visible) << angle;
    }
    frontView();
    r.drawLunarPropFace(0, 0.0f, -0.5f, 0.0f, 1.0f, 1.0f, 1.0f);
    const auto px = pixelAt(0.5f, 0.5f);
    EXPECT_GT(px[0] + px[1] + px[2], 0);
}

TEST_F(RenderPasses, SparkWithoutDirectionTrailsAlongMinusX) {
    frontView();
    // The direction is the zero vector, which cannot be scaled to unit length, so the streak needs
    // a fixed direction to fall back on. From x = 0.5 with length 0.4 it covers 0.1 to 0.5.
    r.drawSparkStreak(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.4f, 1.0f, 1.0f, 1.0f, 1.0f);
    auto lit = [&](float x) {
        // The line is about one pixel high: look at the rows on both sides of y = 0.
        int best = 0;
        // One pixel either way, since rounding may put so thin a line on the row above or below
        // the middle.
        for (float dy : {-1.0f, 0.0f, 1.0f}) {
            const auto px = pixelAt((x + 1.0f) * 0.5f, 0.5f + dy / static_cast<float>(ph));
            best = std::max(best, px[0]);
        }
        return best;
    };
    EXPECT_GT(lit(0.3f), 200);  // the tail, towards smaller x
    // Ahead of the head at 0.5 nothing may be lit; a streak drawn towards +x would reach 0.9 and
    // fail here.
    EXPECT_EQ(lit(0.7f), 0);
    EXPECT_EQ(lit(0.0f), 0);    // 0.4 long: ends at x = 0.1
}

TEST_F(RenderPasses, BitmapLabelIsCentredAndAsWideAsItsCharacters) {
    frontView();
    // The background is white because the plate behind the text is dark and would hardly show on
    // black.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Makes the label take the bitmap font path, whose fixed character width the numbers below
    // depend on.
    r.systemFontReady = false;
    r.fontCharMap = "ab";  // 'c' is missing: it draws nothing but still takes its place
    const float size = 0.1f;
    r.drawWorldLabel("abc", 0.0f, 0.0f, 0.0f, size, 1.0f, 1.0f, 1.0f, 1.0f);
    // Three characters give 3 * 4.838 * 0.1 / 2 = 0.7257, and the margin brings half the plate to
    // about 0.761. If the unknown character took no place it would be only about 0.519, and the
    // samples near the edge would be white.
    const float half = 3.0f * 4.838f * size * 0.5f + 0.035f;  // half the plate
    // Reads the red channel slightly below the middle line.
    auto at = [&](float x) { return pixelAt((x + 1.0f) * 0.5f, 0.5f - 0.012f * 0.5f)[0]; };
    // 0.02 inside the edge is still within the margin of 0.035, beyond the text, so a white glyph
    // cannot disturb the reading.
    EXPECT_LT(at(-half + 0.02f), 120);  // plate, just inside either edge
    EXPECT_LT(at(half - 0.02f), 120);
    EXPECT_GT(at(-half - 0.02f), 240);  // white beyond it
    EXPECT_GT(at(half + 0.02f), 240);
}

// ---- Frame passes ----------------------------------------------------------------------------

TEST_F(RenderPasses, RenderRunsThePassTableAndLeavesFogAndLightingOff) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool overlays, levelUp;
        std::vector<std::string> passes;
    };
    // The lists are exact, so they fix both which passes run and their order. A world kind without
    // a table of its own takes the facility passes. The safe room has overlay codes too, yet runs
    // no decal pass.
    const std::vector<Case> cases = {
        {"kind 7 as facility", 7, false, false,
         {"drawFloor", "drawSceneObjects", "drawWarehouseLightingPass", "drawWorldFx", "drawAtmosphere",
          "drawPickups", "drawActors", "drawPlayer", "drawWeapon", "drawProjectiles", "drawHudOverlay"}},
        {"safe room with level-up", 1, true, true,
         {"drawSafeRoom", "drawActors", "drawPlayer", "drawLevelUpFx", "drawWeapon", "drawProjectiles",
          "drawSafeRoomHudOverlay"}},
        {"lunar with decals", 2, true, false,
         {"drawLunarScene", "drawDecals", "drawWorldFx", "drawAtmosphere", "drawPickups", "drawActors",
          "drawPlayer", "drawWeapon", "drawProjectiles", "drawLunarHudOverlay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = smallRoom();
        f.colorTints.clear();
        f.worldKind = c.kind;
        // An empty overlay list drops the decal pass from the table, as the first case expects.
        if (!c.overlays) f.overlayCodes.clear();
        // The level-up effect comes after the player and before the weapon.
        f.levelUpActive = c.levelUp;
        f.playerX = 2.5f;
        f.playerZ = 1.5f;
        f.aimX = -1.0f;
        f.aimZ = 0.5f;
        std::vector<std::string> log;
        r.drawLog = &log;
        r.render(f);
        // The log is a local of the loop body, so the renderer must let go of its address before
        // the vector is destroyed.
        r.drawLog = nullptr;
        EXPECT_EQ(log, c.passes);
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(r.cameraValid);
        // The focus holds the player's x and z followed by the aim's x and z, which is what
        // picking later works from.
        EXPECT_EQ(r.cameraFocus, (std::array<float, 4>{2.5f, 1.5f, -1.0f, 0.5f}));
    }
}

// While the renderer is hidden, both the scene and the interface call return before any pass is
// logged. No scene was drawn earlier in this test, so the camera must still be marked as not
// valid.
TEST_F(RenderPasses, HiddenRendererDrawsNothingAndKeepsTheOldCamera) {
    r.setPresented(false);
    std::vector<std::string> log;
    r.drawLog = &log;
    Scene3DGLFrame f;
    f.playerX = 9.0f;
    r.render(f);
    Ui3DGLFrame ui;
    r.renderUi(ui);
    r.drawLog = nullptr;
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(r.cameraValid);
}

TEST_F(RenderPasses, UiPassCallsTheHooksAndThePreviewOnTheBayOnly) {
    struct Case {
        std::uint8_t screen;
        bool create;
        int count;
        bool preview;
    };
    // The preview needs three things at once: screen 2, no create mode and at least one operative.
    // The first case meets them all, and each of the others breaks exactly one.
    for (const Case& c : std::vector<Case>{{2, false, 2, true}, {2, false, 0, false}, {2, true, 2, false}, {21, false, 2, false}}) {
        Ui3DGLFrame ui;
        ui.screen = c.screen;
        ui.createMode = c.create;
        ui.operativeCount = c.count;
        std::vector<std::string> log;
        r.drawLog = &log;
        r.renderUi(ui);
        r.drawLog = nullptr;
        std::vector<std::string> expected = {"drawUiBackdrop", "drawUiOverlay"};
        // The preview comes last, over the backdrop and the overlay.
        if (c.preview) expected.push_back("drawOperatorPreview3D");
        EXPECT_EQ(log, expected) << int(c.screen) << " " << c.create << " " << c.count;
    }
    EXPECT_FALSE(r.cameraValid);  // interface frames never move the picking camera
}

// ---- Picking on the real window --------------------------------------------------------------

TEST_F(RenderPasses, ScreenToGroundUsesTheLastSceneCamera) {
    float gx = -1.0f, gz = -1.0f;
    EXPECT_FALSE(r.screenToGround(640, 360, gx, gz));  // no scene frame yet
    // A failed pick must leave the caller's variables alone, so the marker value of -1 has to
    // survive.
    EXPECT_EQ(gx, -1.0f);

    Scene3DGLFrame f;
    f.playerX = 20.0f;
    f.playerZ = 12.0f;
    f.aimX = 0.0f;
    f.aimZ = 0.0f;
    f.zoomActive = true;  // picking ignores the zoom
    f.zoomAmount = 1.0f;
    r.render(f);
    int ww = 0, wh = 0;
    // Picking takes window coordinates, so the centre is worked out from the window's size and not
    // from the drawable's pixels.
    SDL_GetWindowSize(r.window, &ww, &wh);
    ASSERT_TRUE(r.screenToGround(ww * 0.5f, wh * 0.5f, gx, gz));
    EXPECT_NEAR(gx, 20.0f, 1e-3f);
    // The camera looks at a point above the floor, so the ray through the centre goes on past it
    // and meets the ground farther from the camera, about 0.99 beyond the player towards smaller
    // z.
    EXPECT_NEAR(gz, 12.0f - 0.992f, 0.01f);

    // The camera from the last scene is still there, but a hidden renderer refuses to pick and
    // again leaves the output as it was.
    r.setPresented(false);
    gx = -1.0f;
    EXPECT_FALSE(r.screenToGround(ww * 0.5f, wh * 0.5f, gx, gz));
    EXPECT_EQ(gx, -1.0f);
}

TEST_F(RenderPasses, WindowToHudOnTheRendererWindowOnly) {
    float hx = -1.0f, hy = -1.0f;
    // An event from another window must be refused before its coordinates are used, and the output
    // stays unchanged.
    EXPECT_FALSE(r.windowToHud(r.windowId + 1, 10, 10, hx, hy));
    EXPECT_EQ(hx, -1.0f);
    // The far corner maps to 640 x 360, the size of the interface canvas, whatever size the window
    // has.
    ASSERT_TRUE(r.windowToHud(r.windowId, static_cast<float>(pw), static_cast<float>(ph), hx, hy));
    EXPECT_FLOAT_EQ(hx, 640.0f);
    EXPECT_FLOAT_EQ(hy, 360.0f);
    // Each axis is scaled on its own: a quarter of 640 is 160, and half of 360 is 180.
    ASSERT_TRUE(r.windowToHud(r.windowId, pw * 0.25f, ph * 0.5f, hx, hy));
    EXPECT_FLOAT_EQ(hx, 160.0f);
    EXPECT_FLOAT_EQ(hy, 180.0f);
    r.setPresented(false);
    hx = -1.0f;
    EXPECT_FALSE(r.windowToHud(r.windowId, 10, 10, hx, hy));
    EXPECT_EQ(hx, -1.0f);
}

}  // namespace
}  // namespace vn
