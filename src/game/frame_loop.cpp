// One pass of the program's frame loop: the pending events, then, unless the player closed the
// game, the input of the frame, the update (frame_update.cpp) and the render (game_render.cpp).
#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/rules/world/gameplay_input.h"

namespace vn {

bool Game::runFrame(FrameLoopState& loop) {
    SDL_Event event{};
    while (SDL_PollEvent(&event)) {
        if (renderer3d.handleEvent(event)) {
            loop.fire = FireTrigger{};
            // The renderer hides its window on a close request; with nothing left on
            // screen that is the player quitting.
            if (!renderer3d.active) loop.running = false;
            continue;
        }
        const bool heldBefore = loop.fire.held;
        dispatchEvent(event, loop.running, loop.fire.held);
        const bool fireReleased = event.type == SDL_EVENT_MOUSE_BUTTON_UP && event.button.button == FIRE_BUTTON;
        noteFireEvent(loop.fire, heldBefore, fireReleased);
    }
    // A close request ends the loop here: the update could reach a loading screen, which has
    // no window to draw on once the player closed it.
    if (!loop.running) return false;
    const std::uint64_t now = SDL_GetTicks();
    const float dt = frameStep(loop.lastTicks, now);

    FrameInput input;
    input.keys = SDL_GetKeyboardState(nullptr);
    float mx = 0.0f;
    float my = 0.0f;
    SDL_GetMouseState(&mx, &my);
    input.mouseView = Vec2{mx, my};
    float gx = 0.0f;
    float gy = 0.0f;
    if (renderer3d.screenToGround(mx, my, gx, gy)) {
        input.mouseView = Vec2{gx * 32.0f - camera.x, gy * 32.0f - camera.y};
    }
    input.clickFlag = takeFireInput(loop.fire);

    updateFrame(dt, input);
    render();
    loop.lastTicks = now;
    endLoopIfQuit(quitLeave, loop.running);
    return loop.running;
}

}  // namespace vn
