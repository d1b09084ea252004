// The style locker's controls and presses. Those that ask the service go through the request
// queue: STYLE opening the locker on the look and records read afresh, the TITLES tab's titles, a
// skin or title put on or taken off (one at a time, the pressed control pending), and the colour
// saves, which the player may press in a row: each is sent behind the ones still out, none is lost.
#pragma once

#include <cstdint>

#include "core/ui_control.h"
#include "game/room/room_context_game.h"

namespace vn {

// The character panel is shown in the safe room (the locker's answers open nothing once it is not).
bool characterPanelShown(const RoomContext& room);

// STYLE pressed: the look and the records are read, then the locker shows, seeded from them.
void openStyleLocker(const RoomContext& room, const UiControl& pressed);
// The TITLES tab shown: its titles read again, the worn one chosen once they are in.
void readStyleTitles(const RoomContext& room, const UiControl& pressed);
// The skin or title id put on on tab (0 takes the worn one off).
void sendStyleWear(const RoomContext& room, const UiControl& pressed, int tab, std::int32_t id);
// Colour color painted on layer slot, over the colours of the saves still out.
void sendColorSave(const RoomContext& room, int slot, int color);
// The pending marks of the locker's and the character panel's controls.
void markStylePending(const ServiceDesk& desk, ControlList& controls);
// A press on the style locker: a tab, a colour layer or paint, a card, a page step, or putting the
// chosen skin or title on or taking the worn one off.
void pressStyleControl(const RoomContext& room, const UiControl& pressed);
// The tab's cards on the page shown, each chosen and worn as the locker stands.
ControlList styleLockerControls(const RoomContext& room);

}  // namespace vn
