// The objects the safe-room builder places: decor models first, then the module stations, each
// drawn from its box and glow rows inside its own matrix at its placement. Matrices are balanced
// and every glow restores what it switches; the deployment station puts back lighting, line
// width, point size and the normal blend function after its light effects.
#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <numbers>

#include "render/renderer3d_gl.h"
#include "render/safe_room_models.h"

namespace vn {

namespace {

// Draws each placed decor piece and station from a table of boxes, then its glows or light
// effects, in a matrix that puts the model's origin at its placement. drawSafeRoomBuilderObjects
// sets that matrix and hands over to the decor or station method, and both send their boxes
// through drawRows. There, a run of rows marked rotor shares one matrix, raised 0.7 and turned by
// the given angle, which is popped at the next unmarked row or after the loop. Rows marked paint
// take the caller's colour instead of their own.
void drawRows(const Renderer3DGL& r, std::span<const RoomBox> rows, const std::array<float, 3>& paint,
              float rotorDeg) {
    bool inRotor = false;
    for (const RoomBox& b : rows) {
        if (b.rotor && !inRotor) {
            glPushMatrix();
            glTranslatef(0.0f, 0.7f, 0.0f);
            glRotatef(rotorDeg, 0.0f, 1.0f, 0.0f);
            inRotor = true;
        } else if (!b.rotor && inRotor) {
            glPopMatrix();
            inRotor = false;
        }
        const float cr = b.paint ? paint[0] : b.r;
        const float cg = b.paint ? paint[1] : b.g;
        const float cb = b.paint ? paint[2] : b.b;
        // The turn is about the model's origin, not the box's own centre, because it is set before
        // the box is drawn at its offset: a box at x 1 turned 90 degrees lands at z -1. A negative
        // value means no turn.
        if (b.turnDeg >= 0) {
            glPushMatrix();
            glRotatef(static_cast<float>(b.turnDeg), 0.0f, 1.0f, 0.0f);
            r.drawBoxAt(b.x, b.y, b.z, b.sizeX, b.sizeZ, b.height, cr, cg, cb);
            glPopMatrix();
        } else {
            r.drawBoxAt(b.x, b.y, b.z, b.sizeX, b.sizeZ, b.height, cr, cg, cb);
        }
    }
    if (inRotor) glPopMatrix();
}

}  // namespace

void Renderer3DGL::drawSafeRoomDecorModel(int kind, int colorIndex, float time) const {
    const std::array<float, 3> paint = tintPaletteColor(colorIndex);
    const int model = decorModelKind(kind);
    drawRows(*this, decorModelBoxes(model), paint, 0.0f);
    // The four slats share one box and one pivot and differ only in their angle. The move to the
    // pivot must come before the turn, or they would swing about the model's origin.
    if (model == 14) {
        for (int i = 0; i < 4; ++i) {
            glPushMatrix();
            glTranslatef(0.0f, 0.5f, 0.205f);
            glRotatef(decorSlatAngleDeg(i, time), 0.0f, 0.0f, 1.0f);
            const RoomBox& s = DECOR_SLAT;
            drawBoxAt(s.x, s.y, s.z, s.sizeX, s.sizeZ, s.height, s.r, s.g, s.b);
            glPopMatrix();
        }
    }
    for (const RoomGlow& g : decorModelGlows(model)) {
        drawGlowBillboard(g.x, g.y, g.z, g.halfSize, g.paint ? paint[0] : g.r, g.paint ? paint[1] : g.g,
                          g.paint ? paint[2] : g.b, g.a);
    }
}

void Renderer3DGL::drawSafeRoomStationModel(int station, float time) const {
    const SafeStation which = static_cast<SafeStation>(station);
    const std::span<const RoomBox> rows = stationModelBoxes(which);
    if (rows.empty()) return;
    if (which != SafeStation::Deployment) {
        // The angle reaches only rows marked rotor. The empty paint is all zeros, so a row marked
        // paint would be drawn black here.
        drawRows(*this, rows, {}, powerCoreRotorDeg(time));
        return;
    }

    // Ground ring.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.1f, 0.56f, 0.52f, 0.72f);
    glLineWidth(3.0f);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 48; ++i) {
        // Corners are 7.5 degrees apart; i = 12 gives (0, 0.055, 0.7). The line loop joins the
        // last corner to the first, so i stops at 47.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 48.0f;
        glVertex3f(0.7f * std::cos(a), 0.055f, 0.7f * std::sin(a));
    }
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);

    // Six pylons round the pad, then the console at the back with its screen.
    const std::span<const RoomBox> pylon = rows.first(DEPLOYMENT_PYLON_BOXES);
    // The station's table must begin with the rows of one pylon, which are repeated every 60
    // degrees; the rows after them are drawn once.
    for (int i = 0; i < 6; ++i) {
        glPushMatrix();
        glRotatef(60.0f * static_cast<float>(i), 0.0f, 1.0f, 0.0f);
        drawRows(*this, pylon, {}, 0.0f);
        glPopMatrix();
    }
    drawRows(*this, rows.subspan(DEPLOYMENT_PYLON_BOXES), {}, 0.0f);

    // Light effects: additive rings and points, crosses and the glow set their own blending.
    const bool lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    // Additive blending brightens what is behind by colour times alpha, so overlapping effects add
    // up.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (int k = 0; k < 3; ++k) {
        const StationRing ring = deploymentStationRing(k);
        glColor4f(0.12f, 0.9f, 1.0f, ring.alpha);
        glLineWidth(ring.lineWidth);
        glBegin(GL_LINE_LOOP);
        for (int j = 0; j < 36; ++j) {
            const RoomPoint v = deploymentStationRingVertex(k, j, time);
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
    }
    glPointSize(3.0f);
    glBegin(GL_POINTS);
    for (int j = 0; j < 22; ++j) {
        // Filled in by deploymentStationPoint. Colour may change between glBegin and glEnd, but
        // point size may not, so it is set before.
        float alpha = 0.0f;
        const RoomPoint p = deploymentStationPoint(j, time, alpha);
        glColor4f(0.1f, 0.88f, 1.0f, alpha);
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
    glPointSize(1.0f);
    for (int j = 0; j < 6; ++j) {
        const RoomPoint c = deploymentStationCross(j, time);
        drawParticleCross(c.x, c.y, c.z, 0.026f, 0.12f, 0.92f, 1.0f, 0.66f);
    }
    drawGlowBillboard(0.0f, 0.34f, 0.0f, 0.34f, 0.08f, 0.92f, 1.0f, 0.24f);
    glLineWidth(1.0f);
    // The blend function is set outright, not read back, so callers must expect this one
    // afterwards.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (lighting) glEnable(GL_LIGHTING);
}

void Renderer3DGL::drawSafeRoomBuilderObjects(const Scene3DGLFrame& frame) const {
    for (const SafeRoomDecor3DGL& d : frame.baseDecor) {
        glPushMatrix();
        // A placement's y is its place along the room's z axis. Moving before turning makes the
        // object spin on its own spot.
        glTranslatef(d.x, 0.02f, d.y);
        glRotatef(static_cast<float>(d.rotation), 0.0f, 1.0f, 0.0f);
        drawSafeRoomDecorModel(d.decorId, d.color, frame.sceneTime);
        glPopMatrix();
    }
    for (const SafeRoomModule3DGL& m : frame.baseModules) {
        const SafeStation station = stationForKey(m.key);
        // Skipping before the push keeps the matrix stack balanced.
        if (!stationDrawn(station, frame.baseValue, frame.baseLevelHigh)) continue;
        glPushMatrix();
        glTranslatef(m.x, 0.02f, m.y);
        glRotatef(static_cast<float>(m.rotation), 0.0f, 1.0f, 0.0f);
        drawSafeRoomStationModel(static_cast<int>(station), frame.sceneTime);
        glPopMatrix();
    }
}

}  // namespace vn
