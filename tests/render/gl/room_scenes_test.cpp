// The safe-room and lunar scene passes under a real context: the GL state each pass leaves from
// a table of entry states, and a few pixels that show the rules at work (decor fallback and
// paint, gated stations, the default furniture giving way to placed modules, wall cut-away).
#include <SDL3/SDL_opengl.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gl_state_check.h"
#include "render/renderer3d_gl.h"
#include "renderer_gl_fixture.h"

namespace vn {
namespace {

using test::Blend;
using test::expectColour;
using test::GlStateRule;
using test::Leaves;

using RoomScenes = test::RendererGlTest;

// ---- Frames ----------------------------------------------------------------------------------

Scene3DGLFrame safeRoomFrame(int level) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_SAFE_ROOM;
    f.safeRoomLevel = level;
    f.gridWidth = 20 + 8 * level;
    f.gridHeight = 11;
    f.playerX = 1.0f;  // near the back-left corner: some panels turn see-through
    f.playerZ = 1.5f;
    f.sceneTime = 2.3f;
    f.baseValue = 1;
    f.baseLevelHigh = true;
    return f;
}

Scene3DGLFrame placedObjects(float time) {
    Scene3DGLFrame f = safeRoomFrame(1);
    f.onlineRoom = true;
    for (int kind = -1; kind <= 21; ++kind) {
        SafeRoomDecor3DGL d;
        d.decorId = kind;
        d.x = 1.0f + static_cast<float>((kind + 1) % 10) * 2.0f;
        d.y = 2.0f + static_cast<float>((kind + 1) / 10) * 2.0f;
        d.rotation = 37 * kind;
        d.color = kind * 3;
        f.baseDecor.push_back(d);
    }
    const char* keys[] = {"locker", "workbench", "deployment", "upgrade", "fabricator", "research", "medbay",
                          "power_core", "Locker", "bogus"};
    float x = 3.0f;
    for (const char* key : keys) {
        f.baseModules.push_back({key, x, 8.0f, 90});
        x += 2.5f;
    }
    f.sceneTime = time;
    return f;
}

Scene3DGLFrame lunarFrame(int room, bool fog) {
    constexpr int W = 48;
    constexpr int H = 32;
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_LUNAR;
    f.gridWidth = W;
    f.gridHeight = H;
    f.lunarRoom = room;
    f.lunarFogFlag = fog;
    f.floorTiles.assign(W * H, 3);
    f.objectCodes.assign(W * H, 0);
    // Every object code in a row of its own cells, walls around and panes between them.
    for (int c = 0; c < W; ++c) {
        f.objectCodes[static_cast<std::size_t>(c)] = 16;
        f.objectCodes[static_cast<std::size_t>((H - 1) * W + c)] = 17;
    }
    int cell = 2 * W + 1;
    for (int code = 16; code <= 90; ++code) {
        f.objectCodes[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(code);
        cell += 2;
        if (cell % W >= W - 1) cell += W + 2;
    }
    f.objectCodes.resize(W * H - 5);  // shorter than the grid
    f.playerX = 20.0f;
    f.playerZ = 8.0f;
    f.sceneTime = 1.37f;
    f.lunarFlags = {true, room % 2 == 0};
    f.lunarValues = {0.0f, 1.5f, 1.0f};
    f.lunarMeteorPending = true;
    f.lunarMeteorTarget = {22.0f, 15.0f};
    f.lunarAscentActive = true;
    f.lunarValue = 1.2f;
    return f;
}

// ---- GL state --------------------------------------------------------------------------------

TEST_F(RoomScenes, EveryPassLeavesTheStateItPromises) {
    std::vector<GlStateRule> rules;
    for (int level : {-2, 0, 2, 3, 8}) {
        const Scene3DGLFrame f = safeRoomFrame(level);
        rules.push_back({"drawSafeRoom level " + std::to_string(level), [f](const Renderer3DGL& g) { g.drawSafeRoom(f); },
                         Leaves::On, Leaves::On, Leaves::Off, Leaves::Kept, Blend::Normal});
    }
    Scene3DGLFrame cursor = safeRoomFrame(0);
    cursor.shown.builder = true;
    cursor.builderTile = {4, 5};
    rules.push_back({"drawSafeRoom tile cursor", [cursor](const Renderer3DGL& g) { g.drawSafeRoom(cursor); },
                     Leaves::On, Leaves::On, Leaves::Off, Leaves::Kept, Blend::Normal});
    for (int kind : {1, 2, 3}) {
        for (bool valid : {false, true}) {
            Scene3DGLFrame ghost = cursor;
            ghost.builderGhost = true;
            ghost.builderPlaceKind = kind;
            ghost.builderTargetValid = valid;
            ghost.builderCursor = {6.3f, 4.1f};
            rules.push_back({"drawSafeRoom ghost kind " + std::to_string(kind),
                             [ghost](const Renderer3DGL& g) { g.drawSafeRoom(ghost); }, Leaves::On, Leaves::On,
                             Leaves::Off, Leaves::Kept, Blend::Normal});
        }
    }
    Scene3DGLFrame gatesClosed = safeRoomFrame(1);
    gatesClosed.baseValue = 0;
    gatesClosed.baseLevelHigh = false;
    rules.push_back({"drawSafeRoom gates closed", [gatesClosed](const Renderer3DGL& g) { g.drawSafeRoom(gatesClosed); },
                     Leaves::On, Leaves::On, Leaves::Off, Leaves::Kept, Blend::Normal});
    const Scene3DGLFrame placed = placedObjects(4.1f);
    rules.push_back({"drawSafeRoom with modules", [placed](const Renderer3DGL& g) { g.drawSafeRoom(placed); },
                     Leaves::On, Leaves::On, Leaves::Off, Leaves::Kept, Blend::Normal});
    // The deployment station switches lighting back on after its ground ring.
    rules.push_back({"drawSafeRoomBuilderObjects",
                     [placed](const Renderer3DGL& g) { g.drawSafeRoomBuilderObjects(placed); }, Leaves::On,
                     Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal});
    Scene3DGLFrame decorOnly = placed;
    decorOnly.baseModules.clear();
    rules.push_back({"drawSafeRoomBuilderObjects decor only",
                     [decorOnly](const Renderer3DGL& g) { g.drawSafeRoomBuilderObjects(decorOnly); }, Leaves::Kept,
                     Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal});
    Scene3DGLFrame empty = placed;
    empty.baseDecor.clear();
    empty.baseModules.clear();
    // Nothing to draw: even the blend function stays as found.
    rules.push_back({"drawSafeRoomBuilderObjects empty",
                     [empty](const Renderer3DGL& g) { g.drawSafeRoomBuilderObjects(empty); }, Leaves::Kept,
                     Leaves::Kept, Leaves::Kept, Leaves::Kept});
    for (int room = -1; room <= 11; ++room) {
        for (bool fog : {false, true}) {
            const Scene3DGLFrame f = lunarFrame(room, fog);
            rules.push_back({"drawLunarScene room " + std::to_string(room) + (fog ? " fog" : ""),
                             [f](const Renderer3DGL& g) { g.drawLunarScene(f); }, Leaves::On, Leaves::On, Leaves::Off,
                             Leaves::On, Blend::Normal});
        }
    }
    Scene3DGLFrame noObjects = lunarFrame(10, true);
    noObjects.objectCodes.clear();
    noObjects.floorTiles.clear();
    rules.push_back({"drawLunarScene empty vectors", [noObjects](const Renderer3DGL& g) { g.drawLunarScene(noObjects); },
                     Leaves::On, Leaves::On, Leaves::Off, Leaves::On, Blend::Normal});

    for (const GlStateRule& rule : rules) test::expectGlStateFromEveryEntry(r, rule);
}

// ---- Pixels ----------------------------------------------------------------------------------

TEST_F(RoomScenes, UnknownDecorKindsDrawThePaintedCubeWithTheClampedColour) {
    topDownView();
    Scene3DGLFrame f;
    f.baseDecor = {{1, -1, 1.0f, 1.0f, 30, 40, "x"}, {2, 1000, 3.0f, 1.0f, 0, -5, "y"}, {3, 0, 1.0f, 3.0f, 450, 4, "z"}};
    r.drawSafeRoomBuilderObjects(f);
    expectColour(floorPixel(1.0f, 1.0f), {0.86f, 0.88f, 0.84f}, "kind -1, colour 40");
    expectColour(floorPixel(3.0f, 1.0f), {0.2f, 0.24f, 0.25f}, "kind 1000, colour -5");
    expectColour(floorPixel(1.0f, 3.0f), {0.1f, 0.66f, 0.75f}, "kind 0, colour 4");
    // The cube is 0.58 wide: 0.35 from its centre lies outside it at any quarter turn.
    expectColour(floorPixel(1.35f, 3.0f), {0, 0, 0}, "beside the cube turned 450 degrees");
    expectColour(floorPixel(3.0f, 3.0f), {0, 0, 0}, "nothing placed");
}

TEST_F(RoomScenes, StationsDrawOnlyForTheirExactKeyAndOpenGate) {
    struct Case {
        const char* key;
        int fabricatorLevel;
        bool high;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"locker", 0, false, true},      {"Locker", 5, true, false},      {"locker2", 5, true, false},
        {"fabricator", 0, true, false},  {"fabricator", 1, false, true},  {"fabricator", -2, true, false},
        {"research", 9, false, false},   {"research", 0, true, true},     {"medbay", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.fabricatorLevel) + (c.high ? " high" : ""));
        topDownView();
        Scene3DGLFrame f;
        f.baseValue = c.fabricatorLevel;
        f.baseLevelHigh = c.high;
        f.baseModules = {{c.key, 2.0f, 2.0f, 0}};
        r.drawSafeRoomBuilderObjects(f);
        const auto px = floorPixel(2.0f, 2.0f);
        EXPECT_EQ(px[0] + px[1] + px[2] > 0, c.drawn);
    }
}

TEST_F(RoomScenes, PlacedModulesReplaceTheDefaultStationFurniture) {
    // Seen from above, the med-bay console's top lies at (2.5, 2.55) in the default room, clear of its strip and the fixture above.
    topDownView();
    Scene3DGLFrame f = safeRoomFrame(0);
    f.playerX = 30.0f;  // far away: no wall turns see-through
    f.playerZ = 30.0f;
    r.drawSafeRoom(f);
    expectColour(floorPixel(2.5f, 2.55f), {0.16f, 0.27f, 0.25f}, "med-bay console");
    expectColour(floorPixel(3.5f, 0.43f), {0.085f, 0.115f, 0.105f}, "back wall panel");

    topDownView();
    f.onlineRoom = true;
    f.baseModules = {{"locker", 30.0f, 30.0f, 0}};  // placed out of sight
    r.drawSafeRoom(f);
    const auto floor = floorPixel(2.5f, 2.55f);
    EXPECT_FALSE(std::abs(floor[0] - 41) <= 3 && std::abs(floor[1] - 69) <= 3) << "console left out";

    // Without module placements an online room keeps its default furniture.
    topDownView();
    f.baseModules.clear();
    r.drawSafeRoom(f);
    expectColour(floorPixel(2.5f, 2.55f), {0.16f, 0.27f, 0.25f}, "no placements: console drawn");
}

TEST_F(RoomScenes, NearbyWallPanelsBecomeFaintGhosts) {
    topDownView();
    Scene3DGLFrame f = safeRoomFrame(0);
    f.playerX = 3.5f;
    f.playerZ = 1.0f;
    r.drawSafeRoom(f);
    // The panel at (3.5, 0.43) is 0.57 from the player: a ghost at alpha 0.18 over the floor.
    const auto ghost = floorPixel(3.5f, 0.43f);
    const std::array<float, 3> solid = {0.085f, 0.115f, 0.105f};
    bool same = true;
    for (std::size_t i = 0; i < 3; ++i) same = same && std::abs(ghost[i] - solid[i] * 255.0f) <= 3.0f;
    EXPECT_FALSE(same) << "the near panel is not drawn solid";
    // A panel 2.5 tiles away stays solid.
    expectColour(floorPixel(0.5f, 0.43f), solid, "far panel");
}

TEST_F(RoomScenes, LunarWallsAreCutAwayBetweenPlayerAndCamera) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_LUNAR;
    f.gridWidth = 4;
    f.gridHeight = 4;
    f.objectCodes.assign(16, 0);
    f.objectCodes[5] = 16;   // wall at (1, 1)
    f.objectCodes[7] = 17;   // wall at (3, 1)
    f.lunarRoom = 11;        // no set-piece, airlock or relay core in view

    // Seen from the front (looking along -z): a full wall rises to 1.58, a cut one to 0.14.
    auto sideView = [&]() {
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 4, 0, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    auto sidePixel = [&](float x, float y) { return floorPixel(x, 4.0f - 2.0f * y); };
    const std::array<float, 3> dark = {0.1f, 0.115f, 0.13f};
    const std::array<float, 3> light = {0.14f, 0.155f, 0.17f};

    // Player level with the walls: both stand full height (above the face card's top at 1.6).
    sideView();
    f.playerX = 2.0f;
    f.playerZ = 1.5f;
    r.drawLunarScene(f);
    expectColour(sidePixel(1.5f, 1.54f), dark, "wall 16 full height");
    expectColour(sidePixel(3.5f, 1.54f), light, "wall 17 full height");

    // Player 1.5 tiles north of the walls: both are cut down to their 0.12-high plates.
    sideView();
    f.playerZ = 0.0f;
    r.drawLunarScene(f);
    expectColour(sidePixel(1.5f, 1.54f), {0, 0, 0}, "wall 16 cut away");
    expectColour(sidePixel(3.5f, 1.54f), {0, 0, 0}, "wall 17 cut away");
    expectColour(sidePixel(1.5f, 0.08f), dark, "plate of wall 16");
    expectColour(sidePixel(3.5f, 0.08f), light, "plate of wall 17");

    // Exactly 0.6 in front of the player is not yet inside the wedge.
    sideView();
    f.playerZ = 0.9f;
    r.drawLunarScene(f);
    expectColour(sidePixel(1.5f, 1.54f), dark, "wall 16 at dz = 0.6");
}

TEST_F(RoomScenes, RelayCoreHazardBandFollowsTheClock) {
    struct Case {
        const char* name;
        int room;
        float clock, running;
        std::array<float, 2> lit, dark;  // floor points inside and just outside the band
    };
    // The view covers x 13..17, z 8..12; the core's rings and glow stand far outside it.
    const std::vector<Case> cases = {
        {"quarter 0: along x at z 10", 10, 0.0f, 1.0f, {15.0f, 10.0f}, {15.0f, 11.2f}},
        {"quarter 2: along z at x 15", 10, 1.5f, 1.0f, {15.0f, 11.0f}, {16.2f, 11.0f}},
        {"quarter 0 again after a full turn", 10, 3.0f, 1.0f, {14.0f, 10.5f}, {14.0f, 8.9f}},
        {"hazard not running", 10, 1.5f, 0.0f, {15.0f, 11.0f}, {16.2f, 11.0f}},
        {"not the relay room", 9, 1.5f, 1.0f, {15.0f, 11.0f}, {16.2f, 11.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        topDownView();
        glTranslatef(-13.0f, 0.0f, -8.0f);
        Scene3DGLFrame f;
        f.worldKind = WORLD_KIND_LUNAR;
        f.lunarRoom = c.room;
        f.lunarValues = {0.0f, c.clock, c.running};
        f.sceneTime = 0.0f;  // band alpha 0.18
        r.drawLunarRelayCore(f);
        const bool shown = c.running > 0.0f && c.room == 10;
        const std::array<float, 3> band = {0.18f * 0.18f, 0.82f * 0.18f, 1.0f * 0.18f};
        expectColour(floorPixel(c.lit[0] - 13.0f, c.lit[1] - 8.0f), shown ? band : std::array<float, 3>{0, 0, 0},
                     "inside");
        expectColour(floorPixel(c.dark[0] - 13.0f, c.dark[1] - 8.0f), {0, 0, 0}, "outside");
    }
}

TEST_F(RoomScenes, CraterRimsKeepTheirColourAfterARock) {
    // Room 0 hashes a rock at (col 10, row 4) and a rim at (col 10, row 5); every other cell holds
    // an object code that draws nothing, so these two are the only crater marks.
    constexpr int W = 48;
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_LUNAR;
    f.gridWidth = W;
    f.gridHeight = 32;
    f.lunarRoom = 0;
    f.lunarFogFlag = true;
    f.objectCodes.assign(W * 32, 1);
    f.objectCodes[4 * W + 10] = 0;
    f.objectCodes[5 * W + 10] = 0;
    const std::uint32_t atlas = r.lunarAtlas.id;
    r.lunarAtlas.id = 0;  // no floor under the marks
    topDownView();
    glTranslatef(-9.0f, 0.0f, -4.0f);  // view x 9..13, z 4..8
    r.drawLunarScene(f);
    r.lunarAtlas.id = atlas;

    auto commonest = [&](float x0, float z0, float x1, float z1) {
        glFinish();
        const int px0 = static_cast<int>((x0 - 9.0f) / 4.0f * static_cast<float>(pw));
        const int px1 = static_cast<int>((x1 - 9.0f) / 4.0f * static_cast<float>(pw));
        const int py0 = static_cast<int>((1.0f - (z1 - 4.0f) / 4.0f) * static_cast<float>(ph));
        const int py1 = static_cast<int>((1.0f - (z0 - 4.0f) / 4.0f) * static_cast<float>(ph));
        std::vector<unsigned char> px(static_cast<std::size_t>((px1 - px0) * (py1 - py0) * 4));
        glReadPixels(px0, py0, px1 - px0, py1 - py0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // The most common lit colour: a line's joints may be hit twice, its body once.
        std::map<std::array<int, 3>, int> counts;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            if (px[i] + px[i + 1] + px[i + 2] > 0) ++counts[{px[i], px[i + 1], px[i + 2]}];
        }
        std::array<int, 3> best{};
        int most = 0;
        for (const auto& [colour, n] : counts) {
            if (n > most) {
                most = n;
                best = colour;
            }
        }
        return best;
    };
    // The rock: an unlit box in its own colour.
    expectColour(commonest(10.3f, 4.45f, 10.5f, 4.65f), {0.16f, 0.17f, 0.19f}, "rock");
    // The rim: a faint line at alpha 0.55 over black, not the opaque rock colour drawn before it.
    expectColour(commonest(10.1f, 5.25f, 10.9f, 5.75f), {0.18f * 0.55f, 0.2f * 0.55f, 0.23f * 0.55f}, "rim");
}

TEST_F(RoomScenes, AirlockLightAndPlume) {
    // Front view of x 42..46, y 0..2 looking along -z at the entry room's door.
    auto frontView = [&]() {
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(42, 46, 0, 2, -30, 30);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    auto pixel = [&](float x, float y) { return floorPixel((x - 42.0f), 4.0f - 2.0f * y); };
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_LUNAR;
    f.lunarRoom = 0;
    f.sceneTime = 0.0f;

    struct Case {
        const char* name;
        bool vent, cyan, texturesLoaded, plume;
    };
    const std::vector<Case> cases = {
        {"orange light, vent shown", true, false, true, true},
        {"cyan light, vent off", false, true, true, false},
        {"vent on but no fog textures", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.lunarFlags = {c.vent, c.cyan};
        const std::uint32_t fogA = r.fogA.id;
        const std::uint32_t fogB = r.fogB.id;
        if (!c.texturesLoaded) r.fogA.id = r.fogB.id = 0;
        frontView();
        r.drawLunarAirlock(f);
        r.fogA.id = fogA;
        r.fogB.id = fogB;
        // Door posts stand either side of the opening.
        expectColour(pixel(43.04f, 1.0f), {0.08f, 0.14f, 0.17f}, "door post");
        const auto light = pixel(43.5f, 1.38f);
        if (c.cyan) {
            EXPECT_GT(light[2], light[0]) << "cyan status light";
        } else {
            EXPECT_GT(light[0], light[2]) << "orange status light";
        }
        // Layer 2 of the plume, clear of the posts.
        const auto plume = pixel(43.44f, 0.62f);
        EXPECT_EQ(plume[0] + plume[1] + plume[2] > 0, c.plume);
    }
}

}  // namespace
}  // namespace vn
