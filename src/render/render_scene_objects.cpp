// Everything standing on a facility floor: wall blocks (cut down when they hide the player),
// doorways, glass panes, racks, pallets, machines, canisters, beacons, the exit pad and atlas
// props, then the flickering ceiling lamps of the overlay layer. Each object code has a small
// draw function in the table below; codes without one draw nothing.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/object_codes.h"
#include "render/gl_util.h"
#include "render/renderer3d_gl.h"
#include "render/world_scene_rules.h"

namespace vn {

namespace {

// One grid cell being drawn: its code, place (cell centre) and the clock.
struct ObjectCell {
    // A reference, so a cell must not outlive the frame it was built from; drawSceneObjects makes
    // one for each draw call and drops it afterwards.
    const Scene3DGLFrame& frame;
    int code;
    int col;
    int row;
    float cx;
    float cz;
    float t;
    // Result of wallRunAt for this cell. Railings, doorways and glass panes read its runX or runZ
    // flag to choose which way to face.
    WallRun run;
};

using ObjectDraw = void (*)(const Renderer3DGL&, const ObjectCell&);

// The pieces below switch lighting, culling and depth writes back on after themselves, as the
// world pass has them.

void drawWallBlock(const Renderer3DGL& r, const ObjectCell& c) {
    // Blocks are 1.02 wide on a grid of one-unit cells, so neighbours overlap by 0.02 and no gap
    // shows between them. The choice between slab and full block depends on the player's position
    // and is made anew at each draw, so nothing has to be reset when the player moves away.
    const float cx = c.cx, cz = c.cz;
    if (wallCutAway(cx, cz, c.frame.playerX, c.frame.playerZ)) {
        r.drawTexturedBoxTile(cx, cz, 1.02f, 1.02f, 0.1f, c.code, 0.42f);
        glDisable(GL_LIGHTING);
        glColor4f(0.1f, 0.22f, 0.21f, 0.52f);
        glBegin(GL_LINES);
        // A thin line along the low-z edge, 0.012 above the 0.1 given as the slab's height so that
        // it isn't lost in the top face.
        glVertex3f(cx - 0.46f, 0.112f, cz - 0.46f);
        glVertex3f(cx + 0.46f, 0.112f, cz - 0.46f);
        glEnd();
        glEnable(GL_LIGHTING);
        return;
    }
    r.drawTexturedBoxTile(cx, cz, 1.02f, 1.02f, 1.48f, c.code, 0.7f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // The dark cap lies 0.004 above the 1.48 given for the block and reaches 0.002 past its sides,
    // so it covers the top without depth fighting. Lighting is off to give it the same flat colour
    // on each wall.
    glColor4f(0.055f, 0.07f, 0.071f, 1.0f);
    glBegin(GL_QUADS);
    // Counter-clockwise seen from above. Culling stays on here, so reversing the order would make
    // the cap vanish from the player's view.
    glVertex3f(cx - 0.512f, 1.484f, cz - 0.512f);
    glVertex3f(cx - 0.512f, 1.484f, cz + 0.512f);
    glVertex3f(cx + 0.512f, 1.484f, cz + 0.512f);
    glVertex3f(cx + 0.512f, 1.484f, cz - 0.512f);
    glEnd();
    glEnable(GL_LIGHTING);
}

// The object code is handed on with the size, so low walls and barrels can share this function and
// its dimensions and still be told apart by drawHybridPropTile. The other prop functions below
// differ from it in their dimensions and last argument.
void drawLowProp(const Renderer3DGL& r, const ObjectCell& c) {
    r.drawHybridPropTile(c.cx, c.cz, 0.78f, 0.78f, 0.3f, c.code, 0.9f);
}

void drawTallProp(const Renderer3DGL& r, const ObjectCell& c) {
    r.drawHybridPropTile(c.cx, c.cz, 0.78f, 0.72f, 0.58f, c.code, 0.88f);
}

void drawCrateProp(const Renderer3DGL& r, const ObjectCell& c) {
    r.drawHybridPropTile(c.cx, c.cz, 0.72f, 0.48f, 0.34f, c.code, 0.86f);
}

void drawLockerProp(const Renderer3DGL& r, const ObjectCell& c) {
    r.drawHybridPropTile(c.cx, c.cz, 0.76f, 0.68f, 0.92f, c.code, 0.86f);
}

void drawRustedCrate(const Renderer3DGL& r, const ObjectCell& c) {
    r.drawHybridPropTile(c.cx, c.cz, 0.8f, 0.7f, 0.38f, c.code, 0.9f);
}

// The two bands are 0.04 wider than the body and so stand out 0.02 on each side; at equal width
// their faces would coincide with the body's and flicker.
void drawCoolantCanister(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    r.drawBoxAt(cx, 0.02f, cz, 0.22f, 0.22f, 0.36f, 0.12f, 0.48f, 0.45f);
    r.drawBoxAt(cx, 0.08f, cz, 0.26f, 0.26f, 0.03f, 0.16f, 0.66f, 0.6f);
    r.drawBoxAt(cx, 0.34f, cz, 0.26f, 0.26f, 0.03f, 0.16f, 0.66f, 0.6f);
    r.drawGlowBillboard(cx, 0.28f, cz, 0.1f, 0.16f, 0.92f, 0.86f, 0.1f);
}

void drawFuelCanister(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    r.drawBoxAt(cx, 0.02f, cz, 0.22f, 0.22f, 0.62f, 0.46f, 0.06f, 0.05f);
    // The end bands cover 0.02 to 0.07 and 0.59 to 0.64, flush with the body's bottom and top. The
    // yellow stripes are wider than the body but shallower, so they show only on the two x sides.
    // A change to the body's height has to move the upper band too.
    r.drawBoxAt(cx, 0.02f, cz, 0.26f, 0.26f, 0.05f, 0.72f, 0.12f, 0.1f);
    r.drawBoxAt(cx, 0.59f, cz, 0.26f, 0.26f, 0.05f, 0.72f, 0.12f, 0.1f);
    r.drawBoxAt(cx, 0.2f, cz, 0.28f, 0.12f, 0.03f, 0.86f, 0.78f, 0.18f);
    r.drawBoxAt(cx, 0.34f, cz, 0.28f, 0.12f, 0.03f, 0.86f, 0.78f, 0.18f);
    r.drawGlowBillboard(cx, 0.34f, cz, 0.14f, 1.0f, 0.18f, 0.1f, 0.18f);
}

// The table holds plain function pointers, so the renderer's own terminal method is wrapped twice,
// once for each value of its flag.
void drawTerminal(const Renderer3DGL& r, const ObjectCell& c) { r.drawTerminal(c.cx, c.cz, false); }

void drawTerminalLit(const Renderer3DGL& r, const ObjectCell& c) { r.drawTerminal(c.cx, c.cz, true); }

void drawRailing(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    // With runX set, the posts stand at either end along x and the three rails join them;
    // otherwise the same railing is laid along z. The 0.86 rails end about level with the posts'
    // outer faces.
    if (c.run.runX) {
        r.drawBoxAt(cx - 0.4f, 0.02f, cz, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
        r.drawBoxAt(cx + 0.4f, 0.02f, cz, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
        for (float y : {0.25f, 0.5f, 0.75f}) r.drawBoxAt(cx, y, cz, 0.86f, 0.045f, 0.045f, 0.27f, 0.29f, 0.25f);
    } else {
        r.drawBoxAt(cx, 0.02f, cz - 0.4f, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
        r.drawBoxAt(cx, 0.02f, cz + 0.4f, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
        for (float y : {0.25f, 0.5f, 0.75f}) r.drawBoxAt(cx, y, cz, 0.045f, 0.86f, 0.045f, 0.27f, 0.29f, 0.25f);
    }
}

void drawBeacon(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    r.drawBoxAt(cx, 0.02f, cz, 0.2f, 0.2f, 0.32f, 0.28f, 0.1f, 0.07f);
    r.drawBoxAt(cx, 0.34f, cz, 0.14f, 0.14f, 0.12f, 0.56f, 0.08f, 0.04f);
    r.drawGlowBillboard(cx, 0.43f, cz, 0.16f, 1.0f, 0.12f, 0.05f, 0.22f);
    // The red wedge relies on drawGlowBillboard having just left texturing off and normal blending
    // on. It turns about the top of the lamp at 220 degrees a second, one turn in about 1.6
    // seconds, and tips down slightly towards its wide end.
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(cx, 0.46f, cz);
    glRotatef(220.0f * c.t, 0.0f, 1.0f, 0.0f);
    glColor4f(0.95f, 0.1f, 0.08f, 0.5f);
    glBegin(GL_TRIANGLES);
    // Wound to face upwards; with culling on, the wedge is drawn only when seen from above.
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.62f, -0.03f, 0.1f);
    glVertex3f(0.62f, -0.03f, -0.1f);
    glEnd();
    glPopMatrix();
    glEnable(GL_LIGHTING);
}

// The exit pad's rings: two faint ones while offline, four bright ones once online.
void drawExitPadRings(const ObjectCell& c, bool online) {
    // The pulse swings between 0.44 and 1.0 and scales the alpha of the rings in both states.
    const float t = c.t;
    const float p = 0.72f + 0.28f * std::sin(5.5f * t);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const int rings = online ? 4 : 2;
    for (int j = 0; j < rings; ++j) {
        const float fj = static_cast<float>(j);
        // Each ring is 0.12 wider than the one before, and its radius sways by 0.025 at its own
        // rate and phase, so the rings don't breathe in step. Ring 3, for example, swings around
        // 0.66.
        const float r = 0.3f + 0.12f * fj + 0.025f * std::sin((3.0f + fj) * t + fj);
        const float y = 0.19f + 0.025f * fj;
        glLineWidth(j == 0 ? 3.4f : 1.5f);
        if (online) {
            glColor4f(0.2f, 0.95f, 1.0f, 0.78f * p);
        } else {
            glColor4f(0.12f, 0.38f, 0.45f, 0.2f * p);
        }
        const float spin = exitPadRingSpin(j) * t;
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 32; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 32.0f + spin;
            glVertex3f(c.cx + r * std::cos(a), y, c.cz + r * std::sin(a));
        }
        glEnd();
    }
    // Line width is shared GL state: the edge line of a cut-away wall drawn later would inherit
    // 1.5 without this reset.
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Texturing is left on here, whereas drawBoxAt and drawGlowBillboard leave it off. An offline
    // pad ends right after its rings, so the next cell starts with texturing enabled.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

void drawExitPad(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz, t = c.t;
    r.drawBoxAt(cx, 0.015f, cz, 0.94f, 0.94f, 0.14f, 0.07f, 0.2f, 0.2f);
    r.drawBoxAt(cx, 0.15f, cz, 0.76f, 0.76f, 0.08f, 0.1f, 0.34f, 0.31f);
    const bool online = c.frame.exitPortalOnline;
    drawExitPadRings(c, online);
    if (!online) return;
    for (int j = 0; j < 16; ++j) {
        const float fj = static_cast<float>(j);
        const float a = 0.91f * fj + 0.8f * t;
        // Each mote climbs from 0 to 1 in about 3.6 seconds and starts again. Its alpha falls to
        // zero on the way up, which hides the jump from the top back to the base. At time 0, mote
        // 1 has f = 0.173, so it sits at height 0.384 with alpha 0.364.
        const float f = std::fmod(0.28f * t + 0.173f * fj, 1.0f);
        // The motes are spread over four radii, from 0.12 to 0.37.
        const float rr = 0.12f + 0.25f * static_cast<float>(j % 4) / 3.0f;
        r.drawParticleCross(cx + rr * std::cos(a), 0.18f + 1.18f * f, cz + rr * std::sin(a), 0.02f, 0.24f, 0.9f,
                            1.0f, 0.44f * (1.0f - f));
    }
    r.drawGlowBillboard(cx, 0.26f, cz, 0.42f, 0.14f, 0.88f, 1.0f, 0.28f);
}

void drawDoorway(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    // With runZ set, the two jambs stand apart along z and the way through leads along x;
    // otherwise both are turned by a quarter. The clear gap is 0.67 either way: 0.8 between the
    // jamb centres less one thickness of 0.13.
    if (c.run.runZ) {
        r.drawBoxAt(cx, 0.02f, cz - 0.4f, 0.82f, 0.13f, 1.7f, 0.09f, 0.13f, 0.13f);
        r.drawBoxAt(cx, 0.02f, cz + 0.4f, 0.82f, 0.13f, 1.7f, 0.09f, 0.13f, 0.13f);
    } else {
        r.drawBoxAt(cx - 0.4f, 0.02f, cz, 0.13f, 0.82f, 1.7f, 0.09f, 0.13f, 0.13f);
        r.drawBoxAt(cx + 0.4f, 0.02f, cz, 0.13f, 0.82f, 1.7f, 0.09f, 0.13f, 0.13f);
    }
}

void drawTable(const Renderer3DGL& r, const ObjectCell& c) {
    // One shape serves both table codes; only the colours of top and legs change. The legs run
    // from 0.02 to 0.42, exactly up to the underside of the top.
    const bool dark = c.code == OBJECT_TABLE_DARK;
    const float tr = dark ? 0.32f : 0.28f, tg = dark ? 0.3f : 0.35f, tb = dark ? 0.26f : 0.32f;
    const float lr = dark ? 0.24f : 0.2f, lg = dark ? 0.22f : 0.27f, lb = dark ? 0.18f : 0.24f;
    r.drawBoxAt(c.cx, 0.42f, c.cz, 0.86f, 0.64f, 0.1f, tr, tg, tb);
    for (float sx : {-0.34f, 0.34f}) {
        for (float sz : {-0.24f, 0.24f}) r.drawBoxAt(c.cx + sx, 0.02f, c.cz + sz, 0.07f, 0.07f, 0.4f, lr, lg, lb);
    }
}

void drawLampPost(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    // The base ends at 0.36, where the bright cap begins, and the glow is centred inside the cap.
    r.drawBoxAt(cx, 0.02f, cz, 0.18f, 0.18f, 0.34f, 0.1f, 0.23f, 0.21f);
    r.drawBoxAt(cx, 0.36f, cz, 0.12f, 0.12f, 0.08f, 0.2f, 0.72f, 0.65f);
    r.drawGlowBillboard(cx, 0.42f, cz, 0.14f, 0.18f, 0.88f, 0.78f, 0.18f);
}

void drawShelf(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    for (float sx : {-0.36f, 0.36f}) {
        for (float sz : {-0.29f, 0.29f}) r.drawBoxAt(cx + sx, 0.02f, cz + sz, 0.055f, 0.055f, 1.42f, 0.18f, 0.2f, 0.19f);
    }
    for (float y : {0.3f, 0.7f, 1.1f}) r.drawBoxAt(cx, y, cz, 0.78f, 0.62f, 0.055f, 0.22f, 0.23f, 0.2f);
    // The plain shelf codes stop here. Only the paneled one gets the two side sheets, set just
    // outside the posts' centres.
    if (c.code != OBJECT_SHELF_PANELED) return;
    for (float sx : {-0.38f, 0.38f}) r.drawBoxAt(cx + sx, 0.08f, cz, 0.035f, 0.64f, 1.28f, 0.23f, 0.25f, 0.23f);
}

void drawPallet(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    // Three runners along z lie underneath with two slats along x above them; the 0.01 between the
    // layers keeps their faces apart.
    for (float bx : {-0.25f, 0.0f, 0.25f}) r.drawBoxAt(cx + bx, 0.025f, cz, 0.18f, 0.7f, 0.07f, 0.34f, 0.25f, 0.14f);
    for (float sz : {-0.25f, 0.25f}) r.drawBoxAt(cx, 0.105f, cz + sz, 0.78f, 0.1f, 0.055f, 0.28f, 0.21f, 0.13f);
    // The jack is the pallet plus a bar and an upright handle that starts at 0.18, on top of the
    // bar.
    if (c.code != OBJECT_PALLET_JACK) return;
    r.drawBoxAt(cx + 0.27f, 0.1f, cz, 0.06f, 0.44f, 0.08f, 0.42f, 0.35f, 0.17f);
    r.drawBoxAt(cx + 0.27f, 0.18f, cz - 0.19f, 0.045f, 0.045f, 0.62f, 0.38f, 0.31f, 0.16f);
}

// The forklift stands on the corner where its four cells meet.
void drawForklift(const Renderer3DGL& r, const ObjectCell& c) {
    // Half a cell along both axes leads from this cell's centre to its far corner: column 4, row 2
    // has its centre at (4.5, 2.5) and the forklift at (5, 3). Only the top-left code has a row in
    // the table, so the vehicle is drawn once and not by each of its cells.
    const float x0 = c.cx + 0.5f;
    const float z0 = c.cz + 0.5f;
    r.drawBoxAt(x0, 0.06f, z0, 0.88f, 1.12f, 0.16f, 0.78f, 0.62f, 0.16f);
    r.drawBoxAt(x0 - 0.1f, 0.26f, z0 - 0.08f, 0.42f, 0.48f, 0.34f, 0.86f, 0.7f, 0.2f);
    r.drawBoxAt(x0 - 0.14f, 0.58f, z0 - 0.1f, 0.28f, 0.28f, 0.18f, 0.22f, 0.32f, 0.35f);
    // The masts and forks sit on the +x side, which fixes the direction the forklift faces.
    for (float mz : {-0.16f, 0.02f}) r.drawBoxAt(x0 + 0.34f, 0.06f, z0 + mz, 0.06f, 0.06f, 1.1f, 0.26f, 0.28f, 0.3f);
    for (float fz : {-0.18f, 0.04f}) r.drawBoxAt(x0 + 0.56f, 0.1f, z0 + fz, 0.42f, 0.06f, 0.05f, 0.62f, 0.62f, 0.65f);
    for (float wx : {-0.34f, 0.26f}) {
        for (float wz : {-0.38f, 0.38f}) r.drawBoxAt(x0 + wx, 0.02f, z0 + wz, 0.12f, 0.12f, 0.07f, 0.08f, 0.08f, 0.09f);
    }
}

void drawGrateTable(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    r.drawBoxAt(cx, 0.25f, cz, 0.94f, 0.66f, 0.12f, 0.18f, 0.2f, 0.18f);
    // Five bars, 0.18 apart, rest on the bed's top at 0.37. The legs below end at 0.26, a little
    // inside the bed, so no gap can show.
    for (int i = -2; i <= 2; ++i) {
        r.drawBoxAt(cx + 0.18f * static_cast<float>(i), 0.37f, cz, 0.055f, 0.62f, 0.045f, 0.36f, 0.39f, 0.35f);
    }
    for (float sx : {-0.39f, 0.39f}) {
        for (float sz : {-0.25f, 0.25f}) r.drawBoxAt(cx + sx, 0.02f, cz + sz, 0.055f, 0.055f, 0.24f, 0.15f, 0.17f, 0.16f);
    }
}

void drawFloorFan(const Renderer3DGL& r, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    r.drawBoxAt(cx, 0.05f, cz, 0.74f, 0.74f, 0.08f, 0.12f, 0.15f, 0.15f);
    for (float sx : {-0.33f, 0.33f}) {
        for (float sz : {-0.33f, 0.33f}) r.drawBoxAt(cx + sx, 0.13f, cz + sz, 0.055f, 0.055f, 0.18f, 0.22f, 0.25f, 0.24f);
    }
    // Column and row shift the starting angle, so neighbouring fans don't turn in step. Wrapping
    // at 360 keeps the angle handed to glRotatef small however long the clock has run.
    const float a = std::fmod(420.0f * c.t + 19.0f * cx + 11.0f * static_cast<float>(c.row), 360.0f);
    glPushMatrix();
    glTranslatef(cx, 0.23f, cz);
    glRotatef(a, 0.0f, 1.0f, 0.0f);
    // Drawn around the local origin, because the matrix already carries the fan's place and turn.
    // The hub goes a little higher than the two blades and covers the patch where they cross. The
    // blades reach 0.32 from the centre, which clears the corner posts.
    r.drawBoxAt(0.0f, 0.0f, 0.0f, 0.64f, 0.07f, 0.035f, 0.38f, 0.43f, 0.42f);
    r.drawBoxAt(0.0f, 0.0f, 0.0f, 0.07f, 0.64f, 0.035f, 0.38f, 0.43f, 0.42f);
    r.drawBoxAt(0.0f, 0.01f, 0.0f, 0.13f, 0.13f, 0.06f, 0.2f, 0.23f, 0.23f);
    glPopMatrix();
}

void drawSparkingCable(const Renderer3DGL& r, const ObjectCell& c) {
    r.drawBoxAt(c.cx, 0.03f, c.cz, 0.36f, 0.12f, 0.08f, 0.2f, 0.18f, 0.13f);
    // The sine exceeds 0.55 for roughly a third of its period of about 0.48 seconds, which gives
    // short regular flashes. Position shifts the phase so that several boxes don't flash together.
    if (std::sin(13.0f * c.t + 2.1f * c.cx + static_cast<float>(c.row)) > 0.55f) {
        r.drawGlowBillboard(c.cx, 0.16f, c.cz, 0.1f, 1.0f, 0.58f, 0.14f, 0.24f);
    }
}

void drawFloorCard(const Renderer3DGL& r, const ObjectCell& c) {
    // Gives each card a fixed angle from -9 to 8 computed from its cell, so cards look scattered
    // but never jitter between frames. Column 2, row 3 gives 113, remainder 5, angle -4.
    const float angle = static_cast<float>((31 * c.col + 17 * c.row) % 18 - 9);
    r.drawAtlasGroundCard(r.industrialAtlas, c.code, 32, 32, c.cx, c.cz, 0.9f, 0.9f, 0.96f, angle);
}

// Uses raw GL only; the unnamed renderer parameter is there to match ObjectDraw.
void drawGlassPane(const Renderer3DGL&, const ObjectCell& c) {
    const float cx = c.cx, cz = c.cz;
    // An exit pad earlier in the pass leaves texturing on; a textured pane may vanish.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Without depth writes, objects from later cells that lie behind the pane are still drawn.
    // Culling is off because a single quad has to be visible from both sides. Both go back on
    // below, as the next cell expects.
    glDepthMask(GL_FALSE);
    glColor4f(0.1f, 0.48f, 0.51f, 0.25f);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    if (c.run.runZ) {
        glVertex3f(cx, 0.05f, cz - 0.45f);
        glVertex3f(cx, 0.05f, cz + 0.45f);
        glVertex3f(cx, 1.7f, cz + 0.45f);
        glVertex3f(cx, 1.7f, cz - 0.45f);
    } else {
        glVertex3f(cx - 0.45f, 0.05f, cz);
        glVertex3f(cx + 0.45f, 0.05f, cz);
        glVertex3f(cx + 0.45f, 1.7f, cz);
        glVertex3f(cx - 0.45f, 1.7f, cz);
    }
    glEnd();
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
}

void drawAcidVat(const Renderer3DGL& r, const ObjectCell& c) {
    // The glow is centred on the vat's top edge at 0.22, so its upper half rises above the rim.
    r.drawBoxAt(c.cx, 0.02f, c.cz, 0.72f, 0.68f, 0.2f, 0.1f, 0.25f, 0.075f);
    r.drawGlowBillboard(c.cx, 0.22f, c.cz, 0.28f, 0.2f, 0.8f, 0.22f, 0.16f);
}

// The code is one byte wide, so a row can't index past the 256 entries of the lookup table.
struct ObjectDrawRow {
    std::uint8_t code;
    ObjectDraw draw;
};

// To give a code a model, add a row here; several codes may name the same function, which can then
// branch on the cell's code. Row order has no effect unless a code appears twice, in which case
// the later row wins.
constexpr ObjectDrawRow FACILITY_OBJECTS[] = {
    {OBJECT_WALL, drawWallBlock},
    {OBJECT_WALL_PLATED, drawWallBlock},
    {OBJECT_LOW_WALL, drawLowProp},
    {OBJECT_LOW_WALL_ALT, drawLowProp},
    {OBJECT_COOLANT_CANISTER, drawCoolantCanister},
    {OBJECT_FUEL_CANISTER, drawFuelCanister},
    {OBJECT_TERMINAL, drawTerminal},
    {OBJECT_GENERATOR, drawTallProp},
    {OBJECT_STEEL_CRATE, drawCrateProp},
    {OBJECT_FURNACE, drawTallProp},
    {OBJECT_RAILING, drawRailing},
    {OBJECT_TERMINAL_LIT, drawTerminalLit},
    {OBJECT_STEEL_CRATE_ALT, drawCrateProp},
    {OBJECT_RAILING_ALT, drawRailing},
    {OBJECT_BEACON, drawBeacon},
    {OBJECT_EXIT_PORTAL_PAD, drawExitPad},
    {OBJECT_EXIT, drawWallBlock},
    {OBJECT_DOORWAY, drawDoorway},
    {OBJECT_RELAY_TERMINAL_OFFLINE, drawTallProp},
    {OBJECT_RELAY_TERMINAL_ONLINE, drawTallProp},
    {OBJECT_LAB_DOOR, drawWallBlock},
    {OBJECT_RETURN_WING_DOOR, drawWallBlock},
    {OBJECT_LOCKERS, drawLockerProp},
    {OBJECT_TABLE, drawTable},
    {OBJECT_WALL_BLOCK, drawWallBlock},
    {OBJECT_SENSOR_POST, drawLampPost},
    {OBJECT_SHELF, drawShelf},
    {OBJECT_PALLET, drawPallet},
    {OBJECT_FORKLIFT_TOP_LEFT, drawForklift},
    {OBJECT_CONVEYOR, drawGrateTable},
    {OBJECT_FLOOR_FAN, drawFloorFan},
    {OBJECT_SPARKING_BOX, drawSparkingCable},
    {OBJECT_PUMP, drawCrateProp},
    {OBJECT_FLOOR_DRAIN, drawFloorCard},
    {OBJECT_FLOOR_ARROW, drawFloorCard},
    {OBJECT_BARREL, drawLowProp},
    {OBJECT_RUSTED_CRATE, drawRustedCrate},
    {OBJECT_TABLE_DARK, drawTable},
    {OBJECT_GLASS_PANE, drawGlassPane},
    {OBJECT_LOCKERS_LIT, drawLockerProp},
    {OBJECT_LIT_CONTAINER, drawAcidVat},
    {OBJECT_SHELF_PANELED, drawShelf},
    {OBJECT_PALLET_JACK, drawPallet},
    {OBJECT_SHELF_ALT, drawShelf},
};

// Expands the short list into a direct lookup by code. It is built on the first call and kept for
// the rest of the run. The braces fill the array with null pointers, so codes without a row stay
// null, which is what the loop in drawSceneObjects tests for.
const std::array<ObjectDraw, 256>& facilityObjectTable() {
    static const std::array<ObjectDraw, 256> table = [] {
        std::array<ObjectDraw, 256> t{};
        for (const ObjectDrawRow& row : FACILITY_OBJECTS) t[row.code] = row.draw;
        return t;
    }();
    return table;
}

// Ceiling lamps of the overlay layer; a layer shorter than the grid has none.
void drawCeilingLamps(const Renderer3DGL& r, const Scene3DGLFrame& frame, long long cells) {
    // Runs over the whole grid, so an overlay with too few entries is skipped entirely, while
    // drawSceneObjects draws as many object cells as it has. The caller passes cells as 0 for an
    // empty grid.
    const int w = frame.gridWidth;
    const int h = frame.gridHeight;
    if (cells <= 0 || static_cast<long long>(frame.overlayCodes.size()) < cells) return;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            if (frame.overlayCodes[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                   static_cast<std::size_t>(col)] != OVERLAY_CEILING_LAMP) {
                continue;
            }
            const float cx = static_cast<float>(col) + 0.5f;
            const float cz = static_cast<float>(row) + 0.5f;
            // Brightness scales both the housing colour and the strength of the glow, so they
            // flicker together; at brightness 1 the housing is (0.4, 0.54, 0.51).
            const CeilingLampLook lamp = ceilingLampLook(col, row, frame.sceneTime);
            const float b = lamp.brightness;
            r.drawBoxAt(cx, 1.56f, cz, 0.58f, 0.12f, 0.035f, 0.3f + 0.1f * b, 0.38f + 0.16f * b, 0.36f + 0.15f * b);
            r.drawGlowBillboard(cx, 1.52f, cz, 0.18f, 0.62f, 0.84f, 0.78f, 0.11f * b);
            // Leaves before any GL state is touched, so a lamp without sparks has nothing to
            // restore.
            if (!lamp.sparks) continue;
            glDisable(GL_LIGHTING);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glColor4f(1.0f, 0.74f, 0.26f, 0.88f);
            glPointSize(2.0f);
            glBegin(GL_POINTS);
            for (int i = 0; i < 8; ++i) {
                // Steps of 0.79 are about an eighth of a turn, so the eight points wind once
                // around the lamp while dropping from 1.40 to 1.085. The phase turns the whole
                // spiral.
                const float a = 0.79f * static_cast<float>(i) + lamp.phase;
                glVertex3f(cx + 0.1f * std::cos(a), 1.48f - (0.08f + 0.045f * static_cast<float>(i)),
                           cz + 0.1f * std::sin(a));
            }
            glEnd();
            // Point size, blending and lighting are put back by hand because the next lamp's
            // housing is drawn lit and with normal blending.
            glPointSize(1.0f);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_LIGHTING);
        }
    }
}

}  // namespace

void Renderer3DGL::drawSceneObjects(const Scene3DGLFrame& frame) const {
    // The guard hands any caller other than the world pass its own state back.
    const WorldPassStateGuard guard;
    const int w = frame.gridWidth;
    const int h = frame.gridHeight;
    // Widened before multiplying, since the product of two large int sizes could overflow. A zero
    // or negative side gives 0 cells, so the loop never runs and the division by w below is never
    // reached with w at 0.
    const long long cells = w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
    // A code list shorter than the grid draws just the cells it has; entries beyond the grid are
    // ignored.
    const long long n = std::min(cells, static_cast<long long>(frame.objectCodes.size()));
    const std::array<ObjectDraw, 256>& table = facilityObjectTable();

    for (long long index = 0; index < n; ++index) {
        const int code = frame.objectCodes[static_cast<std::size_t>(index)];
        const ObjectDraw draw = table[static_cast<std::size_t>(code)];
        // Skipping here also saves the neighbour lookup in wallRunAt for cells that draw nothing.
        if (draw == nullptr) continue;
        // Codes are stored row by row: with w = 10, index 23 is row 2, column 3, and its centre is
        // at (3.5, 2.5). Columns run along x and rows along z.
        const int row = static_cast<int>(index / w);
        const int col = static_cast<int>(index % w);
        // Filled by position, so the values must stay in the order in which ObjectCell declares
        // its fields; cx and cz are both floats, and swapping them would compile without
        // complaint.
        const ObjectCell cell{frame,
                              code,
                              col,
                              row,
                              static_cast<float>(col) + 0.5f,
                              static_cast<float>(row) + 0.5f,
                              frame.sceneTime,
                              wallRunAt(frame.objectCodes, w, h, col, row)};
        draw(*this, cell);
    }
    // Lamps come after the objects because their glows and sparks are added onto what is already
    // drawn; anything opaque drawn later could paint over them, as glows write no depth.
    drawCeilingLamps(*this, frame, cells);
}

}  // namespace vn
