// The facility's room graph: which door tile of which room leads where, on which side the
// player arrives, and what keeps the door shut.
#pragma once

#include <optional>
#include <string>

#include "game/rules/world.h"

namespace vn {

// Sides of arrival handed to room loading.
inline constexpr int ENTRY_WEST = 0;
inline constexpr int ENTRY_EAST = 1;
inline constexpr int ENTRY_NORTH = 2;
inline constexpr int ENTRY_SOUTH = 3;

struct RoomDoor {
    WarehouseRoom target = WarehouseRoom::InsertionBay;
    int entrySide = ENTRY_WEST;
    std::string lockText;  // empty while the door is open
};

// The door at tile (x, y) of a room, if that tile is one.
std::optional<RoomDoor> roomDoorAt(int room, int x, int y, int powerNodesOnline, bool bossDefeated);

}  // namespace vn
