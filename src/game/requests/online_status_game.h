// Where the player is, for the online status line.
#pragma once

#include "core/panel_order.h"
#include "core/ui_screen.h"

namespace vn {

// The place the status line belongs to now: the builder or the overlay the panels drawn this
// frame show over the world, else the screen shown (online_status.h).
int onlineStatusPlaceNow(UiScreen shown, const ShownPanels& panels);

}  // namespace vn
