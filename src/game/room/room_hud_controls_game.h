// The safe room's top bar and the return summary: their controls for the frame, and what a press
// on one does. The panel stack has given the press to the panel; a press runs only an enabled
// control's action, and a blank point of the panel runs nothing.
#pragma once

#include <cstdint>

#include "core/ui_control.h"
#include "game/room/room_context_game.h"

namespace vn {

ControlList topBarControls(const RoomContext& room);
// A left press at (hx, hy) on the top bar.
void pressTopBarControl(const RoomContext& room, float hx, float hy, std::uint8_t button);
// A press on control at of the bar's controls, by pointer or key.
void pressTopBarControl(const RoomContext& room, const ControlList& controls, int at);
// What a top-bar button does (panelId as in TOP_BAR_BUTTONS); the hotkeys of the same panels and
// screens do the same.
void pressTopBarButton(const RoomContext& room, int panelId);
// The pack opens at once on what the game holds and shows the service's inventory once it is in.
// It shares the GEAR button's read: opened again while that is out, it sends nothing.
void readPackOnService(const RoomContext& room);
// Whether the top bar takes the walking keys (the topmost panel shown that takes them).
bool topBarTakesKeys(const RoomContext& room);
ControlList returnSummaryControls(const RoomContext& room);

// Most top-bar buttons start from a clean screen: no inventory, builder or chat entry.
void closeOpenPanels(const RoomContext& room);
// closeOpenPanels and the open overlay too: a screen or the pack opens with nothing left under it.
void closePanelsAndOverlay(const RoomContext& room);

}  // namespace vn
