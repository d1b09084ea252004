// The safe room's shell and ambience: tiled floor, outer and partition walls that turn
// see-through near the player, the sealed door of the next expansion, posters, rails, lamps and
// light panels, the builder cursor and drifting dust; furniture and the deployment pad come from
// safe_room_furniture.cpp and placed modules from the builder objects. Leaves culling and
// lighting on, texturing off, normal blending, line width and point size 1.
#include <SDL3/SDL_opengl.h>

#include <cmath>

#include "core/builder_codes.h"
#include "render/gl_box.h"
#include "render/renderer3d_gl.h"
#include "render/safe_room_models.h"

namespace vn {

namespace {

// The two wall shades. Back wall and left side wall panels use the first; front wall, right side
// wall and partition panels use the darker one.
constexpr float PANEL_DARK[3] = {0.085f, 0.115f, 0.105f};
constexpr float PANEL_DARKER[3] = {0.075f, 0.105f, 0.095f};
// Together these put the top of every wall panel at y 1.70, and solid and see-through panels share
// them, so a panel keeps its outline when it switches.
constexpr float PANEL_BOTTOM = 0.02f;
constexpr float PANEL_HEIGHT = 1.68f;

// A see-through panel: the six faces of the box, faint and without depth writes.
void drawGhostBox(float x, float z, float sizeX, float sizeZ, const float* rgb) {
    // Culling and the depth mask are read first and put back at the end, because panels are drawn
    // in the middle of other steps. Blending is left on and texturing off, and the blend function
    // is whatever the caller has set.
    const bool cull = glIsEnabled(GL_CULL_FACE);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glDisable(GL_TEXTURE_2D);
    // With culling off the far faces show through the near ones, so the panel still reads as a
    // box.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Without depth writes, whatever is drawn later behind the panel still appears through it.
    glDepthMask(GL_FALSE);
    glColor4f(rgb[0], rgb[1], rgb[2], 0.18f);
    const float x0 = x - sizeX * 0.5f, x1 = x + sizeX * 0.5f;
    const float z0 = z - sizeZ * 0.5f, z1 = z + sizeZ * 0.5f;
    const float y0 = PANEL_BOTTOM, y1 = PANEL_BOTTOM + PANEL_HEIGHT;
    emitBoxQuads(x0, y0, z0, x1, y1, z1);
    glDepthMask(depthMask);
    if (cull) glEnable(GL_CULL_FACE);
}

}  // namespace

void Renderer3DGL::drawSafeRoomWallPanel(float x, float z, float sizeX, float sizeZ, bool darker, float playerX,
                                         float playerZ) const {
    const float* rgb = darker ? PANEL_DARKER : PANEL_DARK;
    // The test runs per panel with the panel's own centre, so only the stretch of wall near the
    // player opens up and the rest stays solid.
    if (safeRoomPanelSeeThrough(x, z, playerX, playerZ)) {
        drawGhostBox(x, z, sizeX, sizeZ, rgb);
    } else {
        drawBoxAt(x, PANEL_BOTTOM, z, sizeX, sizeZ, PANEL_HEIGHT, rgb[0], rgb[1], rgb[2]);
    }
}

namespace {

// What every step of the safe-room drawing reads.
struct SafeRoomView {
    // Held by reference: the view must not outlive the frame, which holds because it is built and
    // used up inside one drawSafeRoom call.
    const Scene3DGLFrame& frame;
    int level;
    int width;
    // The same value as width, as a float for coordinates; the integer is for loops over columns.
    float w;
    bool moduleLayout;  // an online room with placed modules: no fixed station furniture
    float px;
    float pz;
    float t;
};

void drawFloor(const Renderer3DGL& r, const SafeRoomView& v) {
    // Culling is off for the tile tops and switched back on without a check, so this step relies
    // on culling being on when the room starts.
    glDisable(GL_CULL_FACE);
    for (int z = 0; z < SAFE_ROOM_DEPTH; ++z) {
        for (int x = 0; x < v.width; ++x) {
            r.drawSafeTileTop(safeRoomFloorTile(x, z), static_cast<float>(x), static_cast<float>(z), 0.84f);
        }
    }
    glEnable(GL_CULL_FACE);
}

// Back and front walls, each column with its back-wall rail, the side walls, and the partitions
// between the bays with a three-tile doorway.
void drawWalls(const Renderer3DGL& r, const SafeRoomView& v) {
    const float px = v.px, pz = v.pz;
    for (int x = 0; x < v.width; ++x) {
        const float cx = static_cast<float>(x) + 0.5f;
        // Panels are 0.99 long on a 1.0 pitch, which leaves a thin seam between neighbours. The
        // back wall covers z 0.24 to 0.62 and the front wall mirrors it at 11 - 0.43 = 10.57.
        r.drawSafeRoomWallPanel(cx, 0.43f, 0.99f, 0.38f, false, px, pz);
        r.drawSafeRoomWallPanel(cx, 10.57f, 0.99f, 0.38f, true, px, pz);
        // The rail is always solid; it stays in place when the panel behind it turns see-through.
        r.drawBoxAt(cx, 0.15f, 0.625f, 0.92f, 0.05f, 0.18f, 0.18f, 0.34f, 0.25f);
    }
    // Rows 0 and 10 are skipped because the back and front walls already fill the corners.
    for (int z = 1; z <= 9; ++z) {
        const float cz = static_cast<float>(z) + 0.5f;
        r.drawSafeRoomWallPanel(0.43f, cz, 0.38f, 0.99f, false, px, pz);
        r.drawSafeRoomWallPanel(v.w - 0.43f, cz, 0.38f, 0.99f, true, px, pz);
    }
    for (int i = 0; i < v.level; ++i) {
        // Partition i stands where the right wall of a level i room would be: 20 - 0.43 = 19.57,
        // then 8 further for each level. A level 2 room of width 36 gets partitions at 19.57 and
        // 27.57 and its outer wall at 35.57; level 0 gets none.
        const float xp = 19.57f + 8.0f * static_cast<float>(i);
        // Rows 4 to 6 are left out, which opens the doorway from z 4 to 7. The lintel spans those
        // 3 tiles and the two jambs narrow the clear gap to z 4.18 to 6.82.
        for (const int z : {1, 2, 3, 7, 8, 9}) {
            r.drawSafeRoomWallPanel(xp, static_cast<float>(z) + 0.5f, 0.38f, 0.99f, true, px, pz);
        }
        r.drawBoxAt(xp, 1.28f, 5.5f, 0.38f, 3.0f, 0.2f, 0.2f, 0.3f, 0.27f);
        r.drawBoxAt(xp, 0.02f, 4.06f, 0.46f, 0.24f, 1.68f, 0.12f, 0.19f, 0.18f);
        r.drawBoxAt(xp, 0.02f, 6.94f, 0.46f, 0.24f, 1.68f, 0.12f, 0.19f, 0.18f);
    }
}

// The sealed door where the next expansion would open.
void drawSealedDoor(const Renderer3DGL& r, const SafeRoomView& v) {
    // Level 3 is the widest room, so there is no further bay to seal off.
    if (v.level > 2) return;
    // Same centre as the right wall panels, which are 0.38 thick. Slab and plate lie inside that
    // thickness and show once the panels there turn see-through, as those write no depth; the
    // coloured bar reaches X - 0.1975, just past the wall face at X - 0.19.
    const float X = v.w - 0.43f;
    r.drawBoxAt(X, 0.03f, 5.5f, 0.22f, 2.46f, 1.42f, 0.07f, 0.1f, 0.11f);
    r.drawBoxAt(X - 0.13f, 0.14f, 5.5f, 0.08f, 2.18f, 1.12f, 0.16f, 0.22f, 0.21f);
    r.drawBoxAt(X - 0.18f, 0.67f, 5.5f, 0.035f, 1.76f, 0.06f, 0.72f, 0.26f, 0.08f);
    r.drawGlowBillboard(X - 0.22f, 0.73f, 5.5f, 0.12f, 0.95f, 0.22f, 0.06f, 0.24f);
}

void drawFurniture(const Renderer3DGL& r, const SafeRoomView& v) {
    // Placed modules take over from the fixed stations, so the first group is told about the
    // layout and the station pieces are skipped; storage is drawn in both layouts.
    r.drawSafeRoomFurnitureFirstGroup(v.moduleLayout);
    r.drawSafeRoomStorage();
    if (!v.moduleLayout) r.drawSafeRoomStationFurniture(v.frame);
}

void drawPosters(const Renderer3DGL& r, const SafeRoomView& v) {
    const float w = v.w;
    for (int x = 1; x < v.width - 1; x += 2) {
        const float cx = static_cast<float>(x) + 0.5f;
        const int tile = safeRoomPosterTile(x);
        // The wall faces lie at z 0.62 and 10.38, so posters sit 0.005 in front of them to avoid
        // depth fighting. Moving or thickening the walls means moving these too.
        r.drawSafePropFace(tile, cx, 0.3f, 0.625f, 0.88f, 1.02f, 0.0f, 0.96f);
        r.drawSafePropFace(tile, cx, 0.3f, 10.375f, 0.88f, 1.02f, 180.0f, 0.92f);
    }
    for (const float x : {3.5f, 7.5f, 12.5f, 17.0f}) {
        if (x < w - 1.0f) r.drawSafePropFace(10, x, 0.62f, 0.632f, 0.7f, 0.46f, 0.0f, 0.96f);
    }
    for (const int z : {2, 4, 6, 8}) {
        // Bit 1 of z alternates the two tiles: z 2 and 6 give tile 8 on the left wall, z 4 and 8
        // give tile 9. The right wall swaps them, so facing posters always differ.
        const bool bit1 = (z & 2) != 0;
        const float fz = static_cast<float>(z);
        r.drawSafePropFace(bit1 ? 8 : 9, 0.632f, 0.3f, fz, 0.88f, 1.02f, 90.0f, 0.94f);
        r.drawSafePropFace(bit1 ? 9 : 8, w - 0.632f, 0.3f, fz, 0.88f, 1.02f, -90.0f, 0.94f);
    }
}

void drawStationFaces(const Renderer3DGL& r, const SafeRoomView& v) {
    if (!v.moduleLayout) r.drawSafeRoomStationFaces(v.frame);
}

// Overhead rails, wall lamps and ceiling fixtures, then handles and crates.
void drawOverhead(const Renderer3DGL& r, const SafeRoomView& v) {
    const float w = v.w;
    // These rails follow the room width and stop 0.9 short of each end; the cross rails, lamps and
    // fixtures below have fixed positions within the first 20 tiles.
    for (const float z : {1.35f, 5.45f, 9.65f}) r.drawBoxAt(w * 0.5f, 1.48f, z, w - 1.8f, 0.08f, 0.08f, 0.18f, 0.23f, 0.21f);
    for (const float x : {1.15f, 6.4f, 12.2f, 18.85f}) r.drawBoxAt(x, 1.16f, 5.5f, 0.07f, 8.6f, 0.07f, 0.12f, 0.22f, 0.19f);
    for (const float x : {3.3f, 6.8f, 12.4f, 18.1f}) {
        r.drawBoxAt(x, 1.25f, 0.7f, 0.1f, 0.1f, 0.22f, 0.22f, 0.31f, 0.27f);
        r.drawGlowBillboard(x, 1.34f, 0.72f, 0.055f, 0.45f, 1.0f, 0.72f, 0.06f);
    }
    static const float FIXTURES[7][2] = {{2.6f, 2.7f}, {5.2f, 5.4f},  {9.4f, 2.6f}, {13.5f, 2.6f},
                                         {8.7f, 7.6f}, {13.3f, 7.5f}, {16.8f, 7.0f}};
    for (const auto& f : FIXTURES) {
        r.drawBoxAt(f[0], 1.42f, f[1], 0.78f, 0.16f, 0.055f, 0.3f, 0.34f, 0.29f);
        r.drawBoxAt(f[0], 1.385f, f[1], 0.58f, 0.12f, 0.025f, 0.48f, 0.78f, 0.61f);
        r.drawGlowBillboard(f[0], 1.34f, f[1], 0.09f, 0.58f, 1.0f, 0.76f, 0.055f);
    }
    r.drawSafeRoomHandlesAndCrates();
}

// Bench items, floor guide lines, deployment pad.
void drawFloorGuides(const Renderer3DGL& r, const SafeRoomView& v) {
    if (!v.moduleLayout) r.drawSafeRoomBenchItems();
    // Lighting goes off so the lines take the plain colour set here, and comes back on before the
    // deployment pad is drawn.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.22f, 0.48f, 0.37f, 0.32f);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    glVertex3f(6.2f, 0.012f, 6.85f);
    glVertex3f(11.8f, 0.012f, 6.85f);
    glVertex3f(6.2f, 0.012f, 8.35f);
    glVertex3f(11.8f, 0.012f, 8.35f);
    glVertex3f(15.2f, 0.012f, 5.55f);
    glVertex3f(18.6f, 0.012f, 5.55f);
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
    if (!v.moduleLayout) r.drawSafeRoomDeploymentPad(v.t);
}

void drawLightPanels(const Renderer3DGL& r, const SafeRoomView& v) {
    for (const float x0 : {5.0f, 11.0f, 16.0f}) {
        // Brightness swings between 0.72 and 1.0 about every 3 seconds. Using x0 as the phase
        // keeps the three panels out of step, and the same factor scales both the box colour and
        // the glow's alpha.
        const float f = 0.86f + 0.14f * std::sin(2.1f * v.t + x0);
        r.drawBoxAt(x0 + 0.5f, 1.56f, 1.5f, 0.64f, 0.16f, 0.035f, 0.44f * f, 0.48f * f, 0.39f * f);
        r.drawGlowBillboard(x0 + 0.5f, 1.5f, 1.58f, 0.15f, 1.0f, 0.88f, 0.66f, 0.08f * f);
    }
}

// The builder's placement ghost: its outline on the floor and a box of the piece's size.
void drawBuilderGhost(const Renderer3DGL& r, const Scene3DGLFrame& frame) {
    // The cursor position is the centre of the piece, unlike the hovered tile in
    // drawBuilderCursor, whose coordinates are a cell's corner.
    const float gx = frame.builderCursor[0];
    const float gz = frame.builderCursor[1];
    const bool valid = frame.builderTargetValid;
    // Green when the target is valid, red when not; the outline uses it in full and the box at 35
    // percent.
    const float G[3] = {valid ? 0.16f : 1.0f, valid ? 0.94f : 0.16f, valid ? 0.68f : 0.12f};
    const bool module = frame.builderPlaceKind == PLACE_MOVE_MODULE;
    // Half extents of the outline: 2.0 by 1.3 for a module, 0.84 square for the rest. The box
    // inside is smaller, so the outline stays visible around it.
    const float hx = module ? 1.0f : 0.42f;
    const float hz = module ? 0.65f : 0.42f;
    glColor4f(G[0], G[1], G[2], 0.78f);
    glLineWidth(2.5f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(gx - hx, 0.032f, gz - hz);
    glVertex3f(gx + hx, 0.032f, gz - hz);
    glVertex3f(gx + hx, 0.032f, gz + hz);
    glVertex3f(gx - hx, 0.032f, gz + hz);
    glEnd();
    // The caller arrives with lighting off and additive blending. The box needs the room's normal
    // state, and the caller's state is put back afterwards.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    if (module) {
        r.drawBoxAt(gx, 0.05f, gz, 1.3f, 0.72f, 0.56f, 0.35f * G[0], 0.35f * G[1], 0.35f * G[2]);
    } else {
        r.drawBoxAt(gx, 0.05f, gz, 0.58f, 0.58f, 0.54f, 0.35f * G[0], 0.35f * G[1], 0.35f * G[2]);
    }
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// Builder cursor: the hovered tile, or the placement ghost with its outline.
void drawBuilderCursor(const Renderer3DGL& r, const SafeRoomView& v) {
    const Scene3DGLFrame& frame = v.frame;
    // Returns before any GL state is touched, so there is nothing to restore.
    if (!frame.shown.builder) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (!frame.builderGhost) {
        const float c = static_cast<float>(frame.builderTile[0]);
        const float row = static_cast<float>(frame.builderTile[1]);
        glColor4f(0.2f, 0.92f, 0.72f, 0.58f);
        glLineWidth(1.5f);
        glBegin(GL_LINE_LOOP);
        glVertex3f(c, 0.028f, row);
        glVertex3f(c + 1.0f, 0.028f, row);
        glVertex3f(c + 1.0f, 0.028f, row + 1.0f);
        glVertex3f(c, 0.028f, row + 1.0f);
        glEnd();
    } else {
        drawBuilderGhost(r, frame);
    }
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
}

void drawDustMotes(const Renderer3DGL&, const SafeRoomView& v) {
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glPointSize(1.0f);
    glColor4f(0.6f, 0.78f, 0.7f, 0.035f);
    glBegin(GL_POINTS);
    // The count matches the index range of safeRoomDustMote (0..33); change both together.
    for (int j = 0; j < 34; ++j) {
        const RoomPoint m = safeRoomDustMote(j, v.t);
        glVertex3f(m.x, m.y, m.z);
    }
    glEnd();
    glPointSize(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
}

// Placed decor and module stations.
void drawPlacedObjects(const Renderer3DGL& r, const SafeRoomView& v) {
    if (v.moduleLayout) r.drawSafeRoomBuilderObjects(v.frame);
}

using SafeRoomStep = void (*)(const Renderer3DGL&, const SafeRoomView&);

// The steps in drawing order: later ones blend over earlier ones.
constexpr SafeRoomStep SAFE_ROOM_STEPS[] = {
    drawFloor,     drawWalls,       drawSealedDoor,  drawFurniture,     drawPosters,   drawStationFaces,
    drawOverhead,  drawFloorGuides, drawLightPanels, drawBuilderCursor, drawDustMotes, drawPlacedObjects,
};

}  // namespace

void Renderer3DGL::drawSafeRoom(const Scene3DGLFrame& frame) const {
    // Clamped before the width is derived, so partitions, door and walls agree on one level even
    // when the frame carries one out of range.
    const int level = safeRoomLevelClamped(frame.safeRoomLevel);
    const int width = safeRoomWidth(level);
    // Values follow the field order of SafeRoomView. An offline room, or an online one with no
    // modules placed, keeps the fixed station furniture.
    const SafeRoomView view{frame,
                            level,
                            width,
                            static_cast<float>(width),
                            frame.onlineRoom && !frame.baseModules.empty(),
                            frame.playerX,
                            frame.playerZ,
                            frame.sceneTime};
    // Steps share GL state: each must hand on lighting enabled, normal blending and line width 1,
    // since the next one does not set them all itself.
    for (const SafeRoomStep step : SAFE_ROOM_STEPS) step(*this, view);
}

}  // namespace vn
