// The display names of the facility rooms and of their lunar outpost counterparts.
#pragma once

#include "game/rules/game_state.h"

namespace vn {

// Room names shown in the interface.
const char* warehouseRoomName(WarehouseRoom room);
const char* lunarRoomName(int room);

}  // namespace vn
