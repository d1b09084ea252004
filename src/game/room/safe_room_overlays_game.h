// The safe room's social, party, channels, records, shop and PvP arena overlays: their controls
// for the frame, and what a press on one does.
#pragma once

#include "core/ui_control.h"
#include "game/room/room_context_game.h"

namespace vn {

// The open overlay's controls for this frame, the pressed ones drawn working.
ControlList safeRoomOverlayControls(const RoomContext& room);
// A press at (hx, hy) in the overlay; a control another family answers is the step returned.
GameStep pressSafeRoomOverlayControl(const RoomContext& room, float hx, float hy);
// A press on control at of controls, by pointer or key: only an enabled control acts.
GameStep pressOverlayControl(const RoomContext& room, const ControlList& controls, int at);
// Whether the open overlay takes the walking keys (the topmost panel shown that takes them).
bool overlayTakesKeys(const RoomContext& room);
GameStep runSafeRoomOverlayAction(const RoomContext& room, const UiControl& control);
// The channels', records' or shop's page step by step, the selection on the new page's first row.
void stepSafeRoomOverlayPage(const RoomContext& room, int step);
// The records overlay's claims and the title worn, through the request queue.
void claimSessionEventFromRecords(const RoomContext& room);
void claimAchievementFromRecords(const RoomContext& room, int index);
void equipTitleFromRecords(const RoomContext& room, int index);
// The PvP overlay's JOIN or LEAVE QUEUE, through the request queue, one at a time.
void joinOrLeavePvpQueue(const RoomContext& room, const UiControl& pressed);
// The arena's status read; a match found while the player stands in the room starts.
void readArenaStatus(const RoomContext& room);

}  // namespace vn
