// Everything standing on a facility floor: wall blocks (cut down when they hide the player),
// doorways, glass panes, racks, pallets, machines, canisters, beacons, the exit pad and atlas
// props, then the flickering ceiling lamps of the overlay layer. Unknown codes draw nothing.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/renderer3d_gl.h"
#include "render/gl_util.h"
#include "render/world_scene_rules.h"

namespace vn {

namespace {

constexpr std::uint8_t CEILING_LAMP_OVERLAY = 47;

}  // namespace

void Renderer3DGL::drawSceneObjects(const Scene3DGLFrame& frame) const {
    // The pieces below switch lighting, culling and depth writes back on after themselves, as
    // the world pass has them; the guard hands any other caller its own state back.
    const WorldPassStateGuard guard;
    const float t = frame.sceneTime;
    const int w = frame.gridWidth;
    const int h = frame.gridHeight;
    const long long cells = w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
    const long long n = std::min(cells, static_cast<long long>(frame.objectCodes.size()));

    for (long long index = 0; index < n; ++index) {
        const int code = frame.objectCodes[static_cast<std::size_t>(index)];
        if (code == 0) continue;
        const int row = static_cast<int>(index / w);
        const int col = static_cast<int>(index % w);
        const WallRun run = wallRunAt(frame.objectCodes, w, h, col, row);
        const float cx = static_cast<float>(col) + 0.5f;
        const float cz = static_cast<float>(row) + 0.5f;

        if (isWallBlockCode(code)) {
            if (wallCutAway(cx, cz, frame.playerX, frame.playerZ)) {
                drawTexturedBoxTile(cx, cz, 1.02f, 1.02f, 0.1f, code, 0.42f);
                glDisable(GL_LIGHTING);
                glColor4f(0.1f, 0.22f, 0.21f, 0.52f);
                glBegin(GL_LINES);
                glVertex3f(cx - 0.46f, 0.112f, cz - 0.46f);
                glVertex3f(cx + 0.46f, 0.112f, cz - 0.46f);
                glEnd();
                glEnable(GL_LIGHTING);
            } else {
                drawTexturedBoxTile(cx, cz, 1.02f, 1.02f, 1.48f, code, 0.7f);
                glDisable(GL_TEXTURE_2D);
                glDisable(GL_LIGHTING);
                glColor4f(0.055f, 0.07f, 0.071f, 1.0f);
                glBegin(GL_QUADS);
                glVertex3f(cx - 0.512f, 1.484f, cz - 0.512f);
                glVertex3f(cx - 0.512f, 1.484f, cz + 0.512f);
                glVertex3f(cx + 0.512f, 1.484f, cz + 0.512f);
                glVertex3f(cx + 0.512f, 1.484f, cz - 0.512f);
                glEnd();
                glEnable(GL_LIGHTING);
            }
            continue;
        }

        switch (code) {
            case 18:
            case 19:
            case 70: drawHybridPropTile(cx, cz, 0.78f, 0.78f, 0.3f, code, 0.9f); break;
            case 20:
                drawBoxAt(cx, 0.02f, cz, 0.22f, 0.22f, 0.36f, 0.12f, 0.48f, 0.45f);
                drawBoxAt(cx, 0.08f, cz, 0.26f, 0.26f, 0.03f, 0.16f, 0.66f, 0.6f);
                drawBoxAt(cx, 0.34f, cz, 0.26f, 0.26f, 0.03f, 0.16f, 0.66f, 0.6f);
                drawGlowBillboard(cx, 0.28f, cz, 0.1f, 0.16f, 0.92f, 0.86f, 0.1f);
                break;
            case 21:
                drawBoxAt(cx, 0.02f, cz, 0.22f, 0.22f, 0.62f, 0.46f, 0.06f, 0.05f);
                drawBoxAt(cx, 0.02f, cz, 0.26f, 0.26f, 0.05f, 0.72f, 0.12f, 0.1f);
                drawBoxAt(cx, 0.59f, cz, 0.26f, 0.26f, 0.05f, 0.72f, 0.12f, 0.1f);
                drawBoxAt(cx, 0.2f, cz, 0.28f, 0.12f, 0.03f, 0.86f, 0.78f, 0.18f);
                drawBoxAt(cx, 0.34f, cz, 0.28f, 0.12f, 0.03f, 0.86f, 0.78f, 0.18f);
                drawGlowBillboard(cx, 0.34f, cz, 0.14f, 1.0f, 0.18f, 0.1f, 0.18f);
                break;
            case 22: drawTerminal(cx, cz, false); break;
            case 23:
            case 25:
            case 51:
            case 52: drawHybridPropTile(cx, cz, 0.78f, 0.72f, 0.58f, code, 0.88f); break;
            case 24:
            case 28:
            case 67: drawHybridPropTile(cx, cz, 0.72f, 0.48f, 0.34f, code, 0.86f); break;
            case 26:
            case 29:
                if (run.runX) {
                    drawBoxAt(cx - 0.4f, 0.02f, cz, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
                    drawBoxAt(cx + 0.4f, 0.02f, cz, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
                    for (float y : {0.25f, 0.5f, 0.75f}) drawBoxAt(cx, y, cz, 0.86f, 0.045f, 0.045f, 0.27f, 0.29f, 0.25f);
                } else {
                    drawBoxAt(cx, 0.02f, cz - 0.4f, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
                    drawBoxAt(cx, 0.02f, cz + 0.4f, 0.055f, 0.055f, 0.84f, 0.22f, 0.24f, 0.21f);
                    for (float y : {0.25f, 0.5f, 0.75f}) drawBoxAt(cx, y, cz, 0.045f, 0.86f, 0.045f, 0.27f, 0.29f, 0.25f);
                }
                break;
            case 27: drawTerminal(cx, cz, true); break;
            case 30:
                drawBoxAt(cx, 0.02f, cz, 0.2f, 0.2f, 0.32f, 0.28f, 0.1f, 0.07f);
                drawBoxAt(cx, 0.34f, cz, 0.14f, 0.14f, 0.12f, 0.56f, 0.08f, 0.04f);
                drawGlowBillboard(cx, 0.43f, cz, 0.16f, 1.0f, 0.12f, 0.05f, 0.22f);
                glDisable(GL_LIGHTING);
                glPushMatrix();
                glTranslatef(cx, 0.46f, cz);
                glRotatef(220.0f * t, 0.0f, 1.0f, 0.0f);
                glColor4f(0.95f, 0.1f, 0.08f, 0.5f);
                glBegin(GL_TRIANGLES);
                glVertex3f(0.0f, 0.0f, 0.0f);
                glVertex3f(0.62f, -0.03f, 0.1f);
                glVertex3f(0.62f, -0.03f, -0.1f);
                glEnd();
                glPopMatrix();
                glEnable(GL_LIGHTING);
                break;
            case 31: {
                drawBoxAt(cx, 0.015f, cz, 0.94f, 0.94f, 0.14f, 0.07f, 0.2f, 0.2f);
                drawBoxAt(cx, 0.15f, cz, 0.76f, 0.76f, 0.08f, 0.1f, 0.34f, 0.31f);
                const float p = 0.72f + 0.28f * std::sin(5.5f * t);
                const bool online = frame.exitPortalOnline;
                glDisable(GL_LIGHTING);
                glDisable(GL_TEXTURE_2D);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                const int rings = online ? 4 : 2;
                for (int j = 0; j < rings; ++j) {
                    const float fj = static_cast<float>(j);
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
                        glVertex3f(cx + r * std::cos(a), y, cz + r * std::sin(a));
                    }
                    glEnd();
                }
                glLineWidth(1.0f);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glEnable(GL_TEXTURE_2D);
                glEnable(GL_LIGHTING);
                if (online) {
                    for (int j = 0; j < 16; ++j) {
                        const float fj = static_cast<float>(j);
                        const float a = 0.91f * fj + 0.8f * t;
                        const float f = std::fmod(0.28f * t + 0.173f * fj, 1.0f);
                        const float r = 0.12f + 0.25f * static_cast<float>(j % 4) / 3.0f;
                        drawParticleCross(cx + r * std::cos(a), 0.18f + 1.18f * f, cz + r * std::sin(a), 0.02f, 0.24f,
                                          0.9f, 1.0f, 0.44f * (1.0f - f));
                    }
                    drawGlowBillboard(cx, 0.26f, cz, 0.42f, 0.14f, 0.88f, 1.0f, 0.28f);
                }
                break;
            }
            case 50:
                if (run.runZ) {
                    drawBoxAt(cx, 0.02f, cz - 0.4f, 0.82f, 0.13f, 1.7f, 0.09f, 0.13f, 0.13f);
                    drawBoxAt(cx, 0.02f, cz + 0.4f, 0.82f, 0.13f, 1.7f, 0.09f, 0.13f, 0.13f);
                } else {
                    drawBoxAt(cx - 0.4f, 0.02f, cz, 0.13f, 0.82f, 1.7f, 0.09f, 0.13f, 0.13f);
                    drawBoxAt(cx + 0.4f, 0.02f, cz, 0.13f, 0.82f, 1.7f, 0.09f, 0.13f, 0.13f);
                }
                break;
            case 55:
            case 74: drawHybridPropTile(cx, cz, 0.76f, 0.68f, 0.92f, code, 0.86f); break;
            case 56:
            case 72: {
                const bool dark = code == 72;
                const float tr = dark ? 0.32f : 0.28f, tg = dark ? 0.3f : 0.35f, tb = dark ? 0.26f : 0.32f;
                const float lr = dark ? 0.24f : 0.2f, lg = dark ? 0.22f : 0.27f, lb = dark ? 0.18f : 0.24f;
                drawBoxAt(cx, 0.42f, cz, 0.86f, 0.64f, 0.1f, tr, tg, tb);
                for (float sx : {-0.34f, 0.34f}) {
                    for (float sz : {-0.24f, 0.24f}) drawBoxAt(cx + sx, 0.02f, cz + sz, 0.07f, 0.07f, 0.4f, lr, lg, lb);
                }
                break;
            }
            case 58:
                drawBoxAt(cx, 0.02f, cz, 0.18f, 0.18f, 0.34f, 0.1f, 0.23f, 0.21f);
                drawBoxAt(cx, 0.36f, cz, 0.12f, 0.12f, 0.08f, 0.2f, 0.72f, 0.65f);
                drawGlowBillboard(cx, 0.42f, cz, 0.14f, 0.18f, 0.88f, 0.78f, 0.18f);
                break;
            case 59:
            case 76:
            case 83:
                for (float sx : {-0.36f, 0.36f}) {
                    for (float sz : {-0.29f, 0.29f}) {
                        drawBoxAt(cx + sx, 0.02f, cz + sz, 0.055f, 0.055f, 1.42f, 0.18f, 0.2f, 0.19f);
                    }
                }
                for (float y : {0.3f, 0.7f, 1.1f}) drawBoxAt(cx, y, cz, 0.78f, 0.62f, 0.055f, 0.22f, 0.23f, 0.2f);
                if (code == 76) {
                    for (float sx : {-0.38f, 0.38f}) {
                        drawBoxAt(cx + sx, 0.08f, cz, 0.035f, 0.64f, 1.28f, 0.23f, 0.25f, 0.23f);
                    }
                }
                break;
            case 60:
            case 77:
                for (float bx : {-0.25f, 0.0f, 0.25f}) {
                    drawBoxAt(cx + bx, 0.025f, cz, 0.18f, 0.7f, 0.07f, 0.34f, 0.25f, 0.14f);
                }
                for (float sz : {-0.25f, 0.25f}) drawBoxAt(cx, 0.105f, cz + sz, 0.78f, 0.1f, 0.055f, 0.28f, 0.21f, 0.13f);
                if (code == 77) {
                    drawBoxAt(cx + 0.27f, 0.1f, cz, 0.06f, 0.44f, 0.08f, 0.42f, 0.35f, 0.17f);
                    drawBoxAt(cx + 0.27f, 0.18f, cz - 0.19f, 0.045f, 0.045f, 0.62f, 0.38f, 0.31f, 0.16f);
                }
                break;
            case 61: {
                const float x0 = cx + 0.5f;
                const float z0 = cz + 0.5f;
                drawBoxAt(x0, 0.06f, z0, 0.88f, 1.12f, 0.16f, 0.78f, 0.62f, 0.16f);
                drawBoxAt(x0 - 0.1f, 0.26f, z0 - 0.08f, 0.42f, 0.48f, 0.34f, 0.86f, 0.7f, 0.2f);
                drawBoxAt(x0 - 0.14f, 0.58f, z0 - 0.1f, 0.28f, 0.28f, 0.18f, 0.22f, 0.32f, 0.35f);
                for (float mz : {-0.16f, 0.02f}) drawBoxAt(x0 + 0.34f, 0.06f, z0 + mz, 0.06f, 0.06f, 1.1f, 0.26f, 0.28f, 0.3f);
                for (float fz : {-0.18f, 0.04f}) drawBoxAt(x0 + 0.56f, 0.1f, z0 + fz, 0.42f, 0.06f, 0.05f, 0.62f, 0.62f, 0.65f);
                for (float wx : {-0.34f, 0.26f}) {
                    for (float wz : {-0.38f, 0.38f}) {
                        drawBoxAt(x0 + wx, 0.02f, z0 + wz, 0.12f, 0.12f, 0.07f, 0.08f, 0.08f, 0.09f);
                    }
                }
                break;
            }
            case 62:
                drawBoxAt(cx, 0.25f, cz, 0.94f, 0.66f, 0.12f, 0.18f, 0.2f, 0.18f);
                for (int i = -2; i <= 2; ++i) {
                    drawBoxAt(cx + 0.18f * static_cast<float>(i), 0.37f, cz, 0.055f, 0.62f, 0.045f, 0.36f, 0.39f, 0.35f);
                }
                for (float sx : {-0.39f, 0.39f}) {
                    for (float sz : {-0.25f, 0.25f}) {
                        drawBoxAt(cx + sx, 0.02f, cz + sz, 0.055f, 0.055f, 0.24f, 0.15f, 0.17f, 0.16f);
                    }
                }
                break;
            case 63: {
                drawBoxAt(cx, 0.05f, cz, 0.74f, 0.74f, 0.08f, 0.12f, 0.15f, 0.15f);
                for (float sx : {-0.33f, 0.33f}) {
                    for (float sz : {-0.33f, 0.33f}) {
                        drawBoxAt(cx + sx, 0.13f, cz + sz, 0.055f, 0.055f, 0.18f, 0.22f, 0.25f, 0.24f);
                    }
                }
                const float a = std::fmod(420.0f * t + 19.0f * cx + 11.0f * static_cast<float>(row), 360.0f);
                glPushMatrix();
                glTranslatef(cx, 0.23f, cz);
                glRotatef(a, 0.0f, 1.0f, 0.0f);
                drawBoxAt(0.0f, 0.0f, 0.0f, 0.64f, 0.07f, 0.035f, 0.38f, 0.43f, 0.42f);
                drawBoxAt(0.0f, 0.0f, 0.0f, 0.07f, 0.64f, 0.035f, 0.38f, 0.43f, 0.42f);
                drawBoxAt(0.0f, 0.01f, 0.0f, 0.13f, 0.13f, 0.06f, 0.2f, 0.23f, 0.23f);
                glPopMatrix();
                break;
            }
            case 66:
                drawBoxAt(cx, 0.03f, cz, 0.36f, 0.12f, 0.08f, 0.2f, 0.18f, 0.13f);
                if (std::sin(13.0f * t + 2.1f * cx + static_cast<float>(row)) > 0.55f) {
                    drawGlowBillboard(cx, 0.16f, cz, 0.1f, 1.0f, 0.58f, 0.14f, 0.24f);
                }
                break;
            case 68:
            case 69: {
                const float angle = static_cast<float>((31 * col + 17 * row) % 18 - 9);
                drawAtlasGroundCard(industrialAtlas, code, 32, 32, cx, cz, 0.9f, 0.9f, 0.96f, angle);
                break;
            }
            case 71: drawHybridPropTile(cx, cz, 0.8f, 0.7f, 0.38f, 71, 0.9f); break;
            case 73:
                // An exit pad earlier in the pass leaves texturing on; a textured pane may vanish.
                glDisable(GL_LIGHTING);
                glDisable(GL_TEXTURE_2D);
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
                glColor4f(0.1f, 0.48f, 0.51f, 0.25f);
                glDisable(GL_CULL_FACE);
                glBegin(GL_QUADS);
                if (run.runZ) {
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
                break;
            case 75:
                drawBoxAt(cx, 0.02f, cz, 0.72f, 0.68f, 0.2f, 0.1f, 0.25f, 0.075f);
                drawGlowBillboard(cx, 0.22f, cz, 0.28f, 0.2f, 0.8f, 0.22f, 0.16f);
                break;
            default: break;
        }
    }

    // Ceiling lamps of the overlay layer; a layer shorter than the grid has none.
    if (cells <= 0 || static_cast<long long>(frame.overlayCodes.size()) < cells) return;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            if (frame.overlayCodes[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                   static_cast<std::size_t>(col)] != CEILING_LAMP_OVERLAY) {
                continue;
            }
            const float cx = static_cast<float>(col) + 0.5f;
            const float cz = static_cast<float>(row) + 0.5f;
            const CeilingLampLook lamp = ceilingLampLook(col, row, t);
            const float b = lamp.brightness;
            drawBoxAt(cx, 1.56f, cz, 0.58f, 0.12f, 0.035f, 0.3f + 0.1f * b, 0.38f + 0.16f * b, 0.36f + 0.15f * b);
            drawGlowBillboard(cx, 1.52f, cz, 0.18f, 0.62f, 0.84f, 0.78f, 0.11f * b);
            if (lamp.sparks) {
                glDisable(GL_LIGHTING);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glColor4f(1.0f, 0.74f, 0.26f, 0.88f);
                glPointSize(2.0f);
                glBegin(GL_POINTS);
                for (int i = 0; i < 8; ++i) {
                    const float a = 0.79f * static_cast<float>(i) + lamp.phase;
                    glVertex3f(cx + 0.1f * std::cos(a), 1.48f - (0.08f + 0.045f * static_cast<float>(i)),
                               cz + 0.1f * std::sin(a));
                }
                glEnd();
                glPointSize(1.0f);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glEnable(GL_LIGHTING);
            }
        }
    }
}

}  // namespace vn
