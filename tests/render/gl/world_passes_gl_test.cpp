// The facility object, warehouse lamp, atmosphere, world effect, pickup and level-up passes under
// a real context: from every entry state they hand the switches back as found (blending normal,
// line width and point size 1, matrix stack balanced, no GL error), and a few pictures from a
// top-down view show what they draw and what they leave out.
#include <SDL3/SDL_opengl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gl_state_check.h"
#include "render/renderer3d_gl.h"
#include "renderer_gl_fixture.h"

namespace vn {
namespace {

class WorldPasses : public test::RendererGlTest {
protected:
    // Front orthographic view of x in [-1, 5], heights [-1, 3], looking down -z.
    void frontView() {
        topDownView();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 5, -1, 3, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Whether anything was drawn anywhere in the window.
    bool anythingDrawn() {
        const std::vector<unsigned char> px = grab();
        for (std::size_t i = 0; i < px.size(); i += 4) {
            if (px[i] != 0 || px[i + 1] != 0 || px[i + 2] != 0) return true;
        }
        return false;
    }
};

// ---- Frames that reach every branch ---------------------------------------------------------

WorldFx3DGL fx(int type, float x, float z, float y, std::array<float, 4> params, float alpha, int kind) {
    WorldFx3DGL e;
    e.fxClass = static_cast<std::uint8_t>(type);
    e.x = x;
    e.z = z;
    e.y = y;
    e.params = params;
    e.alpha = alpha;
    e.kind = kind;
    return e;
}

// Every object code once over a 12 x 8 grid with walls around, every cell a ceiling lamp.
Scene3DGLFrame everyObjectRoom(float time, bool portalOnline) {
    Scene3DGLFrame f;
    f.gridWidth = 12;
    f.gridHeight = 8;
    f.objectCodes.assign(96, 0);
    for (int i = 0; i < 96; ++i) f.objectCodes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
    f.overlayCodes.assign(96, 47);
    f.playerX = 5.5f;
    f.playerZ = 2.0f;
    f.sceneTime = time;
    f.exitPortalOnline = portalOnline;
    return f;
}

Scene3DGLFrame everyEffect(float time) {
    Scene3DGLFrame f;
    f.sceneTime = time;
    for (int kind = 0; kind <= 5; ++kind) {
        f.worldFx.push_back(fx(2, 1, 1, 0, {0, 0, 0, 1.2f}, 0.5f, kind));
        f.worldFx.push_back(fx(7, 1, 1, 0.3f, {0.8f, -0.4f, 0, 0.1f}, 0.6f, kind));
        f.worldFx.push_back(fx(7, 1, 1, 0.0f, {0, 0, 0, 0.1f}, 0.6f, kind));
        f.worldFx.push_back(fx(10, 1, 1, 0, {0, 1, 0, 0.08f}, kind == 5 ? 5.0f : 0.09f, kind));
    }
    f.worldFx.push_back(fx(0, 1, 1, 0, {0, 0, 0, 0.8f}, 1.4f, 0));
    f.worldFx.push_back(fx(1, 1, 1, 0, {0, 0, 0, 0.7f}, -0.2f, 0));
    f.worldFx.push_back(fx(3, 1, 1, 0.01f, {}, 1, 0));
    f.worldFx.push_back(fx(4, 1, 1, 0.4f, {0, 0, 0, 0.3f}, 1, 0));
    f.worldFx.push_back(fx(5, 1, 1, 0, {2.5f, 1.5f, 0, 0}, 1, 3));
    f.worldFx.push_back(fx(5, 1, 1, 0, {1, 1, 0, 0}, 1, 3));
    for (int kind : {0, 1, 11, 12, 21, 22}) f.worldFx.push_back(fx(6, 1, 1, 0.04f, {0, 0, 0, 0.34f}, 1, kind));
    for (int kind : {-2, 0, 3, 500}) f.worldFx.push_back(fx(8, 1, 1, 0, {0, 0, 0, 0.2f}, 0.8f, kind));
    f.worldFx.push_back(fx(9, 1, 1, 0.4f, {1, 0.5f, 0.8f, 0.12f}, 1, 2));
    f.worldFx.push_back(fx(9, 1, 1, 0.02f, {0, 0, 0, 0.12f}, 1, 14));
    f.worldFx.push_back(fx(10, 1, 1, 0, {0, 0, 0, 0.08f}, 1, 0));
    f.worldFx.push_back(fx(200, 1, 1, 0.2f, {0, 0, 0, 0.1f}, 1, 0));
    return f;
}

Scene3DGLFrame atmosphereFrame(std::uint8_t worldKind, bool fogFlag, bool light) {
    Scene3DGLFrame f = everyObjectRoom(2.0f, false);
    f.worldKind = worldKind;
    f.lunarFogFlag = fogFlag;
    f.flashlightOn = light;
    f.aimX = 0.3f;
    f.aimZ = -0.9f;
    f.playerX = 4.0f;
    f.playerZ = 4.0f;
    f.objectCodes.resize(50);  // shorter than the grid: the rest counts as empty
    return f;
}

Scene3DGLFrame pickupFrame() {
    Scene3DGLFrame f;
    f.sceneTime = 1.3f;
    for (int rarity = -1; rarity <= 5; ++rarity) {
        Pickup3DGL p;
        p.x = 1.0f + 0.3f * static_cast<float>(rarity);
        p.z = 2.0f;
        p.icon = rarity * 3;
        p.rarity = rarity;
        f.pickups.push_back(p);
    }
    Pickup3DGL crate;
    crate.x = 2.0f;
    crate.z = 1.0f;
    crate.isCache = true;
    crate.rarity = 2;
    crate.icon = 102;
    f.pickups.push_back(crate);
    return f;
}

Scene3DGLFrame levelUpFrame(float progress, int level) {
    Scene3DGLFrame f;
    f.levelUpActive = true;
    f.levelUpProgress = progress;
    f.levelUpLevel = level;
    f.playerX = 2.0f;
    f.playerZ = 2.0f;
    f.sceneTime = 0.7f;
    return f;
}

// ---- GL state --------------------------------------------------------------------------------

struct PassCase {
    std::string name;
    std::function<void(const Renderer3DGL&)> draw;
    bool leavesTextureOff = false;  // the primitives it calls leave texturing off
    bool untouched = false;         // draws nothing and leaves the blend function too
};

TEST_F(WorldPasses, EveryPassHandsTheStateBackFromEveryEntryState) {
    std::vector<PassCase> cases;
    for (float t : {0.0f, 0.37f, 1.9f, 5.25f, 13.1f}) {
        for (bool online : {false, true}) {
            const Scene3DGLFrame room = everyObjectRoom(t, online);
            cases.push_back({"drawSceneObjects t " + std::to_string(t) + (online ? " online" : " offline"),
                             [room](const Renderer3DGL& g) { g.drawSceneObjects(room); }});
        }
        Scene3DGLFrame lamps;
        lamps.sceneTime = t;
        cases.push_back({"drawWarehouseLightingPass t " + std::to_string(t),
                         [lamps](const Renderer3DGL& g) { g.drawWarehouseLightingPass(lamps); }, true});
        const Scene3DGLFrame effects = everyEffect(t);
        cases.push_back({"drawWorldFx t " + std::to_string(t),
                         [effects](const Renderer3DGL& g) { g.drawWorldFx(effects); }});
    }
    Scene3DGLFrame emptyObjects = everyObjectRoom(1.0f, true);
    emptyObjects.objectCodes.clear();
    cases.push_back({"drawSceneObjects without objects",
                     [emptyObjects](const Renderer3DGL& g) { g.drawSceneObjects(emptyObjects); }});
    cases.push_back({"drawWorldFx empty", [](const Renderer3DGL& g) { g.drawWorldFx(Scene3DGLFrame{}); }});
    for (std::uint8_t kind : {WORLD_KIND_FACILITY, WORLD_KIND_LUNAR}) {
        for (bool fog : {false, true}) {
            for (bool light : {false, true}) {
                const Scene3DGLFrame f = atmosphereFrame(kind, fog, light);
                cases.push_back({"drawAtmosphere kind " + std::to_string(kind) + (fog ? " fog flag" : "") +
                                     (light ? " light" : ""),
                                 [f](const Renderer3DGL& g) { g.drawAtmosphere(f); }});
            }
        }
    }
    const Scene3DGLFrame pickups = pickupFrame();
    cases.push_back({"drawPickups", [pickups](const Renderer3DGL& g) { g.drawPickups(pickups); }});
    cases.push_back({"drawPickups empty", [](const Renderer3DGL& g) { g.drawPickups(Scene3DGLFrame{}); }, false,
                     true});
    for (float p : {-0.5f, 0.0f, 0.07f, 0.5f, 0.9f, 1.0f, 2.0f}) {
        for (int level : {1, 2, 3}) {
            const Scene3DGLFrame f = levelUpFrame(p, level);
            cases.push_back({"drawLevelUpFx p " + std::to_string(p) + " level " + std::to_string(level),
                             [f](const Renderer3DGL& g) { g.drawLevelUpFx(f); }});
        }
    }
    Scene3DGLFrame idle = levelUpFrame(0.5f, 2);
    idle.levelUpActive = false;
    cases.push_back({"drawLevelUpFx idle", [idle](const Renderer3DGL& g) { g.drawLevelUpFx(idle); }, false, true});

    for (const PassCase& pass : cases) {
        test::expectGlStateFromEveryEntry(r, {.name = pass.name,
                                              .draw = pass.draw,
                                              .texture = pass.leavesTextureOff ? test::Leaves::Off : test::Leaves::Kept,
                                              .blend = pass.untouched ? test::Blend::Kept : test::Blend::Normal});
    }
}

// ---- Pictures --------------------------------------------------------------------------------

TEST_F(WorldPasses, WallsBetweenCameraAndPlayerAreCutDownToAStub) {
    // One wall block in cell (1, 1); its full-height cap is an unlit dark quad seen from above.
    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 4;
    f.objectCodes.assign(16, 0);
    f.objectCodes[5] = 16;
    const std::array<int, 3> cap = {14, 18, 18};  // (0.055, 0.07, 0.071)
    struct Case {
        const char* name;
        float playerX, playerZ;
        bool cut;
    };
    for (const Case c : {Case{"player far behind the wall", 1.5f, -4.5f, false},
                         Case{"player 2 cells behind the wall", 1.5f, -0.5f, true},
                         Case{"player in front of the wall", 1.5f, 3.5f, false},
                         Case{"player 2 cells behind, far to the side", 4.0f, -0.5f, false}}) {
        SCOPED_TRACE(c.name);
        f.playerX = c.playerX;
        f.playerZ = c.playerZ;
        topDownView();
        r.drawSceneObjects(f);
        const std::array<int, 3> got = floorPixel(1.5f, 1.5f);
        bool isCap = true;
        for (std::size_t i = 0; i < 3; ++i) isCap = isCap && std::abs(got[i] - cap[i]) <= 2;
        EXPECT_EQ(isCap, !c.cut) << got[0] << "," << got[1] << "," << got[2];
        EXPECT_NE(got, (std::array<int, 3>{0, 0, 0}));  // the stub is still drawn
    }
}

TEST_F(WorldPasses, CeilingLampsNeedAWholeOverlayButNoObjects) {
    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 4;
    f.overlayCodes.assign(16, 0);
    f.overlayCodes[10] = 47;  // cell (2, 2)
    topDownView();
    r.drawSceneObjects(f);
    EXPECT_NE(floorPixel(2.5f, 2.5f), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(floorPixel(1.5f, 1.5f), (std::array<int, 3>{0, 0, 0}));

    f.overlayCodes.resize(15);  // one byte short of the grid: no lamps at all
    topDownView();
    r.drawSceneObjects(f);
    EXPECT_FALSE(anythingDrawn());
}

TEST_F(WorldPasses, ObjectCodesShorterThanTheGridDrawOnlyTheCellsTheyHave) {
    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 4;
    f.objectCodes = {0, 0, 0, 0, 0, 16};  // wall in cell (1, 1); the rest of the grid is missing
    f.playerX = 1.5f;
    f.playerZ = -4.5f;
    topDownView();
    r.drawSceneObjects(f);
    EXPECT_NE(floorPixel(1.5f, 1.5f), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(floorPixel(2.5f, 2.5f), (std::array<int, 3>{0, 0, 0}));

    // Codes without a row in the table draw nothing.
    f.objectCodes.assign(16, 0);
    for (int code : {1, 15, 32, 48, 64, 65, 78, 82, 84, 255}) {
        f.objectCodes[10] = static_cast<std::uint8_t>(code);
        topDownView();
        r.drawSceneObjects(f);
        EXPECT_FALSE(anythingDrawn()) << code;
    }
}

TEST_F(WorldPasses, AGlassPaneAfterAnExitPadIsDrawnUntextured) {
    // The exit pad turns texturing back on after its rings; a pane drawn after it in the same
    // pass must not pick up whatever texture is bound (here a clear one that would hide it).
    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 4;
    f.objectCodes.assign(16, 0);
    f.objectCodes[0] = 31;  // exit pad in cell (0, 0), drawn first
    f.objectCodes[6] = 73;  // lone glass pane in cell (2, 1), standing across x at z = 1.5
    f.sceneTime = 0.8f;
    GLuint clear = 0;
    const unsigned char texel[4] = {0, 0, 0, 0};
    glGenTextures(1, &clear);
    glBindTexture(GL_TEXTURE_2D, clear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    const std::array<int, 3> pane = {6, 31, 33};  // (0.1, 0.48, 0.51) at alpha 0.25 over black
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "pad online" : "pad offline");
        f.exitPortalOnline = online;
        frontView();
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, clear);
        r.drawSceneObjects(f);
        glFinish();
        glReadBuffer(GL_BACK);
        unsigned char px[4] = {};
        // Front view: x in [-1, 5] across, heights [-1, 3] up; the pane's middle at (2.5, 1.0).
        glReadPixels(static_cast<int>(3.5f / 6.0f * static_cast<float>(pw)),
                     static_cast<int>(2.0f / 4.0f * static_cast<float>(ph)), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(px[i], pane[i], 2) << i;
    }
    glDeleteTextures(1, &clear);
}

TEST_F(WorldPasses, EffectsThatDrawNothing) {
    struct Case {
        const char* name;
        Scene3DGLFrame frame;
        std::function<void(const Renderer3DGL&, const Scene3DGLFrame&)> draw;
        bool drawn;
    };
    Scene3DGLFrame arcNull;
    arcNull.worldFx.push_back(fx(5, 2, 2, 0, {2.0005f, 2.0f, 0, 0}, 1, 0));
    Scene3DGLFrame arc;
    arc.worldFx.push_back(fx(5, 1, 2, 0, {3.0f, 2.0f, 0, 0}, 1, 0));
    Scene3DGLFrame pool;
    pool.worldFx.push_back(fx(0, 2, 2, 0, {0, 0, 0, 0}, 1, 0));  // radius 0: the glow stays
    Scene3DGLFrame idle = levelUpFrame(0.5f, 3);
    idle.levelUpActive = false;
    const std::vector<Case> cases = {
        {"arc of zero length", arcNull, [](const Renderer3DGL& g, const Scene3DGLFrame& f) { g.drawWorldFx(f); },
         false},
        {"arc", arc, [](const Renderer3DGL& g, const Scene3DGLFrame& f) { g.drawWorldFx(f); }, true},
        {"hazard pool of radius 0", pool, [](const Renderer3DGL& g, const Scene3DGLFrame& f) { g.drawWorldFx(f); },
         true},
        {"idle level-up", idle, [](const Renderer3DGL& g, const Scene3DGLFrame& f) { g.drawLevelUpFx(f); }, false},
        {"running level-up", levelUpFrame(0.3f, 3),
         [](const Renderer3DGL& g, const Scene3DGLFrame& f) { g.drawLevelUpFx(f); }, true},
        {"no pickups", Scene3DGLFrame{}, [](const Renderer3DGL& g, const Scene3DGLFrame& f) { g.drawPickups(f); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frontView();
        c.draw(r, c.frame);
        EXPECT_EQ(anythingDrawn(), c.drawn);
    }
}

TEST_F(WorldPasses, FlagClothAndGrenadeBoxSeenFromTheFront) {
    // The pass draws its boxes unlit: the cloth edge shows the team colour itself. A grenade
    // lying on the floor keeps its box base at 0.05 (its glow adds onto the box, so only
    // whether anything is drawn is checked there).
    struct Case {
        const char* name;
        WorldFx3DGL record;
        float x, y;
        std::array<float, 3> want;
        bool exact = true;
    };
    const std::array<float, 3> blue = {0.16f, 0.52f, 0.98f};
    const std::array<float, 3> red = {0.92f, 0.16f, 0.12f};
    const std::vector<Case> cases = {
        {"blue flag at its base", fx(6, 1, 1, 0.04f, {0, 0, 0, 0.34f}, 1, 1), 1.34f, 0.04f + 0.93f, blue},
        {"blue flag dropped", fx(6, 1, 1, 0.04f, {0, 0, 0, 0.34f}, 1, 21), 1.34f, 0.04f + 0.93f, blue},
        {"red flag at its base", fx(6, 1, 1, 0.04f, {0, 0, 0, 0.34f}, 1, 2), 1.34f, 0.04f + 0.93f, red},
        {"team 0 is red", fx(6, 1, 1, 0.04f, {0, 0, 0, 0.34f}, 1, 0), 1.34f, 0.04f + 0.93f, red},
        {"cloth body at 0.72 of the team colour", fx(6, 1, 1, 0.04f, {0, 0, 0, 0.34f}, 1, 1), 1.1f, 0.04f + 0.93f,
         {0.72f * blue[0], 0.72f * blue[1], 0.72f * blue[2]}},
        {"grenade on the floor: box above 0.05", fx(3, 2, 1, 0.0f, {}, 1, 0), 2.0f, 0.1f, {}, false},
        {"grenade on the floor: nothing below 0.05", fx(3, 2, 1, 0.0f, {}, 1, 0), 2.0f, 0.03f, {0, 0, 0}},
        {"grenade in flight: nothing below its height", fx(3, 2, 1, 1.0f, {}, 1, 0), 2.0f, 0.98f, {0, 0, 0}},
        {"grenade in flight: box at its height", fx(3, 2, 1, 1.0f, {}, 1, 0), 2.0f, 1.05f, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f;
        f.worldFx.push_back(c.record);
        frontView();
        r.drawWorldFx(f);
        // Front view: x in [-1, 5] across, heights [-1, 3] up.
        const std::array<int, 3> got = floorPixel((c.x + 1.0f) / 6.0f * 4.0f, (1.0f - (c.y + 1.0f) / 4.0f) * 4.0f);
        if (!c.exact) {
            EXPECT_NE(got, (std::array<int, 3>{0, 0, 0}));
            continue;
        }
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.want[i] * 255.0f, 3.0f) << "channel " << i;
    }
}

TEST_F(WorldPasses, AtmosphereWithoutFogTexturesKeepsPlainPuffsAndGlowsOnly) {
    // A beacon at cell (1, 1) and the player's light on: with fog textures the beam, dust and
    // light haze appear; without them only the plain haze puffs and the beacon glow.
    Scene3DGLFrame f;
    f.gridWidth = 4;
    f.gridHeight = 4;
    f.objectCodes.assign(16, 0);
    f.objectCodes[5] = 30;
    f.playerX = 2.0f;
    f.playerZ = 2.0f;
    f.aimX = 1.0f;
    f.aimZ = 0.0f;
    f.flashlightOn = true;

    const Renderer3DGL::GLTexture savedA = r.fogA;
    const Renderer3DGL::GLTexture savedB = r.fogB;
    r.fogA = {};
    r.fogB = {};
    frontView();
    r.drawAtmosphere(f);
    EXPECT_TRUE(anythingDrawn());

    Scene3DGLFrame bare = f;
    bare.objectCodes.assign(16, 0);
    frontView();
    r.drawAtmosphere(bare);
    EXPECT_FALSE(anythingDrawn()) << "no dust and no light haze without fog textures";
    r.fogA = savedA;
    r.fogB = savedB;

    frontView();
    r.drawAtmosphere(bare);
    EXPECT_TRUE(anythingDrawn()) << "dust and light haze with fog textures";

    bare.flashlightOn = false;
    bare.playerX = 0.0f;  // no dust cell of the pattern within the ring of a 4 x 4 grid
    bare.playerZ = 0.0f;
    bare.gridWidth = 1;
    bare.gridHeight = 1;
    bare.objectCodes.assign(1, 0);
    frontView();
    r.drawAtmosphere(bare);
    EXPECT_FALSE(anythingDrawn()) << "light off and no dust cell";
}

}  // namespace
}  // namespace vn
