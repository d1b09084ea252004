// Where a player puts the cursor to shoot another operative: on its figure as this game's camera
// draws it, a given height above its feet; the window point is then mapped to the ground by the
// renderer's own picking, as the frame loop maps the mouse, and given as the mouse view point.
#pragma once

#include <SDL3/SDL.h>

#include "core/vec2.h"
#include "game_fixture.h"
#include "render/render_camera.h"
#include "render/scene_frame.h"

namespace vn::test {

// The drawn operative's chest, in tiles above its feet (the chest badge at the figure scale 0.82).
inline constexpr float DRAWN_CHEST_HEIGHT = 0.92f * 0.82f;

// Draws the game's frame for its camera; false when the point is not on screen or not over the
// ground.
inline bool mouseViewOnDrawnFigure(GameFixture& fx, Vec2 feet, float height, Vec2& mouseView) {
    Game& game = *fx.game;
    fx.draw();
    Scene3DGLFrame frame;
    game.fillScene3DFrame(frame);
    int pixelW = 0;
    int pixelH = 0;
    game.renderer3d.windowPixelSize(pixelW, pixelH);
    const float tile = static_cast<float>(World::TILE_SIZE);
    float hudX = 0.0f;
    float hudY = 0.0f;
    if (!projectToCanvas(computeCamera(pixelW, pixelH, frame), V3{feet.x / tile, height, feet.y / tile}, hudX, hudY)) {
        return false;
    }
    const SDL_Event cursor = fx.mouse(SDL_EVENT_MOUSE_MOTION, hudX, hudY);
    float groundX = 0.0f;
    float groundY = 0.0f;
    if (!game.renderer3d.screenToGround(cursor.motion.x, cursor.motion.y, groundX, groundY)) return false;
    mouseView = Vec2{groundX * tile - game.camera.x, groundY * tile - game.camera.y};
    return true;
}

}  // namespace vn::test
