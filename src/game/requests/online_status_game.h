// Where the player is, for the online status line.
#pragma once

#include <string>

#include "core/panel_order.h"
#include "core/ui_screen.h"
#include "game/rules/game_state.h"

namespace vn {

// The place the status line belongs to now: the builder or the overlay the panels drawn this
// frame show over the world, else the screen shown (online_status.h).
int onlineStatusPlaceNow(UiScreen shown, const ShownPanels& panels);
// What an online screen shows of the status line now: its own line at that place, cut to the
// line's length.
std::string onlineScreenStatusNow(const OnlineRuntimeState& online, UiScreen shown, const ShownPanels& panels);

}  // namespace vn
