// Where the player is, for the online status line.
#pragma once

#include <string>

#include "core/panel_order.h"
#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"

namespace vn {

// The place the status line belongs to now: the builder or the overlay the panels drawn this
// frame show over the world, else the screen shown (online_status.h).
int onlineStatusPlaceNow(UiScreen shown, const ShownPanels& panels);
// The status line an online screen draws now: the outstanding wait's words with the screen's own
// line at that place beside them, cut to the line's length.
std::string onlineScreenStatusNow(const OnlineRuntimeState& online, const OnlineWaits& waits, UiScreen shown,
                                  const ShownPanels& panels);

}  // namespace vn
