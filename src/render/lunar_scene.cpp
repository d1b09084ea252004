// The lunar outpost's level geometry: the regolith floor, craters and rocks of the misty rooms,
// and the tile objects (walls with their camera cut-away, airlock frames, doors, glass, machines,
// furniture, lamps, rails, fans and scanners); then the room's set-piece, airlock, hall structure
// and relay core. Animations are sines of the scene clock and the cell. Leaves culling, lighting
// and depth writes on, texturing off, normal blending, line width 1 and the matrix as found.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/lunar_scene_rules.h"
#include "render/renderer3d_gl.h"

namespace vn {

namespace {

// A lit box whose footprint is centred on (x, z); the tables give every piece this way.
struct Box {
    float x, y, z, sx, sz, h, r, g, b;
};

}  // namespace

void Renderer3DGL::drawLunarObject(const Scene3DGLFrame& frame, int c, int col, int row) const {
    const float cx = static_cast<float>(col) + 0.5f;
    const float cz = static_cast<float>(row) + 0.5f;
    const float t = frame.sceneTime;
    const float fc = static_cast<float>(col);
    const float fr = static_cast<float>(row);
    const int cell = lunarPropCell(c);
    auto box = [&](const Box& b) { drawBoxAt(b.x, b.y, b.z, b.sx, b.sz, b.h, b.r, b.g, b.b); };
    auto face = [&](float y, float zOff, float w, float h, float a) { drawLunarPropFace(cell, cx, y, cz + zOff, w, h, a); };

    if (lunarWallCode(c)) {
        const float hw = frame.lunarFogFlag ? 1.12f : 1.56f;
        const bool cut = lunarWallCutAway(cx, cz, frame.playerX, frame.playerZ);
        const float shade[3] = {c == 17 ? 0.14f : 0.1f, c == 17 ? 0.155f : 0.115f, c == 17 ? 0.17f : 0.13f};
        if (!cut) {
            drawBoxAt(cx, 0.02f, cz, 1.02f, 1.02f, hw, shade[0], shade[1], shade[2]);
            face(0.12f, 0.514f, 0.88f, hw - 0.2f, 0.95f);
            drawBoxAt(cx, hw - 0.035f, cz, 0.96f, 0.96f, 0.035f, 0.055f, 0.07f, 0.08f);
        } else {
            drawBoxAt(cx, 0.02f, cz, 1.02f, 1.02f, 0.12f, shade[0], shade[1], shade[2]);
            if (c == 17) return;
        }
        if (c == 49 || c == 53 || c == 54) {
            const float s = 0.72f + 0.28f * std::sin(4.2f * t + fc + fr);
            box({cx - 0.46f, 0.03f, cz, 0.12f, 0.96f, 1.72f, 0.055f, 0.19f, 0.24f});
            box({cx + 0.46f, 0.03f, cz, 0.12f, 0.96f, 1.72f, 0.055f, 0.19f, 0.24f});
            box({cx, 1.62f, cz, 0.96f, 0.96f, 0.16f, 0.055f, 0.19f, 0.24f});
            box({cx - 0.37f, 0.14f, cz + 0.01f, 0.035f, 0.91f, 1.38f, 0.08f, 0.75f, 0.9f});
            box({cx + 0.37f, 0.14f, cz + 0.01f, 0.035f, 0.91f, 1.38f, 0.08f, 0.75f, 0.9f});
            if (c == 54) {
                drawGlowBillboard(cx, 1.48f, cz, 0.2f, 1.0f, 0.26f, 0.08f, 0.24f * s);
            } else {
                drawGlowBillboard(cx, 1.48f, cz, 0.2f, 0.1f, 0.84f, 1.0f, 0.24f * s);
            }
        }
        return;
    }

    const LunarOrientation o = lunarOrientation(frame.objectCodes, frame.gridWidth, frame.gridHeight, col, row);
    switch (c) {
        case 50: {
            if (o.alongZ) {
                box({cx, 0.02f, cz - 0.46f, 0.18f, 0.14f, 1.7f, 0.06f, 0.3f, 0.36f});
                box({cx, 0.02f, cz + 0.46f, 0.18f, 0.14f, 1.7f, 0.06f, 0.3f, 0.36f});
            } else {
                box({cx - 0.46f, 0.02f, cz, 0.14f, 0.18f, 1.7f, 0.06f, 0.3f, 0.36f});
                box({cx + 0.46f, 0.02f, cz, 0.14f, 0.18f, 1.7f, 0.06f, 0.3f, 0.36f});
            }
            box({cx, 1.63f, cz, 0.94f, 0.94f, 0.13f, 0.06f, 0.3f, 0.36f});
            drawGlowBillboard(cx, 1.46f, cz, 0.18f, 0.12f, 0.94f, 1.0f, 0.22f);
            return;
        }
        case 73: {
            glDisable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glDisable(GL_TEXTURE_2D);
            glColor4f(0.2f, 0.76f, 0.92f, 0.22f);
            glBegin(GL_QUADS);
            if (o.alongZ) {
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
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glEnable(GL_LIGHTING);
            return;
        }
        case 18:
        case 19:
        case 70:
            box({cx, 0.02f, cz, 0.72f, 0.72f, 0.46f, 0.15f, 0.17f, 0.18f});
            face(0.08f, 0.363f, 0.62f, 0.34f, 0.98f);
            for (const float dx : {-0.34f, 0.34f}) {
                for (const float dz : {-0.34f, 0.34f}) box({cx + dx, 0.03f, cz + dz, 0.04f, 0.04f, 0.44f, 0.32f, 0.34f, 0.35f});
            }
            return;
        case 20:
        case 21:
            box({cx, 0.02f, cz, 0.25f, 0.25f, 0.58f, 0.08f, 0.22f, 0.28f});
            box({cx, 0.05f, cz, 0.29f, 0.29f, 0.04f, 0.18f, 0.62f, 0.72f});
            box({cx, 0.55f, cz, 0.29f, 0.29f, 0.04f, 0.18f, 0.62f, 0.72f});
            drawGlowBillboard(cx, 0.36f, cz, 0.13f, 0.18f, 0.78f, 1.0f, 0.16f);
            return;
        case 22:
        case 27:
        case 56: {
            const bool low = c == 27;
            box({cx, 0.02f, cz, 0.72f, 0.56f, low ? 0.6f : 0.78f, 0.08f, 0.13f, 0.16f});
            face(0.16f, 0.283f, 0.62f, low ? 0.38f : 0.52f, 0.98f);
            drawGlowBillboard(cx, low ? 0.49f : 0.63f, cz + 0.28f, 0.14f, 0.12f, 0.84f, 1.0f, 0.13f);
            return;
        }
        case 23:
        case 25:
            box({cx, 0.02f, cz, 0.76f, 0.7f, 0.74f, 0.08f, 0.12f, 0.15f});
            face(0.13f, 0.353f, 0.64f, 0.52f, 0.97f);
            drawGlowBillboard(cx, 0.48f, cz, 0.19f, 0.15f, 0.72f, 1.0f, 0.15f * (0.65f + 0.35f * std::sin(3.2f * t + 0.7f * fc)));
            return;
        case 24:
        case 63: {
            box({cx, 0.04f, cz, 0.7f, 0.68f, 0.18f, 0.1f, 0.15f, 0.17f});
            const float speed = c == 24 ? 180.0f : 390.0f;
            glPushMatrix();
            glTranslatef(cx, 0.24f, cz);
            glRotatef(17.0f * fc + speed * t, 0.0f, 1.0f, 0.0f);
            box({0.0f, 0.0f, 0.0f, 0.58f, 0.06f, 0.03f, 0.35f, 0.43f, 0.45f});
            box({0.0f, 0.0f, 0.0f, 0.06f, 0.58f, 0.03f, 0.35f, 0.43f, 0.45f});
            glPopMatrix();
            return;
        }
        case 26:
        case 29: {
            const bool alongX = o.alongX;
            if (alongX) {
                for (const float dx : {-0.4f, 0.4f}) box({cx + dx, 0.02f, cz, 0.05f, 0.05f, 0.86f, 0.22f, 0.28f, 0.29f});
            } else {
                for (const float dz : {-0.4f, 0.4f}) box({cx, 0.02f, cz + dz, 0.05f, 0.05f, 0.86f, 0.22f, 0.28f, 0.29f});
            }
            for (const float y : {0.28f, 0.56f, 0.82f}) {
                box({cx, y, cz, alongX ? 0.88f : 0.04f, alongX ? 0.04f : 0.88f, 0.04f, 0.34f, 0.4f, 0.41f});
            }
            return;
        }
        case 28:
        case 67:
            box({cx - 0.2f, 0.08f, cz, 0.1f, 0.76f, 0.12f, 0.22f, 0.27f, 0.29f});
            box({cx + 0.2f, 0.08f, cz, 0.1f, 0.76f, 0.12f, 0.22f, 0.27f, 0.29f});
            face(0.1f, 0.385f, 0.58f, 0.38f, 0.9f);
            return;
        case 30: {
            box({cx, 0.02f, cz, 0.2f, 0.2f, 0.42f, 0.22f, 0.08f, 0.07f});
            drawGlowBillboard(cx, 0.48f, cz, 0.14f, 1.0f, 0.1f, 0.05f, 0.22f);
            const float a = 2.5f * t + 0.31f * fc + 0.17f * fr;
            const float ca = std::cos(a);
            const float sa = std::sin(a);
            glDisable(GL_LIGHTING);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glColor4f(1.0f, 0.08f, 0.04f, 0.16f);
            glBegin(GL_TRIANGLES);
            glVertex3f(cx, 0.45f, cz);
            glVertex3f(cx + 2.3f * ca - 0.18f * sa, 0.18f, cz + 2.3f * sa + 0.18f * ca);
            glVertex3f(cx + 2.3f * ca + 0.18f * sa, 0.18f, cz + 2.3f * sa - 0.18f * ca);
            glEnd();
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_LIGHTING);
            return;
        }
        case 31:
            box({cx, 0.02f, cz, 0.82f, 0.82f, 0.12f, 0.07f, 0.18f, 0.21f});
            glDisable(GL_LIGHTING);
            glColor4f(0.18f, 0.86f, 1.0f, 0.75f);
            glLineWidth(2.0f);
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < 28; ++k) {
                const float a = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / 28.0f;
                glVertex3f(cx + 0.34f * std::cos(a), 0.16f, cz + 0.34f * std::sin(a));
            }
            glEnd();
            glLineWidth(1.0f);
            glEnable(GL_LIGHTING);
            return;
        case 51:
        case 52:
            box({cx, 0.02f, cz, 0.64f, 0.64f, 0.82f, 0.08f, 0.13f, 0.16f});
            face(0.18f, 0.323f, 0.52f, 0.48f, 0.96f);
            if (c == 52) drawGlowBillboard(cx, 0.55f, cz, 0.22f, 0.14f, 0.88f, 1.0f, 0.22f);
            return;
        case 55:
        case 74:
            box({cx, 0.02f, cz, 0.72f, 0.62f, 1.08f, 0.08f, 0.12f, 0.14f});
            face(0.15f, 0.313f, 0.6f, 0.78f, 0.98f);
            return;
        case 58: {
            const float p = 0.78f + 0.22f * std::sin(3.1f * t + 0.4f * fc);
            box({cx, 1.43f, cz, 0.48f, 0.14f, 0.05f, 0.24f * p, 0.48f * p, 0.52f * p});
            drawGlowBillboard(cx, 1.39f, cz, 0.14f, 0.36f, 0.86f, 1.0f, 0.11f * p);
            return;
        }
        case 59:
        case 76:
        case 83:
            for (const float dx : {-0.34f, 0.34f}) {
                for (const float dz : {-0.28f, 0.28f}) box({cx + dx, 0.02f, cz + dz, 0.045f, 0.045f, 1.22f, 0.19f, 0.23f, 0.24f});
            }
            for (const float y : {0.26f, 0.62f, 0.98f}) box({cx, y, cz, 0.74f, 0.58f, 0.045f, 0.27f, 0.3f, 0.29f});
            return;
        case 60:
        case 77:
            for (int i = -1; i <= 1; ++i) {
                box({cx + 0.22f * static_cast<float>(i), 0.025f, cz, 0.16f, 0.68f, 0.06f, 0.26f, 0.28f, 0.27f});
            }
            if (c == 77) {
                box({cx + 0.28f, 0.08f, cz, 0.06f, 0.44f, 0.08f, 0.24f, 0.3f, 0.3f});
                box({cx + 0.28f, 0.14f, cz - 0.18f, 0.04f, 0.04f, 0.58f, 0.28f, 0.34f, 0.34f});
            }
            return;
        case 66:
            box({cx, 0.06f, cz, 0.48f, 0.08f, 0.06f, 0.16f, 0.18f, 0.2f});
            if (std::sin(14.0f * t + fc + fr) > 0.48f) {
                for (int i = 0; i < 4; ++i) {
                    const float fi = static_cast<float>(i);
                    drawSparkStreak(cx, 0.2f, cz, (fi - 1.5f) * 0.08f, 0.22f + 0.04f * fi, 0.03f, 0.16f, 0.72f, 0.88f,
                                    1.0f, 0.74f);
                }
            }
            return;
        case 71:
            box({cx, 0.02f, cz, 0.76f, 0.62f, 0.54f, 0.08f, 0.1f, 0.12f});
            face(0.12f, 0.313f, 0.6f, 0.38f, 0.85f);
            if (std::sin(15.0f * t + fc) > 0.55f) {
                for (int i = 0; i < 5; ++i) {
                    const float fi = static_cast<float>(i);
                    drawSparkStreak(cx, 0.48f, cz, (fi - 2.0f) * 0.1f, 0.2f + 0.04f * fi, 0.05f, 0.18f, 1.0f, 0.66f,
                                    0.2f, 0.7f);
                }
            }
            return;
        case 72:
            box({cx, 0.42f, cz, 0.84f, 0.58f, 0.1f, 0.15f, 0.17f, 0.18f});
            for (const float dx : {-0.34f, 0.34f}) {
                for (const float dz : {-0.22f, 0.22f}) box({cx + dx, 0.02f, cz + dz, 0.06f, 0.06f, 0.4f, 0.1f, 0.12f, 0.13f});
            }
            return;
        default:
            break;
    }
    // Any other code with a face of its own is a generic cabinet.
    if (c >= 18 && c <= 83 && cell >= 0) {
        box({cx, 0.02f, cz, 0.68f, 0.6f, 0.52f, 0.09f, 0.12f, 0.14f});
        face(0.1f, 0.303f, 0.56f, 0.38f, 0.92f);
    }
}

void Renderer3DGL::drawLunarScene(const Scene3DGLFrame& frame) const {
    const int w = std::max(frame.gridWidth, 0);
    const int h = std::max(frame.gridHeight, 0);
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

    // 1. Floor.
    glDisable(GL_CULL_FACE);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col);
            const int tile = i < frame.floorTiles.size() ? frame.floorTiles[i] : 0;
            drawLunarFloorTile(tile, static_cast<float>(col), static_cast<float>(row),
                               lunarFloorShade(tile, row, col, frame.lunarFogFlag));
        }
    }
    glEnable(GL_CULL_FACE);

    // 2. Craters and rocks of the misty rooms.
    if (frame.lunarFogFlag) {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        for (int row = 4; row < std::min(h, 28); ++row) {
            for (int col = 5; col < std::min(w, 43); ++col) {
                const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col);
                if (i >= frame.objectCodes.size() || frame.objectCodes[i] != 0) continue;
                const int hash = lunarCraterHash(frame.lunarRoom, row, col);
                const float cx = static_cast<float>(col) + 0.5f;
                const float cz = static_cast<float>(row) + 0.5f;
                if (hash == 0 || hash == 7) {
                    // Set per rim: a rock drawn before it leaves its own colour current.
                    glColor4f(0.18f, 0.2f, 0.23f, 0.55f);
                    glLineWidth(1.0f);
                    glBegin(GL_LINE_LOOP);
                    for (int k = 0; k < 16; ++k) {
                        const float a = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / 16.0f;
                        const float r = 0.18f + 0.035f * static_cast<float>((hash + 7 * k) % 4);
                        glVertex3f(cx + r * std::cos(a), 0.012f, cz + 0.62f * r * std::sin(a));
                    }
                    glEnd();
                } else if (hash == 13 || hash == 29) {
                    drawBoxAt(static_cast<float>(col) + 0.4f, 0.015f, static_cast<float>(row) + 0.55f, 0.14f, 0.1f,
                              0.07f, 0.16f, 0.17f, 0.19f);
                }
            }
        }
        glEnable(GL_LIGHTING);
    }

    // 3. Tile objects in cell order.
    const std::size_t visited = std::min(cells, frame.objectCodes.size());
    for (std::size_t i = 0; i < visited; ++i) {
        const int code = frame.objectCodes[i];
        if (code == 0) continue;
        drawLunarObject(frame, code, static_cast<int>(i % static_cast<std::size_t>(w)),
                        static_cast<int>(i / static_cast<std::size_t>(w)));
    }

    // 4-7. Room set-piece, airlock, hall structure and relay core.
    drawLunarSetPiece(frame);
    drawLunarAirlock(frame);
    drawLunarHallStructure(frame);
    drawLunarRelayCore(frame);

    // The state every caller may count on afterwards, whatever the room held.
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
}

}  // namespace vn
