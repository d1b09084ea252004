// The lunar outpost's tile objects: walls with their camera cut-away and airlock frames, doors,
// glass, machines, furniture, lamps, rails, fans and scanners. Each object code has a small draw
// function in the table below; any other code with a prop face of its own is a generic cabinet.
// Animations are sines of the scene clock and the cell.
#include <SDL3/SDL_opengl.h>

#include <array>
#include <cmath>
#include <numbers>

#include "core/object_codes.h"
#include "render/lunar_scene_rules.h"
#include "render/renderer3d_gl.h"

namespace vn {

namespace {

// A lit box whose footprint is centred on (x, z); the draw functions give every piece this way.
struct Box {
    // The order matters in the brace lists below: place, then both footprint sizes, then height,
    // then colour. Pieces are laid out with y as their underside: table legs from 0.02, 0.4 high,
    // meet a top at 0.42.
    float x, y, z, sx, sz, h, r, g, b;
};

// One grid cell being drawn: its code, prop-atlas cell, place (cell centre) and the clock.
struct LunarCell {
    // Held by reference, so a cell must not outlive the frame it was built from; drawLunarObject
    // makes one per call and drops it afterwards.
    const Scene3DGLFrame& frame;
    int code;
    int propCell;
    int col;
    int row;
    float cx;
    float cz;
    float fc;  // column and row as floats, for the per-cell animation phase
    float fr;
    float t;
};

using LunarDraw = void (*)(const Renderer3DGL&, const LunarCell&);

void box(const Renderer3DGL& r, const Box& b) { r.drawBoxAt(b.x, b.y, b.z, b.sx, b.sz, b.h, b.r, b.g, b.b); }

// The cell's prop face on the +z side of the piece, zOff in front of the centre.
void face(const Renderer3DGL& r, const LunarCell& c, float y, float zOff, float w, float h, float a) {
    // Callers pass a zOff just over half the depth of their piece, such as 0.514 for a wall 1.02
    // deep. At exactly half, the picture and the box side would share a plane and flicker.
    r.drawLunarPropFace(c.propCell, c.cx, y, c.cz + zOff, w, h, a);
}

// Worked out from the whole grid of codes on each call, so only the pieces that have a direction
// ask for it: doorways, glass and railings.
LunarOrientation orientation(const LunarCell& c) {
    return lunarOrientation(c.frame.objectCodes, c.frame.gridWidth, c.frame.gridHeight, c.col, c.row);
}

// Full wall blocks: lower in the misty rooms, cut to a base when between camera and player;
// the airlock codes add a lit door frame.
void drawWall(const Renderer3DGL& r, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    const bool plated = c.code == OBJECT_WALL_PLATED;
    const float hw = c.frame.lunarFogFlag ? 1.12f : 1.56f;
    const bool cut = lunarWallCutAway(cx, cz, c.frame.playerX, c.frame.playerZ);
    // Plated walls are 0.04 brighter in each channel.
    const float shade[3] = {plated ? 0.14f : 0.1f, plated ? 0.155f : 0.115f, plated ? 0.17f : 0.13f};
    if (!cut) {
        r.drawBoxAt(cx, 0.02f, cz, 1.02f, 1.02f, hw, shade[0], shade[1], shade[2]);
        face(r, c, 0.12f, 0.514f, 0.88f, hw - 0.2f, 0.95f);
        r.drawBoxAt(cx, hw - 0.035f, cz, 0.96f, 0.96f, 0.035f, 0.055f, 0.07f, 0.08f);
    } else {
        // A cut wall keeps its footprint and colour but only 0.12 of height, with no face and no
        // top plate.
        r.drawBoxAt(cx, 0.02f, cz, 1.02f, 1.02f, 0.12f, shade[0], shade[1], shade[2]);
        if (plated) return;
    }
    // Plain walls end here. The three door codes go on even when their wall is cut, so the frame
    // still marks the way through.
    if (c.code != OBJECT_EXIT && c.code != OBJECT_LAB_DOOR && c.code != OBJECT_RETURN_WING_DOOR) return;
    // Swings between 0.44 and 1.0. Column plus row shifts the phase, so neighbours in a row or
    // column pulse out of step.
    const float s = 0.72f + 0.28f * std::sin(4.2f * c.t + c.fc + c.fr);
    // Two posts and a lintel, of fixed size whatever the wall's height: the lintel ends at 1.62 +
    // 0.16 = 1.78, above a full wall's 1.58.
    box(r, {cx - 0.46f, 0.03f, cz, 0.12f, 0.96f, 1.72f, 0.055f, 0.19f, 0.24f});
    box(r, {cx + 0.46f, 0.03f, cz, 0.12f, 0.96f, 1.72f, 0.055f, 0.19f, 0.24f});
    box(r, {cx, 1.62f, cz, 0.96f, 0.96f, 0.16f, 0.055f, 0.19f, 0.24f});
    // Thin bright strips just inside the posts.
    box(r, {cx - 0.37f, 0.14f, cz + 0.01f, 0.035f, 0.91f, 1.38f, 0.08f, 0.75f, 0.9f});
    box(r, {cx + 0.37f, 0.14f, cz + 0.01f, 0.035f, 0.91f, 1.38f, 0.08f, 0.75f, 0.9f});
    // The return wing's door glows orange-red, the other two cyan.
    if (c.code == OBJECT_RETURN_WING_DOOR) {
        r.drawGlowBillboard(cx, 1.48f, cz, 0.2f, 1.0f, 0.26f, 0.08f, 0.24f * s);
    } else {
        r.drawGlowBillboard(cx, 1.48f, cz, 0.2f, 0.1f, 0.84f, 1.0f, 0.24f * s);
    }
}

void drawDoorway(const Renderer3DGL& r, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    // The jambs stand at the two ends of the opening, 0.46 from the centre along the axis the
    // doorway runs on. The lintel below is square, so it serves both directions.
    if (orientation(c).alongZ) {
        box(r, {cx, 0.02f, cz - 0.46f, 0.18f, 0.14f, 1.7f, 0.06f, 0.3f, 0.36f});
        box(r, {cx, 0.02f, cz + 0.46f, 0.18f, 0.14f, 1.7f, 0.06f, 0.3f, 0.36f});
    } else {
        box(r, {cx - 0.46f, 0.02f, cz, 0.14f, 0.18f, 1.7f, 0.06f, 0.3f, 0.36f});
        box(r, {cx + 0.46f, 0.02f, cz, 0.14f, 0.18f, 1.7f, 0.06f, 0.3f, 0.36f});
    }
    box(r, {cx, 1.63f, cz, 0.94f, 0.94f, 0.13f, 0.06f, 0.3f, 0.36f});
    r.drawGlowBillboard(cx, 1.46f, cz, 0.18f, 0.12f, 0.94f, 1.0f, 0.22f);
}

// The renderer parameter is unnamed because the pane is drawn with GL calls directly; it stays in
// the signature to match LunarDraw.
void drawGlassPane(const Renderer3DGL&, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    // With depth writes off the pane does not hide things drawn behind it later, though it is
    // still hidden by solid pieces in front of it if the depth test is on.
    glDepthMask(GL_FALSE);
    // A single quad has one front side; without this the pane would vanish when seen from behind.
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.2f, 0.76f, 0.92f, 0.22f);
    glBegin(GL_QUADS);
    if (orientation(c).alongZ) {
        glVertex3f(cx, 0.08f, cz - 0.45f);
        glVertex3f(cx, 0.08f, cz + 0.45f);
        glVertex3f(cx, 1.48f, cz + 0.45f);
        glVertex3f(cx, 1.48f, cz - 0.45f);
    } else {
        glVertex3f(cx - 0.45f, 0.08f, cz);
        glVertex3f(cx + 0.45f, 0.08f, cz);
        glVertex3f(cx + 0.45f, 1.48f, cz);
        glVertex3f(cx - 0.45f, 1.48f, cz);
    }
    glEnd();
    // Depth writes must be back on before the next solid piece, or that piece would not cover what
    // is drawn behind it later.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
}

void drawSupplyCabinet(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.02f, c.cz, 0.72f, 0.72f, 0.46f, 0.15f, 0.17f, 0.18f});
    face(r, c, 0.08f, 0.363f, 0.62f, 0.34f, 0.98f);
    for (const float dx : {-0.34f, 0.34f}) {
        for (const float dz : {-0.34f, 0.34f}) box(r, {c.cx + dx, 0.03f, c.cz + dz, 0.04f, 0.04f, 0.44f, 0.32f, 0.34f, 0.35f});
    }
}

void drawCanister(const Renderer3DGL& r, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    box(r, {cx, 0.02f, cz, 0.25f, 0.25f, 0.58f, 0.08f, 0.22f, 0.28f});
    // The two bands are 0.04 wider than the body, so they stand out by 0.02 on each side.
    box(r, {cx, 0.05f, cz, 0.29f, 0.29f, 0.04f, 0.18f, 0.62f, 0.72f});
    box(r, {cx, 0.55f, cz, 0.29f, 0.29f, 0.04f, 0.18f, 0.62f, 0.72f});
    r.drawGlowBillboard(cx, 0.36f, cz, 0.13f, 0.18f, 0.78f, 1.0f, 0.16f);
}

void drawConsole(const Renderer3DGL& r, const LunarCell& c) {
    // The lit terminal is the lower model. Face and glow must shrink with the body: its top is at
    // 0.62 and the face ends at 0.16 + 0.38 = 0.54, against 0.8 and 0.68 for the tall one.
    const bool low = c.code == OBJECT_TERMINAL_LIT;
    box(r, {c.cx, 0.02f, c.cz, 0.72f, 0.56f, low ? 0.6f : 0.78f, 0.08f, 0.13f, 0.16f});
    face(r, c, 0.16f, 0.283f, 0.62f, low ? 0.38f : 0.52f, 0.98f);
    r.drawGlowBillboard(c.cx, low ? 0.49f : 0.63f, c.cz + 0.28f, 0.14f, 0.12f, 0.84f, 1.0f, 0.13f);
}

void drawMachine(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.02f, c.cz, 0.76f, 0.7f, 0.74f, 0.08f, 0.12f, 0.15f});
    face(r, c, 0.13f, 0.353f, 0.64f, 0.52f, 0.97f);
    // The factor runs from 0.3 to 1.0, so the glow's last value stays between 0.045 and 0.15. Only
    // the column shifts the phase, so machines in one column pulse together.
    r.drawGlowBillboard(c.cx, 0.48f, c.cz, 0.19f, 0.15f, 0.72f, 1.0f,
                        0.15f * (0.65f + 0.35f * std::sin(3.2f * c.t + 0.7f * c.fc)));
}

// A floor fan: the steel-crate code turns slowly, the fan code fast.
void drawFan(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.04f, c.cz, 0.7f, 0.68f, 0.18f, 0.1f, 0.15f, 0.17f});
    // Degrees per unit of scene time: 180 makes a full turn in 2 units, 390 in about 0.92.
    const float speed = c.code == OBJECT_STEEL_CRATE ? 180.0f : 390.0f;
    // The blades are modelled round the origin, so the move to the cell must be issued before the
    // turn; the other way round they would circle the world's origin. The pop keeps both away from
    // the pieces drawn next.
    glPushMatrix();
    glTranslatef(c.cx, 0.24f, c.cz);
    // Seventeen degrees per column keep neighbouring fans from turning in step.
    glRotatef(17.0f * c.fc + speed * c.t, 0.0f, 1.0f, 0.0f);
    box(r, {0.0f, 0.0f, 0.0f, 0.58f, 0.06f, 0.03f, 0.35f, 0.43f, 0.45f});
    box(r, {0.0f, 0.0f, 0.0f, 0.06f, 0.58f, 0.03f, 0.35f, 0.43f, 0.45f});
    glPopMatrix();
}

void drawRailing(const Renderer3DGL& r, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    // A railing that does not run along x is drawn along z, so one without a clear direction still
    // gets a shape.
    const bool alongX = orientation(c).alongX;
    if (alongX) {
        for (const float dx : {-0.4f, 0.4f}) box(r, {cx + dx, 0.02f, cz, 0.05f, 0.05f, 0.86f, 0.22f, 0.28f, 0.29f});
    } else {
        for (const float dz : {-0.4f, 0.4f}) box(r, {cx, 0.02f, cz + dz, 0.05f, 0.05f, 0.86f, 0.22f, 0.28f, 0.29f});
    }
    for (const float y : {0.28f, 0.56f, 0.82f}) {
        // The rails are 0.88 long and so reach a little past the posts at 0.4 on either side.
        box(r, {cx, y, cz, alongX ? 0.88f : 0.04f, alongX ? 0.04f : 0.88f, 0.04f, 0.34f, 0.4f, 0.41f});
    }
}

void drawCrateSled(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx - 0.2f, 0.08f, c.cz, 0.1f, 0.76f, 0.12f, 0.22f, 0.27f, 0.29f});
    box(r, {c.cx + 0.2f, 0.08f, c.cz, 0.1f, 0.76f, 0.12f, 0.22f, 0.27f, 0.29f});
    // The face spans 0.58 and hides the front ends of both runners, which together are 0.5 wide.
    face(r, c, 0.1f, 0.385f, 0.58f, 0.38f, 0.9f);
}

// A warning beacon sweeping a faint red cone over the floor.
void drawBeacon(const Renderer3DGL& r, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    box(r, {cx, 0.02f, cz, 0.2f, 0.2f, 0.42f, 0.22f, 0.08f, 0.07f});
    r.drawGlowBillboard(cx, 0.48f, cz, 0.14f, 1.0f, 0.1f, 0.05f, 0.22f);
    // About 2.5 units of scene time for one turn, with column and row offsets so that beacons do
    // not sweep together.
    const float a = 2.5f * c.t + 0.31f * c.fc + 0.17f * c.fr;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    glDisable(GL_LIGHTING);
    // Additive blending lets the cone brighten what lies under it instead of covering it with red.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 0.08f, 0.04f, 0.16f);
    glBegin(GL_TRIANGLES);
    glVertex3f(cx, 0.45f, cz);
    // The far corners lie 2.3 out along the angle and 0.18 to either side of it, at right angles.
    // At angle 0 they are (2.3, 0.18) and (2.3, -0.18) from the centre; the cone also drops from
    // 0.45 to 0.18.
    glVertex3f(cx + 2.3f * ca - 0.18f * sa, 0.18f, cz + 2.3f * sa + 0.18f * ca);
    glVertex3f(cx + 2.3f * ca + 0.18f * sa, 0.18f, cz + 2.3f * sa - 0.18f * ca);
    glEnd();
    // Ordinary alpha blending has to return here, or later translucent pieces would be added to
    // the picture too.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
}

void drawExitPad(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.02f, c.cz, 0.82f, 0.82f, 0.12f, 0.07f, 0.18f, 0.21f});
    glDisable(GL_LIGHTING);
    glColor4f(0.18f, 0.86f, 1.0f, 0.75f);
    glLineWidth(2.0f);
    glBegin(GL_LINE_LOOP);
    // The line loop joins the last point to the first by itself, so k stops at 27. The ring lies
    // at 0.16, just above the pad's top at 0.14, to stay visible.
    for (int k = 0; k < 28; ++k) {
        const float a = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / 28.0f;
        glVertex3f(c.cx + 0.34f * std::cos(a), 0.16f, c.cz + 0.34f * std::sin(a));
    }
    glEnd();
    // Line width is global GL state and would carry over to later lines.
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
}

void drawRelay(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.02f, c.cz, 0.64f, 0.64f, 0.82f, 0.08f, 0.13f, 0.16f});
    face(r, c, 0.18f, 0.323f, 0.52f, 0.48f, 0.96f);
    // The glow is the only thing here that sets an online relay apart by code.
    if (c.code == OBJECT_RELAY_TERMINAL_ONLINE) r.drawGlowBillboard(c.cx, 0.55f, c.cz, 0.22f, 0.14f, 0.88f, 1.0f, 0.22f);
}

void drawLockers(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.02f, c.cz, 0.72f, 0.62f, 1.08f, 0.08f, 0.12f, 0.14f});
    face(r, c, 0.15f, 0.313f, 0.6f, 0.78f, 0.98f);
}

void drawWallLamp(const Renderer3DGL& r, const LunarCell& c) {
    // Between 0.56 and 1.0. It scales the casing's colour as well as the glow, so the whole lamp
    // dims together.
    const float p = 0.78f + 0.22f * std::sin(3.1f * c.t + 0.4f * c.fc);
    box(r, {c.cx, 1.43f, c.cz, 0.48f, 0.14f, 0.05f, 0.24f * p, 0.48f * p, 0.52f * p});
    r.drawGlowBillboard(c.cx, 1.39f, c.cz, 0.14f, 0.36f, 0.86f, 1.0f, 0.11f * p);
}

void drawShelf(const Renderer3DGL& r, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    // Four corner posts up to 1.24, with the highest board at 0.98 so that the posts stand above
    // it.
    for (const float dx : {-0.34f, 0.34f}) {
        for (const float dz : {-0.28f, 0.28f}) box(r, {cx + dx, 0.02f, cz + dz, 0.045f, 0.045f, 1.22f, 0.19f, 0.23f, 0.24f});
    }
    for (const float y : {0.26f, 0.62f, 0.98f}) box(r, {cx, y, cz, 0.74f, 0.58f, 0.045f, 0.27f, 0.3f, 0.29f});
}

void drawPallet(const Renderer3DGL& r, const LunarCell& c) {
    const float cx = c.cx, cz = c.cz;
    // Slats at -0.22, 0 and 0.22, each 0.16 wide, leave gaps of 0.06.
    for (int i = -1; i <= 1; ++i) {
        box(r, {cx + 0.22f * static_cast<float>(i), 0.025f, cz, 0.16f, 0.68f, 0.06f, 0.26f, 0.28f, 0.27f});
    }
    // A plain pallet is finished; the jack adds a side beam and an upright handle.
    if (c.code != OBJECT_PALLET_JACK) return;
    box(r, {cx + 0.28f, 0.08f, cz, 0.06f, 0.44f, 0.08f, 0.24f, 0.3f, 0.3f});
    box(r, {cx + 0.28f, 0.14f, cz - 0.18f, 0.04f, 0.04f, 0.58f, 0.28f, 0.34f, 0.34f});
}

void drawSparkingCable(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.06f, c.cz, 0.48f, 0.08f, 0.06f, 0.16f, 0.18f, 0.2f});
    // The sine is above 0.48 for roughly a third of each cycle, so the sparks come in short bursts
    // and the cable lies dark between them. Column and row shift the moment from cell to cell.
    if (std::sin(14.0f * c.t + c.fc + c.fr) <= 0.48f) return;
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        // The offsets come out as -0.12, -0.04, 0.04 and 0.12, an even spread about the middle,
        // and the next value grows from 0.22 to 0.34 along the fan.
        r.drawSparkStreak(c.cx, 0.2f, c.cz, (fi - 1.5f) * 0.08f, 0.22f + 0.04f * fi, 0.03f, 0.16f, 0.72f, 0.88f, 1.0f,
                          0.74f);
    }
}

void drawSparkingCrate(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.02f, c.cz, 0.76f, 0.62f, 0.54f, 0.08f, 0.1f, 0.12f});
    face(r, c, 0.12f, 0.313f, 0.6f, 0.38f, 0.85f);
    // Lit for a little under a third of each cycle. Only the column shifts the phase, so crates in
    // one column spark together.
    if (std::sin(15.0f * c.t + c.fc) <= 0.55f) return;
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        // Five streaks from -0.2 to 0.2, with the middle one at 0.
        r.drawSparkStreak(c.cx, 0.48f, c.cz, (fi - 2.0f) * 0.1f, 0.2f + 0.04f * fi, 0.05f, 0.18f, 1.0f, 0.66f, 0.2f,
                          0.7f);
    }
}

void drawTable(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.42f, c.cz, 0.84f, 0.58f, 0.1f, 0.15f, 0.17f, 0.18f});
    for (const float dx : {-0.34f, 0.34f}) {
        // The legs end at 0.42, exactly where the top begins; change one and the other must
        // follow.
        for (const float dz : {-0.22f, 0.22f}) box(r, {c.cx + dx, 0.02f, c.cz + dz, 0.06f, 0.06f, 0.4f, 0.1f, 0.12f, 0.13f});
    }
}

// Any other code with a face of its own.
void drawGenericCabinet(const Renderer3DGL& r, const LunarCell& c) {
    box(r, {c.cx, 0.02f, c.cz, 0.68f, 0.6f, 0.52f, 0.09f, 0.12f, 0.14f});
    face(r, c, 0.1f, 0.303f, 0.56f, 0.38f, 0.92f);
}

// The code is one byte, so it is always a valid index into the 256-entry table built from these
// rows.
struct LunarDrawRow {
    std::uint8_t code;
    LunarDraw draw;
};

// Go by the row, not the name: the table code draws a console, the barrel a supply cabinet and the
// pump a sled. Functions shared by several codes may test c.code for the differences, so a new row
// for drawWall, drawConsole, drawFan, drawRelay or drawPallet takes their default branch. If a
// code were listed twice, the later row would win.
constexpr LunarDrawRow LUNAR_OBJECTS[] = {
    {OBJECT_WALL, drawWall},
    {OBJECT_WALL_PLATED, drawWall},
    {OBJECT_LOW_WALL, drawSupplyCabinet},
    {OBJECT_LOW_WALL_ALT, drawSupplyCabinet},
    {OBJECT_COOLANT_CANISTER, drawCanister},
    {OBJECT_FUEL_CANISTER, drawCanister},
    {OBJECT_TERMINAL, drawConsole},
    {OBJECT_GENERATOR, drawMachine},
    {OBJECT_STEEL_CRATE, drawFan},
    {OBJECT_FURNACE, drawMachine},
    {OBJECT_RAILING, drawRailing},
    {OBJECT_TERMINAL_LIT, drawConsole},
    {OBJECT_STEEL_CRATE_ALT, drawCrateSled},
    {OBJECT_RAILING_ALT, drawRailing},
    {OBJECT_BEACON, drawBeacon},
    {OBJECT_EXIT_PORTAL_PAD, drawExitPad},
    {OBJECT_EXIT, drawWall},
    {OBJECT_DOORWAY, drawDoorway},
    {OBJECT_RELAY_TERMINAL_OFFLINE, drawRelay},
    {OBJECT_RELAY_TERMINAL_ONLINE, drawRelay},
    {OBJECT_LAB_DOOR, drawWall},
    {OBJECT_RETURN_WING_DOOR, drawWall},
    {OBJECT_LOCKERS, drawLockers},
    {OBJECT_TABLE, drawConsole},
    {OBJECT_WALL_BLOCK, drawWall},
    {OBJECT_SENSOR_POST, drawWallLamp},
    {OBJECT_SHELF, drawShelf},
    {OBJECT_PALLET, drawPallet},
    {OBJECT_FLOOR_FAN, drawFan},
    {OBJECT_SPARKING_BOX, drawSparkingCable},
    {OBJECT_PUMP, drawCrateSled},
    {OBJECT_BARREL, drawSupplyCabinet},
    {OBJECT_RUSTED_CRATE, drawSparkingCrate},
    {OBJECT_TABLE_DARK, drawTable},
    {OBJECT_GLASS_PANE, drawGlassPane},
    {OBJECT_LOCKERS_LIT, drawLockers},
    {OBJECT_SHELF_PANELED, drawShelf},
    {OBJECT_PALLET_JACK, drawPallet},
    {OBJECT_SHELF_ALT, drawShelf},
};

// Filled on the first call and reused from then on. The array starts out all null, so a code
// without a row reads as nullptr and not as a stray pointer.
const std::array<LunarDraw, 256>& lunarObjectTable() {
    static const std::array<LunarDraw, 256> table = [] {
        std::array<LunarDraw, 256> t{};
        for (const LunarDrawRow& row : LUNAR_OBJECTS) t[row.code] = row.draw;
        return t;
    }();
    return table;
}

}  // namespace

void Renderer3DGL::drawLunarObject(const Scene3DGLFrame& frame, int code, int col, int row) const {
    const float fc = static_cast<float>(col);
    const float fr = static_cast<float>(row);
    // The values follow the field order of LunarCell. Column 3, row 5 has its centre at (3.5,
    // 5.5), as cells are one unit wide.
    const LunarCell cell{frame, code, lunarPropCell(code), col, row, fc + 0.5f, fr + 0.5f, fc, fr, frame.sceneTime};
    // The range is tested before the cast, since a negative code would turn into a huge index. A
    // table entry takes precedence; without one, a code gets the generic cabinet only inside the
    // prop range and with an atlas cell of 0 or more, and otherwise nothing is drawn.
    const LunarDraw draw = code >= 0 && code < 256 ? lunarObjectTable()[static_cast<std::size_t>(code)] : nullptr;
    if (draw != nullptr) {
        draw(*this, cell);
    } else if (code >= FIRST_PROP_CODE && code <= LAST_PROP_CODE && cell.propCell >= 0) {
        drawGenericCabinet(*this, cell);
    }
}

}  // namespace vn
