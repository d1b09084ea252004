// Reference scenes for reviewing the renderer by eye and for timing it: a facility room with
// floor, decals, props, lights, 56 enemies' shadows and labels, shots and the aim laser; a lunar
// room; a painted safe room. The props are placed here with the prop routines directly (the
// room object passes come later), and a scene is composed into the back buffer without a swap
// so it can be read back or timed.
#pragma once

#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <string>

#include "render/renderer3d_gl.h"

namespace vn::test {

// Review object codes; the glowing ones also feed the light candidates.
inline constexpr std::uint8_t REF_WALL = 1;
// The crate codes and those after them get their shapes in drawReferenceFacilityProps. A new code
// needs a case there, or its cells are passed over.
inline constexpr std::uint8_t REF_WOOD_CRATE = 3;
inline constexpr std::uint8_t REF_OLIVE_CRATE = 4;
inline constexpr std::uint8_t REF_STEEL_CRATE = 5;
// The drain and the arrow lie flat on the floor as ground cards; the other codes here stand up as
// boxes, props or terminals.
inline constexpr std::uint8_t REF_DRAIN = 8;
inline constexpr std::uint8_t REF_ARROW = 9;
inline constexpr std::uint8_t REF_TERMINAL = 22;
inline constexpr std::uint8_t REF_MACHINE = 23;
inline constexpr std::uint8_t REF_MACHINE_AMBER = 25;
inline constexpr std::uint8_t REF_TALL_TERMINAL = 27;
inline constexpr std::uint8_t REF_ALARM = 30;

// A whole run room of 48 x 32 tiles; the scene is set in its upper-left part, where the player is.
inline Scene3DGLFrame referenceFacilityFrame(float time = 3.2f) {
    // Only sceneTime follows the argument. The rest of the frame is fixed, so two calls with the
    // same time give the same scene.
    constexpr int W = 48;
    constexpr int H = 32;
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_FACILITY;
    f.gridWidth = W;
    f.gridHeight = H;
    const std::size_t cells = W * H;
    // The three layers have one entry per tile, 1536 in all, stored row by row, and are filled to
    // full size first because the writes below index them without a check.
    f.floorTiles.assign(cells, 87);
    f.objectCodes.assign(cells, 0);
    f.overlayCodes.assign(cells, 0);
    // Takes the column first and then the row, the reverse of the order in the sum. Column 14 of
    // row 2 is entry 110. A column of 48 or more would land in the next row.
    auto at = [&](int c, int r) { return static_cast<std::size_t>(r * W + c); };
    for (int c = 0; c < W; ++c) {
        f.objectCodes[at(c, 0)] = REF_WALL;
        f.objectCodes[at(c, H - 1)] = REF_WALL;
        f.floorTiles[at(c, 1)] = 84;
    }
    for (int r = 0; r < H; ++r) {
        f.objectCodes[at(0, r)] = REF_WALL;
        f.objectCodes[at(W - 1, r)] = REF_WALL;
        // Rows 10 and 11 stay open, which makes a doorway two tiles high on the map between the
        // two halves of the room.
        f.objectCodes[at(23, r)] = r == 10 || r == 11 ? 0 : REF_WALL;  // inner wall with a doorway
    }
    // A patch of 6 by 4 tiles in a checker of 4 and 5: column 3, row 4 adds up to 7, which is odd,
    // and gets 5.
    for (int c = 3; c < 9; ++c) {
        for (int r = 4; r < 8; ++r) f.floorTiles[at(c, r)] = static_cast<std::uint8_t>(4 + (c + r) % 2);
    }
    for (int r = 2; r < 15; ++r) f.overlayCodes[at(14, r)] = 41;  // loading lane edge
    for (int c = 15; c < 21; ++c) f.overlayCodes[at(c, 12)] = 42;
    // A tile holds one overlay code, so a second write to the same tile would replace the first
    // instead of adding to it.
    f.overlayCodes[at(10, 9)] = 92;
    f.overlayCodes[at(11, 10)] = 92;
    f.overlayCodes[at(7, 11)] = 93;
    f.overlayCodes[at(18, 6)] = 93;
    f.overlayCodes[at(6, 3)] = 47;
    f.overlayCodes[at(17, 3)] = 47;
    f.overlayCodes[at(12, 13)] = 47;
    // This mark and the next lie beyond the inner wall at column 23, away from the part where the
    // player stands.
    f.overlayCodes[at(30, 20)] = 47;
    f.overlayCodes[at(40, 8)] = 92;

    const std::pair<int, int> crates[] = {{3, 2}, {4, 2}, {3, 3}, {19, 8}, {20, 8}, {20, 9}, {16, 4}, {9, 13}};
    int k = 0;
    for (auto [c, r] : crates) {
        // The kinds take turns by position in the list: wood, olive, steel, then wood again. Eight
        // crates give three wood, three olive and two steel, and inserting one shifts the kinds of
        // those after it.
        f.objectCodes[at(c, r)] = k % 3 == 0 ? REF_WOOD_CRATE : (k % 3 == 1 ? REF_OLIVE_CRATE : REF_STEEL_CRATE);
        ++k;
    }
    f.objectCodes[at(8, 2)] = REF_MACHINE;
    f.objectCodes[at(9, 2)] = REF_MACHINE_AMBER;
    f.objectCodes[at(12, 1)] = REF_TERMINAL;
    f.objectCodes[at(13, 1)] = REF_TALL_TERMINAL;
    f.objectCodes[at(21, 2)] = REF_ALARM;
    f.objectCodes[at(5, 9)] = REF_DRAIN;
    f.objectCodes[at(16, 10)] = REF_ARROW;

    // The player stands a few tiles in front of the back wall: the facility fog closes in fast.
    f.playerX = 12.0f;
    f.playerZ = 6.5f;
    // Negative z points towards row 0, so the player faces the back wall.
    f.aimX = 0.4f;
    f.aimZ = -0.9f;
    f.flashlightOn = true;
    f.sceneTime = time;
    // The muzzle sits 0.2 to the right of the player and 0.4 nearer the back wall. It is a fixed
    // point and has to be moved along with the player.
    f.muzzleX = 12.2f;
    f.muzzleY = 0.64f;
    f.muzzleZ = 6.1f;
    f.laserSight = true;
    // Set by hand, not worked out from the aim: from the muzzle it is 1.4 across and 3.1 towards
    // the back wall, close to the aim's 0.4 to 0.9. Turning the aim means moving this point too.
    f.aimLaserEnd = {13.6f, 3.0f};

    // A small warm light just beyond the muzzle, standing for the shot being fired; the blue one
    // after it is wider and lies off to the right.
    Light3DGL flash;
    flash.x = 12.3f;
    flash.z = 5.9f;
    flash.radius = 3.0f;
    flash.color = {1.0f, 0.7f, 0.3f};
    flash.intensity = 0.9f;
    f.lights.push_back(flash);
    Light3DGL blue;
    blue.x = 17.5f;
    blue.z = 6.5f;
    blue.radius = 5.0f;
    blue.color = {0.3f, 0.5f, 1.0f};
    blue.intensity = 0.8f;
    f.lights.push_back(blue);

    // 56 enemies spread over the room, every kind.
    for (int i = 0; i < 56; ++i) {
        Actor3DGL a;
        a.category = 0;
        // Eight kinds over 56 enemies make seven of each.
        a.kind = i % 8;
        // The columns repeat after 20 enemies and the rows after 11, so a pair of the two repeats
        // only after 220 and no two of the 56 start from the same spot. Enemy 10 starts from 12,
        // 8.5. The sine and cosine shift each by at most 0.3, which keeps x below 21.3, short of
        // the inner wall.
        a.x = 2.0f + static_cast<float>((i * 7) % 20) + 0.3f * std::sin(static_cast<float>(i));
        a.z = 2.5f + static_cast<float>((i * 5) % 11) + 0.3f * std::cos(static_cast<float>(i));
        a.scale = a.kind == 7 ? 1.3f : 1.0f;
        a.level = 1 + i % 12;
        static const char* const NAMES[8] = {"INFESTED", "RUNNER", "SPITTER", "STALKER",
                                             "BRUTE",    "CRAWLER", "NEST",    "WARDEN"};
        // Indexed by kind, so the table has to stay as long as the remainder taken above.
        a.name = NAMES[a.kind];
        f.actors.push_back(a);
    }
    for (int i = 0; i < 12; ++i) {
        Projectile3DGL p;
        // Each shot is 0.14 further right and 0.35 nearer the back wall than the one before, which
        // strings them out roughly along the aim.
        p.x = 12.0f + 0.35f * static_cast<float>(i) * 0.4f;
        p.z = 5.6f - 0.35f * static_cast<float>(i);
        p.tailX = 0.4f;
        p.tailZ = -0.9f;
        // The first eight are kind 0; the last four are kinds 1, 5, 9 and 13.
        p.kind = i < 8 ? 0 : 1 + (i - 8) * 4;
        f.projectiles.push_back(p);
    }
    return f;
}

// The facility props, placed by the review codes with the prop routines.
inline void drawReferenceFacilityProps(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    for (int row = 0; row < f.gridHeight; ++row) {
        for (int col = 0; col < f.gridWidth; ++col) {
            const std::uint8_t code = f.objectCodes[static_cast<std::size_t>(row * f.gridWidth + col)];
            // Codes belong to whole tiles, and the half moves the prop from the tile's corner to
            // its centre.
            const float x = col + 0.5f;
            const float z = row + 0.5f;
            // The tile's shade is scaled so that 0.74 becomes 1, the full brightness of a prop.
            const float shade = floorTileShade(code, row, col) / 0.74f;
            switch (code) {
                // A wall fills its whole tile, so neighbours join without a gap, and its picture
                // alternates between 16 and 17 like a checker. The crates below are narrower than
                // a tile and stand apart.
                case REF_WALL: r.drawTexturedBoxTile(x, z, 1.0f, 1.0f, 1.3f, 16 + (col + row) % 2, shade); break;
                case REF_WOOD_CRATE: r.drawTexturedBoxTile(x, z, 0.84f, 0.84f, 0.78f, 20, shade); break;
                case REF_OLIVE_CRATE: r.drawTexturedBoxTile(x, z, 0.8f, 0.8f, 0.66f, 21, shade); break;
                case REF_STEEL_CRATE: r.drawTexturedBoxTile(x, z, 0.76f, 0.9f, 0.58f, 24, shade); break;
                case REF_MACHINE: r.drawHybridPropTile(x, z, 0.92f, 0.86f, 0.7f, 23, shade); break;
                case REF_MACHINE_AMBER: r.drawHybridPropTile(x, z, 0.92f, 0.86f, 0.84f, 25, shade); break;
                case REF_TERMINAL: r.drawTerminal(x, z, false); break;
                case REF_TALL_TERMINAL: r.drawTerminal(x, z, true); break;
                case REF_ALARM:
                    // The parts are stacked by their numbers: the base starts at 0.02 and is 0.42
                    // high, so the lamp starts at 0.44, and the glow at 0.5 is the middle of the
                    // 0.12 high lamp. Changing the base's height means moving the other two.
                    r.drawBoxAt(x, 0.02f, z, 0.3f, 0.3f, 0.42f, 0.2f, 0.2f, 0.22f);
                    r.drawBoxAt(x, 0.44f, z, 0.18f, 0.18f, 0.12f, 1.0f, 0.16f, 0.08f);
                    r.drawGlowBillboard(x, 0.5f, z, 0.45f, 1.0f, 0.14f, 0.06f, 0.5f);
                    break;
                case REF_DRAIN: r.drawAtlasGroundCard(r.industrialAtlas, 68, 32, 32, x, z, 0.9f, 0.9f, 1.0f, 0.0f); break;
                case REF_ARROW: r.drawAtlasGroundCard(r.industrialAtlas, 69, 32, 32, x, z, 0.9f, 0.9f, 0.9f, 90.0f); break;
                default: break;
            }
        }
    }
}

// The label rises with the actor's scale: 0.95 for most, 1.235 for the facility's kind 7 at scale
// 1.3.
inline void drawReferenceLabels(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    for (const Actor3DGL& a : f.actors) {
        r.drawWorldLabel("LV" + std::to_string(a.level) + " " + a.name, a.x, 0.95f * a.scale, a.z, 0.0125f, 0.9f,
                         0.96f, 0.92f, 0.85f);
    }
}

// Starts a scene frame into the back buffer: viewport, clear, camera, fog and lights.
inline void beginReferenceScene(Renderer3DGL& r, const Scene3DGLFrame& f, int w, int h) {
    // GL calls act on the context that is current, so this comes before the viewport and the
    // clear.
    SDL_GL_MakeCurrent(r.window, r.context);
    glViewport(0, 0, w, h);
    glClearColor(0.006f, 0.01f, 0.012f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The camera is set before the lights because fixed-function GL transforms a light's position
    // by the modelview matrix in force when the position is given.
    r.setupProjection(w, h, f);
    r.setupFog(f);
    r.setupLighting(f);
}

// Fog and lighting are context state and stay on until switched off; left on, they would tint
// whatever is drawn next. No buffer swap is made here, so the picture is still in the back buffer
// for the caller.
inline void endReferenceScene() {
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
}

inline void composeReferenceFacility(Renderer3DGL& r, const Scene3DGLFrame& f, int w, int h) {
    beginReferenceScene(r, f, w, h);
    // The floor goes first because the decals lie on it. Props and actors follow, then what is
    // seen over them: labels, weapon and shots.
    r.drawFloor(f);
    r.drawDecals(f);
    drawReferenceFacilityProps(r, f);
    r.drawActors(f);
    drawReferenceLabels(r, f);
    r.drawWeapon(f);
    r.drawProjectiles(f);
    endReferenceScene();
}

inline Scene3DGLFrame referenceLunarFrame(bool fogFlag) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_LUNAR;
    f.lunarFogFlag = fogFlag;
    f.gridWidth = 22;
    f.gridHeight = 15;
    const std::size_t cells = 22 * 15;
    f.floorTiles.assign(cells, 0);
    f.objectCodes.assign(cells, 0);
    f.overlayCodes.assign(cells, 0);
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 22; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * 22 + c);
            // The deck is columns 8 to 13, a checker of tiles 8 and 9. The ground on both sides
            // mixes tiles 0 to 3: column 2, row 1 gives 17, and so tile 1.
            const bool deck = c >= 8 && c <= 13;
            f.floorTiles[i] = static_cast<std::uint8_t>(deck ? 8 + (c + r) % 2 : ((c * 7 + r * 3) % 4));
        }
    }
    // composeReferenceLunar does not read these codes itself; it places its prop faces by hand, so
    // moving a code here does not move a face there.
    f.objectCodes[static_cast<std::size_t>(1 * 22 + 6)] = 74;
    f.objectCodes[static_cast<std::size_t>(1 * 22 + 15)] = 52;
    f.objectCodes[static_cast<std::size_t>(6 * 22 + 3)] = 71;
    f.overlayCodes[static_cast<std::size_t>(9 * 22 + 12)] = 92;
    f.overlayCodes[static_cast<std::size_t>(10 * 22 + 5)] = 93;
    f.playerX = 11.0f;
    f.playerZ = 10.0f;
    f.aimX = -0.3f;
    f.aimZ = -1.0f;
    f.flashlightOn = true;
    f.sceneTime = 1.7f;
    // Category, scale and level are left at the actor's defaults. The x positions all differ, from
    // 3 to 18, and kinds 0 and 1 come up twice.
    for (int i = 0; i < 10; ++i) {
        Actor3DGL a;
        a.kind = i % 8;
        a.x = 3.0f + static_cast<float>((i * 5) % 16);
        a.z = 3.0f + static_cast<float>((i * 3) % 7);
        a.name = "HUSK";
        f.actors.push_back(a);
    }
    return f;
}

inline void composeReferenceLunar(Renderer3DGL& r, const Scene3DGLFrame& f, int w, int h) {
    beginReferenceScene(r, f, w, h);
    // Culling is off for the floor so that a tile shows whichever way its corners wind, and is
    // back on before the decals and prop faces.
    glDisable(GL_CULL_FACE);
    for (int row = 0; row < f.gridHeight; ++row) {
        for (int col = 0; col < f.gridWidth; ++col) {
            const int tile = f.floorTiles[static_cast<std::size_t>(row * f.gridWidth + col)];
            r.drawLunarFloorTile(tile, static_cast<float>(col), static_cast<float>(row),
                                 floorTileShade(tile, row, col) / 0.74f * 0.9f);
        }
    }
    glEnable(GL_CULL_FACE);
    r.drawDecals(f);
    // Back wall of hull panels with a door, screens and lockers, then crates and a window.
    for (int col = 0; col < f.gridWidth; ++col) {
        // The first test that holds decides: column 11 gets cell 10, columns 3, 10 and 17 get 16,
        // and columns 1, 6, 16 and 21 get 5. Column 11 would pass the third test too, so the order
        // matters. The others cycle through 0 to 2.
        const int cell = col == 11 ? 10 : (col % 7 == 3 ? 16 : (col % 5 == 1 ? 5 : col % 3));
        r.drawLunarPropFace(cell, col + 0.5f, 0.0f, 0.6f, 1.0f, 1.6f, 1.0f);
    }
    r.drawLunarPropFace(7, 5.5f, 0.0f, 5.5f, 0.9f, 0.9f, 1.0f);
    r.drawLunarPropFace(8, 6.4f, 0.0f, 5.6f, 0.9f, 0.9f, 1.0f);
    r.drawLunarPropFace(3, 16.5f, 0.0f, 4.5f, 1.2f, 1.1f, 1.0f);
    // The only face here raised off the floor, by 0.5.
    r.drawLunarPropFace(9, 9.0f, 0.5f, 2.0f, 1.4f, 1.0f, 0.8f);
    r.drawLunarPropFace(17, 18.5f, 0.0f, 7.5f, 1.0f, 1.2f, 1.0f);
    r.drawActors(f);
    drawReferenceLabels(r, f);
    r.drawProjectiles(f);
    endReferenceScene();
}

inline Scene3DGLFrame referenceSafeRoomFrame() {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_SAFE_ROOM;
    f.gridWidth = 20;
    f.gridHeight = 12;
    // Only the floor layer is filled, 20 by 12. The object and overlay layers stay empty, and the
    // compose routine for this room draws no decals.
    f.floorTiles.assign(240, 0);
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 20; ++c) {
            // Tile 4 makes a patch over columns 6 to 12 and rows 5 to 9, where the player stands;
            // around it tiles 0 to 2 run in diagonals.
            f.floorTiles[static_cast<std::size_t>(r * 20 + c)] =
                static_cast<std::uint8_t>((c >= 6 && c <= 12 && r >= 5 && r <= 9) ? 4 : (c + 2 * r) % 3);
        }
    }
    for (int c = 14; c < 18; ++c) {
        // Twelve tinted tiles. The column and row add up to between 20 and 25, which gives colours
        // 8 to 11, then 0 and 1.
        for (int r = 6; r < 9; ++r) f.colorTints.push_back({c, r, (c + r) % 12});
    }
    f.colorTints.push_back({2, 8, 4});
    // The same tile and colour a second time: the list is not reduced to one entry per tile, so
    // the renderer is handed both.
    f.colorTints.push_back({2, 8, 4});
    f.playerX = 9.5f;
    f.playerZ = 8.0f;
    f.aimX = 0.0f;
    f.aimZ = -1.0f;
    f.sceneTime = 2.0f;
    return f;
}

inline void composeReferenceSafeRoom(Renderer3DGL& r, const Scene3DGLFrame& f, int w, int h) {
    beginReferenceScene(r, f, w, h);
    glDisable(GL_CULL_FACE);
    for (int row = 0; row < f.gridHeight; ++row) {
        for (int col = 0; col < f.gridWidth; ++col) {
            const int tile = f.floorTiles[static_cast<std::size_t>(row * f.gridWidth + col)];
            r.drawSafeTileTop(tile, static_cast<float>(col), static_cast<float>(row),
                              floorTileShade(tile, row, col) / 0.74f * 0.92f);
        }
    }
    glEnable(GL_CULL_FACE);
    // Drawn after the floor, since the tints colour tiles that are already there.
    r.drawSafeRoomColorTints(f);
    for (int col = 0; col < f.gridWidth; ++col) {
        // Columns 5 and 14 are picked out first. Column 14 would also pass the remainder test, so
        // it has to be asked for before it; that leaves columns 2 and 8 with cell 12 and the rest
        // with 10.
        const int cell = col == 5 ? 8 : (col == 14 ? 9 : (col % 6 == 2 ? 12 : 10));
        r.drawSafePropFace(cell, col + 0.5f, 0.0f, 0.5f, 1.0f, 1.8f, 0.0f, 1.0f);
    }
    // Turned by 90 degrees and set near x 0, these two stand along the left side, while the faces
    // above stand along the back.
    r.drawSafePropFace(11, 0.6f, 0.0f, 4.5f, 1.0f, 1.6f, 90.0f, 1.0f);
    r.drawSafePropFace(11, 0.6f, 0.0f, 5.5f, 1.0f, 1.6f, 90.0f, 1.0f);
    r.drawSafePropFace(13, 4.0f, 0.0f, 3.0f, 0.9f, 0.9f, 20.0f, 1.0f);
    r.drawSafePropFace(6, 15.5f, 0.0f, 3.2f, 1.2f, 1.0f, -15.0f, 1.0f);
    // The player is shown by a shadow and a label alone; no actor is drawn in this scene.
    r.drawShadow(f.playerX, f.playerZ, 0.34f, 0.5f);
    r.drawWorldLabel("SAFE ROOM // LV3", f.playerX, 1.2f, f.playerZ, 0.0125f, 0.6f, 0.95f, 0.9f, 1.0f);
    endReferenceScene();
}

}  // namespace vn::test
