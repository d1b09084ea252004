// The safe room's top bar and the return summary: their controls for the frame, and what a press on
// one does. The panel stack has given the press to the panel; a press runs only an enabled
// control's action, and a blank point of the panel runs nothing.
#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/social/online_world_ui_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/rules/screens/controls.h"
#include "game/social/online_social_chat.h"
#include "game/rules/online/online_wait.h"
#include "game/room/room_hud_controls.h"

namespace vn {

ControlList topBarControls(const RoomContext& room) {
    TopBarState s;
    s.overlay = room.desk.online.openOverlay;
    s.builderOpen = room.safeRoomUi.builderActive;
    s.characterStationOpen = room.core.inventoryOpen && room.safeRoomUi.stationPanel == PANEL_CHARACTER;
    s.roomOwned = room.desk.client.visitIsOwner;
    s.focus = topBarTakesKeys(room) ? room.desk.online.topBarFocus : -1;
    ControlList controls = vn::topBarControls(s);
    markWaitingControls(controls, room.desk.waits, room.desk.frontend.ui);  // MARKET while its inventory is read
    return controls;
}

void pressTopBarControl(const RoomContext& room, float hx, float hy, std::uint8_t button) {
    if (button != SDL_BUTTON_LEFT) return;
    const ControlList controls = topBarControls(room);
    pressTopBarControl(room, controls, controlAt(controls, hx, hy));
}

void pressTopBarControl(const RoomContext& room, const ControlList& controls, int at) {
    const bool pressed = pressControlAt(
        controls, at, room.desk.online.topBarFocus,
        [&room](const UiControl& control) { pressTopBarButton(room, static_cast<int>(control.argument)); },
        [&room] { return topBarControls(room); });
    if (!pressed) sayPressRefusal(room.desk, controls, at);
    // What the button opened takes the keys; back in the room the bar waits for an arrow again.
    if (pressed) room.desk.online.topBarFocus = -1;
}

ControlList returnSummaryControls(const RoomContext& room) {
    ControlList controls = vn::returnSummaryControls();
    markWaitingControls(controls, room.desk.waits, room.desk.frontend.ui);
    return controls;
}

}  // namespace vn
