// The safe room's top bar and the return summary: their controls for the frame, and what a press on
// one does. The panel stack has given the press to the panel; a press runs only an enabled
// control's action, and a blank point of the panel runs nothing.
#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/social/online_world_ui_game.h"
#include "game/rules/controls.h"
#include "game/social/online_social_chat.h"
#include "game/rules/online_wait.h"
#include "game/rules/room_hud_controls.h"

namespace vn {

ControlList Game::topBarControls() const {
    TopBarState s;
    s.overlay = online.openOverlay;
    s.builderOpen = safeRoomUi.builderActive;
    s.characterStationOpen = core.inventoryOpen && safeRoomUi.stationPanel == PANEL_CHARACTER;
    s.roomOwned = onlineClient.visitIsOwner;
    s.focus = topBarTakesKeys() ? online.topBarFocus : -1;
    ControlList controls = vn::topBarControls(s);
    markWaitingControls(controls, waits, frontend.ui);  // MARKET while its inventory is read
    return controls;
}

void Game::pressTopBarControl(float hx, float hy, std::uint8_t button) {
    if (button != SDL_BUTTON_LEFT) return;
    const ControlList controls = topBarControls();
    pressTopBarControl(controls, controlAt(controls, hx, hy));
}

void Game::pressTopBarControl(const ControlList& controls, int at) {
    const bool pressed = pressControlAt(
        controls, at, online.topBarFocus,
        [this](const UiControl& control) { pressTopBarButton(static_cast<int>(control.argument)); },
        [this] { return topBarControls(); });
    if (!pressed) sayPressRefusal(serviceDeskOf(*this), controls, at);
    // What the button opened takes the keys; back in the room the bar waits for an arrow again.
    if (pressed) online.topBarFocus = -1;
}

ControlList Game::returnSummaryControls() const {
    ControlList controls = vn::returnSummaryControls();
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

}  // namespace vn
