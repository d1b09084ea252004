// The lunar outpost's level geometry: the regolith floor, craters and rocks of the misty rooms,
// and the tile objects (drawn in lunar_objects.cpp); then the room's set-piece, airlock, hall
// structure and relay core. Leaves culling, lighting and depth writes on, texturing off, normal
// blending, line width 1 and the matrix as found.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/object_codes.h"
#include "render/lunar_scene_rules.h"
#include "render/renderer3d_gl.h"

namespace vn {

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
                if (i >= frame.objectCodes.size() || frame.objectCodes[i] != OBJECT_NONE) continue;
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
        if (code == OBJECT_NONE) continue;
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
