// The fixed pieces of the lunar rooms, drawn at set places of the 48 x 32 grid whatever the
// layout: each room's set-piece, the entry room's airlock with its status light and vent plume,
// the hall's ribs or walkways, and the relay core's rings, hazard band, impact marker and shield.
// Every step that changes lighting, blending or line width puts it back before the next.
#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <numbers>

#include "core/object_codes.h"
#include "render/lunar_scene_rules.h"
#include "render/renderer3d_gl.h"

namespace vn {

namespace {

// One closed ring of n vertices in the horizontal plane y around (cx, cz), turned by phase.
void ringLoop(float cx, float y, float cz, float radius, int n, float phase) {
    glBegin(GL_LINE_LOOP);
    // Stops at n - 1 because GL_LINE_LOOP joins the last vertex back to the first. The phase is
    // added to the angle, so it is in radians.
    for (int j = 0; j < n; ++j) {
        const float a = static_cast<float>(j) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n) + phase;
        glVertex3f(cx + radius * std::cos(a), y, cz + radius * std::sin(a));
    }
    glEnd();
}

}  // namespace

void Renderer3DGL::drawLunarSetPiece(const Scene3DGLFrame& frame) const {
    const float t = frame.sceneTime;
    // The room number is cast without a range check; a value that matches no case lands in default
    // and draws nothing.
    switch (static_cast<WarehouseRoom>(frame.lunarRoom)) {
        case WarehouseRoom::StorageA:
            for (const float z : {10.5f, 16.5f, 22.5f}) {
                drawBoxAt(11.0f, 0.04f, z, 0.86f, 0.86f, 0.46f, 0.1f, 0.13f, 0.15f);
                drawGlowBillboard(11.0f, 0.35f, z, 0.12f, 0.2f, 0.72f, 0.9f, 0.08f);
            }
            break;
        case WarehouseRoom::SecurityCheck:
            for (const float x : {19.0f, 24.0f, 29.0f}) {
                drawBoxAt(x, 0.02f, 7.0f, 0.54f, 0.44f, 0.88f, 0.09f, 0.14f, 0.17f);
                // The face stands at z 7.23, a hair in front of the box, whose 0.44 depth around z
                // 7 ends at 7.22. On the same plane the two would fight for depth.
                drawLunarPropFace(7, x, 0.18f, 7.23f, 0.42f, 0.54f, 0.94f);
            }
            break;
        case WarehouseRoom::CargoSpine:
            for (const float x : {12.0f, 24.0f, 36.0f}) {
                drawBoxAt(x, 0.04f, 16.0f, 0.32f, 0.32f, 0.72f, 0.14f, 0.17f, 0.18f);
                drawGlowBillboard(x, 0.56f, 16.0f, 0.1f, 0.3f, 0.84f, 1.0f, 0.09f);
            }
            break;
        case WarehouseRoom::ProcessingHall:
            for (const float x : {18.0f, 30.0f}) {
                drawBoxAt(x, 0.02f, 13.0f, 0.82f, 0.82f, 1.08f, 0.07f, 0.12f, 0.16f);
                drawGlowBillboard(x, 0.64f, 13.0f, 0.24f, 0.2f, 0.78f, 1.0f, 0.15f);
            }
            break;
        case WarehouseRoom::BioContainment:
            for (const float x : {14.0f, 24.0f, 34.0f}) {
                drawBoxAt(x, 0.03f, 13.0f, 0.62f, 0.62f, 0.92f, 0.11f, 0.18f, 0.24f);
                drawGlowBillboard(x, 0.72f, 13.0f, 0.17f, 0.34f, 0.82f, 1.0f, 0.11f);
            }
            break;
        case WarehouseRoom::ServiceTunnels:
            for (const float x : {14.0f, 24.0f, 34.0f}) drawBoxAt(x, 0.68f, 16.0f, 3.6f, 0.1f, 0.12f, 0.2f, 0.24f, 0.26f);
            break;
        case WarehouseRoom::PowerSubstation:
            for (const float x : {16.0f, 24.0f, 32.0f}) {
                drawBoxAt(x, 0.02f, 14.0f, 0.74f, 0.74f, 1.18f, 0.07f, 0.12f, 0.16f);
                drawGlowBillboard(x, 0.82f, 14.0f, 0.21f, 0.18f, 0.82f, 1.0f, 0.14f);
            }
            break;
        case WarehouseRoom::SecretArmory:
            for (const float x : {16.0f, 24.0f, 32.0f}) drawBoxAt(x, 0.02f, 13.0f, 0.72f, 0.44f, 1.18f, 0.12f, 0.14f, 0.15f);
            break;
        case WarehouseRoom::RelayAntechamber:
            // The rings carry no normals, so lighting goes off to let glColor4f set their colour
            // directly. Both lighting and line width are put back before the break.
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            glColor4f(0.22f, 0.78f, 1.0f, 0.36f);
            glLineWidth(2.0f);
            for (int k = 1; k <= 3; ++k) {
                const float kf = static_cast<float>(k);
                // Ring 1 lies at height 0.22 with radius 0.55, ring 3 at 0.62 with radius 1.23.
                // The phase grows with k, so the widest ring turns three times as fast as the
                // smallest.
                ringLoop(24.5f, 0.22f + 0.2f * (kf - 1.0f), 10.5f, 0.55f + 0.34f * (kf - 1.0f), 28, 0.18f * kf * t);
            }
            glLineWidth(1.0f);
            glEnable(GL_LIGHTING);
            break;
        default:
            break;
    }
}

void Renderer3DGL::drawLunarAirlock(const Scene3DGLFrame& frame) const {
    if (frame.lunarRoom != static_cast<int>(WarehouseRoom::InsertionBay)) return;
    const float t = frame.sceneTime;
    drawBoxAt(43.04f, 0.02f, 16.5f, 0.14f, 0.86f, 1.72f, 0.08f, 0.14f, 0.17f);
    drawBoxAt(43.96f, 0.02f, 16.5f, 0.14f, 0.86f, 1.72f, 0.08f, 0.14f, 0.17f);
    drawBoxAt(43.5f, 1.58f, 16.5f, 0.9f, 0.86f, 0.14f, 0.08f, 0.14f, 0.17f);
    // The sine term runs from 0.1 to 1.0, so the light pulses between 0.018 and 0.18 and does not
    // go fully out.
    const float a = 0.18f * (0.55f + 0.45f * std::sin(10.0f * t));
    // Flag 1 only picks the light's colour, cyan when set and orange when clear; the pulse is the
    // same for both.
    if (frame.lunarFlags[1]) {
        drawGlowBillboard(43.5f, 1.38f, 16.5f, 0.15f, 0.12f, 0.92f, 1.0f, a);
    } else {
        drawGlowBillboard(43.5f, 1.38f, 16.5f, 0.15f, 1.0f, 0.48f, 0.1f, a);
    }
    // Flag 0 governs the plume alone. The frame and the light are already drawn by now, so they
    // show either way.
    if (!frame.lunarFlags[0]) return;
    for (int k = 0; k < 6; ++k) {
        // Neighbouring puffs alternate between the two fog textures, starting with fogB, so the
        // plume does not repeat one image six times.
        const GLTexture& layer = (k % 2 == 0) ? fogB : fogA;
        // Texture name 0 means no texture of our own, so that puff is skipped. If just one of the
        // textures is there, its three puffs still appear.
        if (layer.id == 0) continue;
        const float kf = static_cast<float>(k);
        drawBillboardLayer(layer, 43.2f + 0.12f * kf, 0.12f + 0.18f * kf, 16.5f, 0.36f, 0.28f, 0, 0, 256, 256, 0.11f,
                           0.62f, 0.88f, 1.0f);
    }
}

void Renderer3DGL::drawLunarHallStructure(const Scene3DGLFrame& frame) const {
    const float t = frame.sceneTime;
    if (!frame.lunarFogFlag) {
        for (const float x : {8.0f, 16.0f, 24.0f, 32.0f, 40.0f}) {
            drawBoxAt(x, 0.03f, 5.0f, 0.16f, 0.22f, 1.72f, 0.12f, 0.17f, 0.2f);
            drawBoxAt(x, 0.03f, 27.0f, 0.16f, 0.22f, 1.72f, 0.12f, 0.17f, 0.2f);
            // The beam joins the two posts of its rib: 21.6 long around z 16, it spans z 5.2 to
            // 26.8, and it sits just below the post tops at 1.75.
            drawBoxAt(x, 1.66f, 16.0f, 0.18f, 21.6f, 0.08f, 0.1f, 0.22f, 0.28f);
        }
        for (const float x : {10.0f, 17.0f, 24.0f, 31.0f, 38.0f}) {
            // Adding 0.73 * x shifts each lamp's pulse by its position, so the row does not blink
            // in step. p stays within 0.1 to 1.0, which keeps the lamp colour and the glow
            // strength above zero.
            const float p = 0.55f + 0.45f * std::sin(0.73f * x + 3.0f * t);
            drawBoxAt(x, 1.68f, 16.0f, 0.65f, 0.12f, 0.045f, 0.22f * p, 0.55f * p, 0.82f * p);
            drawGlowBillboard(x, 1.58f, 16.0f, 0.16f, 0.16f, 0.78f, 1.0f, 0.09f + 0.06f * p);
        }
        // Clear rooms end here; the walkways and the mast below belong to the misty rooms only.
        return;
    }
    for (const float x : {10.5f, 15.5f, 32.5f, 37.5f}) {
        drawBoxAt(x, 0.05f, 8.0f, 3.4f, 0.1f, 0.08f, 0.1f, 0.18f, 0.28f);
        for (int i = 0; i < 5; ++i) {
            // Five panels at steps of 0.68 and 0.58 wide leave gaps of 0.1. Their centres run from
            // x - 1.36 to x + 1.36, so the outer edges, at 1.65, stay within the 3.4 long rail.
            drawBoxAt(x - 1.36f + 0.68f * static_cast<float>(i), 0.1f, 8.0f, 0.58f, 0.86f, 0.035f, 0.055f, 0.22f, 0.36f);
        }
    }
    drawBoxAt(24.5f, 0.04f, 6.8f, 0.18f, 0.18f, 2.45f, 0.24f, 0.28f, 0.29f);
    drawBoxAt(24.5f, 2.35f, 6.8f, 1.2f, 0.1f, 0.08f, 0.18f, 0.72f, 0.88f);
    drawGlowBillboard(24.5f, 2.38f, 6.8f, 0.18f, 0.12f, 0.88f, 1.0f, 0.22f);
}

void Renderer3DGL::drawLunarRelayCore(const Scene3DGLFrame& frame) const {
    if (frame.lunarRoom != static_cast<int>(WarehouseRoom::BlackRelayCore)) return;
    const float t = frame.sceneTime;
    glDisable(GL_TEXTURE_2D);

    // 1. Core rings.
    for (int k = 0; k < 3; ++k) {
        const float kf = static_cast<float>(k);
        glDisable(GL_LIGHTING);
        glColor4f(0.16f, 0.72f, 1.0f, 0.42f - 0.08f * kf);
        glLineWidth(2.0f);
        // The ring is built around the origin, turned, then moved to the core. GL applies the last
        // call first, so swapping translate and rotate would swing the ring around the room's
        // origin. The push and pop keep the move from reaching the next ring.
        glPushMatrix();
        glTranslatef(24.5f, 0.18f + 0.2f * kf, 16.5f);
        // glRotatef takes degrees, unlike the radian phase of ringLoop: the rings turn by 35, 52
        // and 69 degrees per unit of scene time.
        glRotatef((35.0f + 17.0f * kf) * t, 0.0f, 1.0f, 0.0f);
        ringLoop(0.0f, 0.0f, 0.0f, 0.72f + 0.24f * kf, 40, 0.0f);
        glPopMatrix();
        glLineWidth(1.0f);
        glEnable(GL_LIGHTING);
    }
    // 2. Core glow.
    drawGlowBillboard(24.5f, 0.48f, 16.5f, 0.42f, 0.18f, 0.72f, 1.0f, 0.2f);

    // 3. Hazard band.
    if (frame.lunarValues[2] > 0.0f) {
        // lunarValues[2] only switches the band on; its place comes from lunarValues[1]. A clock
        // of 2.0 gives 2.9, so quarter 2 and the band around x 15.
        const std::array<float, 4> band = lunarHazardBand(lunarHazardQuarter(frame.lunarValues[1]));
        glDisable(GL_LIGHTING);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // The opacity flickers between 0.08 and 0.28. With additive blending the band brightens
        // the floor instead of covering it.
        glColor4f(0.18f, 0.82f, 1.0f, 0.18f + 0.1f * std::sin(21.0f * t));
        glBegin(GL_QUADS);
        // This corner order faces upward under GL's default counter-clockwise front. Reversed, the
        // band would vanish from above, as drawLunarScene has culling on here.
        glVertex3f(band[0], 0.028f, band[1]);
        glVertex3f(band[0], 0.028f, band[3]);
        glVertex3f(band[2], 0.028f, band[3]);
        glVertex3f(band[2], 0.028f, band[1]);
        glEnd();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LIGHTING);
    }

    // 4. Impact marker.
    if (frame.lunarMeteorPending) {
        const float mx = frame.lunarMeteorTarget[0];
        const float mz = frame.lunarMeteorTarget[1];
        glDisable(GL_LIGHTING);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glColor4f(1.0f, 0.34f, 0.1f, 0.68f);
        glLineWidth(2.0f);
        // The ring at 0.035 and the cross at 0.04 lie above the hazard band at 0.028, so the
        // marker does not fight it for depth where they overlap. The cross reaches 0.2 beyond the
        // ring on each side.
        ringLoop(mx, 0.035f, mz, 0.72f, 32, 0.0f);
        glBegin(GL_LINES);
        glVertex3f(mx - 0.92f, 0.04f, mz);
        glVertex3f(mx + 0.92f, 0.04f, mz);
        glVertex3f(mx, 0.04f, mz - 0.92f);
        glVertex3f(mx, 0.04f, mz + 0.92f);
        glEnd();
        glLineWidth(1.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LIGHTING);
    }

    // 5. Shield rings.
    if (frame.lunarAscentActive) {
        glDisable(GL_LIGHTING);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glColor4f(0.38f, 0.9f, 1.0f, 0.18f);
        for (int k = 0; k < 5; ++k) {
            glLineWidth(2.0f);
            // Odd rings turn one way at 0.7 and even rings the other way at 0.5, in radians per
            // unit of scene time.
            const float spin = (k % 2 != 0) ? 0.7f : -0.5f;
            ringLoop(24.5f, 0.1f + 0.12f * static_cast<float>(k), 16.5f, lunarShieldRingRadius(k, frame.lunarValue), 32,
                     spin * t);
        }
        glLineWidth(1.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LIGHTING);
    }
}

}  // namespace vn
