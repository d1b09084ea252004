// The safe room's fixed furniture in the first bay and the animated deployment pad. The station
// furniture stands in for the stations until the room carries placed modules of its own; the
// bench, storage, handles and crates are always there.
#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <numbers>

#include "render/renderer3d_gl.h"
#include "render/safe_room_models.h"

namespace vn {

// Draws the room's built-in furniture from boxes, glows and faces at literal room coordinates, and
// a deployment pad animated from the time alone. The methods share no data, so pieces that touch
// are kept together only by matching numbers in different methods, and moving one means moving the
// others. With moduleLayout set, this method draws just the bench and side table; the station
// furniture and faces make no such check, so their caller has to decide. Only the pad method
// switches GL state itself.
void Renderer3DGL::drawSafeRoomFurnitureFirstGroup(bool moduleLayout) const {
    if (!moduleLayout) {
        // Med-bay console.
        drawBoxAt(2.5f, 0.02f, 2.5f, 0.78f, 0.62f, 0.7f, 0.16f, 0.27f, 0.25f);
        // A box's y is its underside: the console starts at 0.02 and is 0.7 high, so this piece
        // rests on it at 0.72.
        drawBoxAt(2.5f, 0.72f, 2.42f, 0.56f, 0.12f, 0.12f, 0.2f, 0.74f, 0.66f);
        drawGlowBillboard(2.5f, 0.82f, 2.49f, 0.12f, 0.36f, 1.0f, 0.88f, 0.12f);
    }
    // Bench and side table.
    drawBoxAt(4.45f, 0.08f, 2.55f, 1.42f, 0.62f, 0.22f, 0.3f, 0.31f, 0.27f);
    drawBoxAt(4.45f, 0.3f, 2.55f, 1.3f, 0.52f, 0.08f, 0.52f, 0.58f, 0.48f);
    drawBoxAt(5.65f, 0.02f, 2.55f, 0.48f, 0.48f, 0.48f, 0.26f, 0.24f, 0.16f);
    if (moduleLayout) return;
    // Locker bank.
    for (int k = 0; k < 3; ++k) {
        // Lockers stand at z 3.45, 4.37 and 5.29; each is 0.78 deep, which leaves gaps of 0.14.
        const float z = 3.45f + 0.92f * static_cast<float>(k);
        drawBoxAt(2.45f, 0.02f, z, 0.7f, 0.78f, 1.32f, 0.12f, 0.17f, 0.16f);
        // The locker's front is 0.39 from its centre and this panel starts at 0.391, so the two
        // surfaces never coincide and flicker.
        drawBoxAt(2.45f, 0.3f, z + 0.401f, 0.46f, 0.02f, 0.52f, 0.2f, 0.29f, 0.25f);
        drawBoxAt(2.72f, 0.67f, z + 0.405f, 0.035f, 0.02f, 0.1f, 0.56f, 0.72f, 0.58f);
    }
    // Upgrade desk and cabinet.
    drawBoxAt(9.35f, 0.02f, 2.55f, 1.18f, 0.7f, 0.6f, 0.14f, 0.18f, 0.17f);
    drawBoxAt(9.35f, 0.62f, 2.34f, 1.0f, 0.18f, 0.5f, 0.12f, 0.2f, 0.19f);
    drawBoxAt(9.35f, 0.78f, 2.43f, 0.78f, 0.035f, 0.28f, 0.12f, 0.76f, 0.66f);
    drawGlowBillboard(9.35f, 0.91f, 2.46f, 0.16f, 0.18f, 0.95f, 0.8f, 0.13f);
    drawBoxAt(10.55f, 0.02f, 3.4f, 0.62f, 0.56f, 0.72f, 0.11f, 0.16f, 0.15f);
    drawBoxAt(10.55f, 0.72f, 3.36f, 0.48f, 0.08f, 0.1f, 0.14f, 0.72f, 0.62f);
}

void Renderer3DGL::drawSafeRoomStorage() const {
    for (int k = 0; k < 2; ++k) {
        const float x = 13.45f + 2.1f * static_cast<float>(k);
        drawBoxAt(x, 0.02f, 2.55f, 0.84f, 0.6f, 1.22f, 0.12f, 0.15f, 0.14f);
        for (const float y : {0.34f, 0.70f, 1.06f}) drawBoxAt(x, y, 2.53f, 0.72f, 0.54f, 0.055f, 0.24f, 0.27f, 0.23f);
    }
    drawBoxAt(16.45f, 0.02f, 2.55f, 0.82f, 0.6f, 1.06f, 0.16f, 0.16f, 0.13f);
    for (const float y : {0.28f, 0.60f, 0.92f}) drawBoxAt(16.45f, y, 2.55f, 0.72f, 0.5f, 0.05f, 0.33f, 0.28f, 0.16f);
}

void Renderer3DGL::drawSafeRoomStationFurniture(const Scene3DGLFrame& frame) const {
    // Workbench.
    drawBoxAt(8.45f, 0.46f, 7.55f, 2.7f, 0.72f, 0.12f, 0.2f, 0.25f, 0.22f);
    // The legs run from 0.02 to 0.46, exactly the underside of the bench top, so the two heights
    // must change together.
    for (const float x : {7.25f, 9.65f}) {
        for (const float z : {7.3f, 7.8f}) drawBoxAt(x, 0.02f, z, 0.08f, 0.08f, 0.44f, 0.14f, 0.18f, 0.17f);
    }
    drawBoxAt(8.7f, 0.58f, 7.42f, 0.78f, 0.24f, 0.3f, 0.18f, 0.38f, 0.31f);
    drawGlowBillboard(8.7f, 0.77f, 7.43f, 0.13f, 0.36f, 1.0f, 0.72f, 0.12f);
    // Workbench cabinet.
    drawBoxAt(10.55f, 0.02f, 7.55f, 0.6f, 0.62f, 0.7f, 0.11f, 0.18f, 0.17f);
    drawBoxAt(10.55f, 0.7f, 7.52f, 0.46f, 0.08f, 0.1f, 0.24f, 0.9f, 0.7f);
    // Power core and its box.
    drawBoxAt(15.55f, 0.02f, 7.55f, 0.66f, 0.66f, 0.88f, 0.11f, 0.18f, 0.17f);
    drawBoxAt(15.55f, 0.46f, 7.89f, 0.4f, 0.03f, 0.24f, 0.24f, 0.78f, 0.66f);
    drawBoxAt(16.55f, 0.02f, 7.55f, 0.62f, 0.62f, 0.72f, 0.14f, 0.15f, 0.12f);
    // This condition and the next are repeated in drawSafeRoomStationFaces; they must stay the
    // same, or a face would hang without its furniture.
    if (frame.baseValue > 0) {
        drawBoxAt(13.25f, 0.02f, 7.48f, 1.62f, 0.92f, 0.68f, 0.1f, 0.16f, 0.16f);
        drawBoxAt(13.25f, 0.66f, 7.35f, 1.18f, 0.2f, 0.34f, 0.13f, 0.36f, 0.29f);
        drawGlowBillboard(13.25f, 0.82f, 7.48f, 0.19f, 0.22f, 1.0f, 0.72f, 0.14f);
    }
    if (frame.baseLevelHigh) {
        drawBoxAt(4.65f, 0.02f, 7.58f, 1.3f, 0.76f, 0.62f, 0.12f, 0.15f, 0.19f);
        drawBoxAt(4.65f, 0.62f, 7.52f, 0.98f, 0.12f, 0.28f, 0.18f, 0.48f, 0.72f);
        drawGlowBillboard(4.65f, 0.78f, 7.55f, 0.16f, 0.38f, 0.7f, 1.0f, 0.12f);
    }
}

void Renderer3DGL::drawSafeRoomStationFaces(const Scene3DGLFrame& frame) const {
    drawSafePropFace(11, 2.5f, 0.76f, 1.99f, 0.56f, 0.56f, 0.0f, 1.0f);
    // Faces turned 180 degrees sit on the +z side, just clear of the box: the desk ends at 2.55 +
    // 0.35 = 2.90 and its face is at 2.91.
    drawSafePropFace(16, 9.35f, 0.74f, 2.91f, 0.7f, 0.54f, 180.0f, 1.0f);
    drawSafePropFace(22, 10.55f, 0.63f, 3.69f, 0.44f, 0.38f, 180.0f, 1.0f);
    drawSafePropFace(13, 8.7f, 0.58f, 7.81f, 0.66f, 0.38f, 180.0f, 1.0f);
    drawSafePropFace(17, 15.55f, 0.36f, 7.89f, 0.4f, 0.4f, 180.0f, 1.0f);
    if (frame.baseValue > 0) drawSafePropFace(13, 13.25f, 0.63f, 7.96f, 0.98f, 0.52f, 180.0f, 1.0f);
    if (frame.baseLevelHigh) drawSafePropFace(22, 4.65f, 0.58f, 7.97f, 0.78f, 0.48f, 180.0f, 1.0f);
}

void Renderer3DGL::drawSafeRoomHandlesAndCrates() const {
    // Two handles for each of the first two storage units, whose fronts are at z 2.55 + 0.3 =
    // 2.85, where these boxes begin.
    for (const float x : {13.22f, 13.48f, 15.3f, 15.56f}) {
        drawBoxAt(x, 0.64f, 2.88f, 0.055f, 0.06f, 0.54f, 0.08f, 0.09f, 0.09f);
        drawBoxAt(x + 0.1f, 0.78f, 2.91f, 0.26f, 0.055f, 0.07f, 0.18f, 0.2f, 0.19f);
    }
    for (int k = 0; k < 5; ++k) {
        const float x = 14.0f + 0.58f * static_cast<float>(k);
        drawBoxAt(x, 0.12f, 3.22f, 0.42f, 0.28f, 0.2f, 0.25f, 0.22f, 0.14f);
        // The crate's top is at 0.32 and the lid spans 0.30 to 0.34, so it sinks in a little and
        // leaves no gap.
        drawBoxAt(x, 0.3f, 3.22f, 0.3f, 0.2f, 0.04f, 0.34f, 0.31f, 0.2f);
    }
}

void Renderer3DGL::drawSafeRoomBenchItems() const {
    // Workbench tools and stool.
    drawBoxAt(7.65f, 0.6f, 7.48f, 0.34f, 0.12f, 0.08f, 0.46f, 0.38f, 0.17f);
    drawBoxAt(8.1f, 0.61f, 7.48f, 0.08f, 0.28f, 0.1f, 0.22f, 0.24f, 0.22f);
    drawBoxAt(9.15f, 0.61f, 7.48f, 0.28f, 0.16f, 0.06f, 0.48f, 0.2f, 0.08f);
    drawBoxAt(7.8f, 0.12f, 8.28f, 0.34f, 0.34f, 0.1f, 0.14f, 0.17f, 0.16f);
    drawBoxAt(7.8f, 0.22f, 8.28f, 0.08f, 0.08f, 0.3f, 0.12f, 0.15f, 0.14f);
    // Bench armrests, cushion, tray and box.
    drawBoxAt(3.92f, 0.36f, 2.54f, 0.12f, 0.56f, 0.2f, 0.58f, 0.6f, 0.54f);
    drawBoxAt(4.98f, 0.36f, 2.54f, 0.12f, 0.56f, 0.2f, 0.58f, 0.6f, 0.54f);
    drawBoxAt(4.45f, 0.41f, 2.55f, 0.78f, 0.44f, 0.05f, 0.2f, 0.34f, 0.28f);
    // The side table's top is at 0.50; the tray spans 0.48 to 0.53, and the small box stands on it
    // at 0.53.
    drawBoxAt(5.68f, 0.48f, 2.55f, 0.38f, 0.38f, 0.05f, 0.44f, 0.36f, 0.19f);
    drawBoxAt(5.68f, 0.53f, 2.55f, 0.22f, 0.22f, 0.1f, 0.12f, 0.3f, 0.26f);
}

void Renderer3DGL::drawSafeRoomDeploymentPad(float t) const {
    // Platform.
    drawBoxAt(PAD_X, 0.015f, PAD_Z, 1.84f, 1.84f, 0.1f, 0.055f, 0.095f, 0.095f);
    // Each narrower tier starts below the top of the one under it, here 0.085 against 0.115, so no
    // gap shows between the steps.
    drawBoxAt(PAD_X, 0.085f, PAD_Z, 1.54f, 1.54f, 0.1f, 0.075f, 0.18f, 0.17f);
    drawBoxAt(PAD_X, 0.145f, PAD_Z, 1.22f, 1.22f, 0.07f, 0.08f, 0.32f, 0.29f);
    drawBoxAt(PAD_X, 0.19f, PAD_Z, 0.72f, 0.72f, 0.055f, 0.06f, 0.62f, 0.55f);
    // Pylons.
    for (const auto& p : PAD_PYLONS) {
        // The pylon entries are x and z in room coordinates, not offsets from the pad's centre.
        drawBoxAt(p[0], 0.08f, p[1], 0.25f, 0.25f, 0.54f, 0.055f, 0.1f, 0.11f);
        drawBoxAt(p[0], 0.48f, p[1], 0.18f, 0.18f, 0.23f, 0.08f, 0.25f, 0.24f);
        drawBoxAt(p[0], 0.68f, p[1], 0.12f, 0.12f, 0.16f, 0.1f, 0.82f, 0.73f);
        drawGlowBillboard(p[0], 0.76f, p[1], 0.11f, 0.08f, 1.0f, 0.86f, 0.42f);
    }

    // The solid parts are drawn by now. The states switched below are read first, so that they can
    // be put back as they were found.
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    // With depth writes off, the light lines do not hide one another or the effects drawn after
    // them.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    for (const PadRing& ring : PAD_RINGS) {
        glPushMatrix();
        glTranslatef(PAD_X, ring.y, PAD_Z);
        // The speed is in degrees per unit of t, and a negative one turns the other way.
        glRotatef(ring.speedDeg * t, 0.0f, 1.0f, 0.0f);
        glColor4f(ring.r, ring.g, ring.b, ring.a);
        glLineWidth(3.0f);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 48; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 48.0f;
            // Squash scales z before the ring's turn applies, so the flattened shape itself
            // rotates; at k = 12 the point is radius times squash along z.
            glVertex3f(ring.radius * std::cos(a), 0.0f, ring.radius * ring.squash * std::sin(a));
        }
        glEnd();
        glPopMatrix();
    }
    for (int k = 0; k < 9; ++k) {
        const PadBeam beam = padBeam(k, t);
        // Line width cannot change between glBegin and glEnd, so each beam needs its own pair.
        glLineWidth(beam.width);
        // The tint shifts from beam to beam: red runs from 0.14 to 0.54 and green from 0.80 to
        // 0.96.
        glColor4f(0.14f + 0.05f * static_cast<float>(k), 0.8f + 0.02f * static_cast<float>(k), 1.0f, 0.24f);
        glBegin(GL_LINES);
        glVertex3f(beam.foot.x, beam.foot.y, beam.foot.z);
        glVertex3f(beam.top.x, beam.top.y, beam.top.z);
        glEnd();
    }
    for (int b = 0; b < 4; ++b) {
        // f swings between 0.10 and 1.00, so an arc's alpha stays between 0.034 and 0.34 and it
        // never goes out fully. The 1.7 offset keeps the four out of step.
        const float f = 0.55f + 0.45f * std::sin(12.0f * t + 1.7f * static_cast<float>(b));
        glLineWidth(1.6f);
        glColor4f(0.34f, 0.92f, 1.0f, 0.34f * f);
        glBegin(GL_LINE_STRIP);
        // Five points make four segments, hence the inclusive bound.
        for (int j = 0; j <= 4; ++j) {
            const RoomPoint p = padArcPoint(b, j, t);
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
    }
    glLineWidth(1.0f);
    // Unlike the states around it, the blend function is not read back but set to the usual one.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(depthMask);
    if (cull) glEnable(GL_CULL_FACE);
    if (texturing) glEnable(GL_TEXTURE_2D);
    if (lighting) glEnable(GL_LIGHTING);

    for (int i = 0; i < 52; ++i) {
        float size = 0.0f;
        float alpha = 0.0f;
        // padMote returns the place and fills in size and alpha.
        const RoomPoint m = padMote(i, t, size, alpha);
        drawParticleCross(m.x, m.y, m.z, size, 0.18f, 0.92f, 1.0f, alpha);
    }
    for (int k = 0; k < 10; ++k) {
        // 0.628 is about a tenth of a full turn, which spreads the ten sparks evenly round the
        // circle.
        const float a = 2.4f * t + 0.628f * static_cast<float>(k);
        // The direction (-sin a, 0.55, cos a) is the circle's tangent with a rise added, so
        // streaks follow their own motion. Heights repeat every four sparks, from 0.34 to 0.505.
        drawSparkStreak(PAD_X + 0.47f * std::cos(a), 0.34f + 0.055f * static_cast<float>(k % 4),
                        PAD_Z + 0.47f * std::sin(a), -std::sin(a), 0.55f, std::cos(a), 0.16f, 0.38f, 1.0f, 0.92f,
                        0.45f);
    }
    // The pulse runs from 0.56 to 1.00, which takes the lower glow's alpha from about 0.146 to
    // 0.26 and the upper one's from about 0.10 to 0.18.
    const float p = 0.78f + 0.22f * std::sin(5.5f * t);
    drawGlowBillboard(PAD_X, 0.29f, PAD_Z, 0.68f, 0.06f, 0.92f, 1.0f, 0.26f * p);
    drawGlowBillboard(PAD_X, 0.72f, PAD_Z, 0.43f, 0.1f, 0.82f, 1.0f, 0.18f * p);
}

}  // namespace vn
