// The facility's room graph.
#include "game/rules/world/room_doors.h"

#include <array>

#include "core/object_codes.h"

namespace vn {
namespace {

struct Tile {
    int x;
    int y;
};
// These tiles lie on the wall ring that buildWarehouseRoom draws, columns 4 and 43 and rows 3 and
// 28.
constexpr Tile EAST_DOOR{43, 16};
constexpr Tile WEST_DOOR{4, 16};
constexpr Tile SOUTH_DOOR{24, 28};
constexpr Tile NORTH_DOOR{24, 3};

enum class DoorLock { None, OneNode, AllNodes, BossAlive };

// One direction of a passage. The entry side is the one opposite the door's own: leaving by the
// east door means arriving in the west.
struct DoorRow {
    int room;
    Tile tile;
    int target;
    int entrySide;
    DoorLock lock;
    const char* lockText;
};

// Each passage has two rows, one per direction, with separate locks: going from room 2 to 3 needs
// a node, coming back needs nothing. A room and tile pair appears once, so the order of rows does
// not matter. A row with a lock needs a text, because an empty one reads as an open door.
constexpr std::array<DoorRow, 20> DOORS{{
    {0, EAST_DOOR, 1, ENTRY_WEST, DoorLock::None, ""},
    {1, WEST_DOOR, 0, ENTRY_EAST, DoorLock::None, ""},
    {1, EAST_DOOR, 2, ENTRY_WEST, DoorLock::None, ""},
    {2, WEST_DOOR, 1, ENTRY_EAST, DoorLock::None, ""},
    {2, EAST_DOOR, 3, ENTRY_WEST, DoorLock::OneNode, "SECURITY NODE OFFLINE"},
    {3, WEST_DOOR, 2, ENTRY_EAST, DoorLock::None, ""},
    {3, SOUTH_DOOR, 8, ENTRY_NORTH, DoorLock::OneNode, "ARMORY ACCESS REQUIRES SECURITY"},
    {3, EAST_DOOR, 4, ENTRY_WEST, DoorLock::None, ""},
    {4, WEST_DOOR, 3, ENTRY_EAST, DoorLock::None, ""},
    {4, EAST_DOOR, 5, ENTRY_WEST, DoorLock::None, ""},
    {5, WEST_DOOR, 4, ENTRY_EAST, DoorLock::None, ""},
    {5, EAST_DOOR, 6, ENTRY_WEST, DoorLock::None, ""},
    {6, WEST_DOOR, 5, ENTRY_EAST, DoorLock::None, ""},
    {6, EAST_DOOR, 7, ENTRY_WEST, DoorLock::None, ""},
    {7, WEST_DOOR, 6, ENTRY_EAST, DoorLock::None, ""},
    {7, EAST_DOOR, 9, ENTRY_WEST, DoorLock::AllNodes, "RESTORE ALL THREE POWER NODES"},
    {8, NORTH_DOOR, 3, ENTRY_SOUTH, DoorLock::None, ""},
    {9, WEST_DOOR, 7, ENTRY_EAST, DoorLock::None, ""},
    {9, EAST_DOOR, 10, ENTRY_WEST, DoorLock::AllNodes, "BLACK RELAY GATE UNPOWERED"},
    {10, WEST_DOOR, 9, ENTRY_EAST, DoorLock::BossAlive, "BOSS LOCKDOWN ACTIVE"},
}};

// Worked out from the current run values at each lookup; no door keeps a lock state of its own.
bool locked(DoorLock lock, int powerNodesOnline, bool bossDefeated) {
    switch (lock) {
        case DoorLock::None: return false;
        case DoorLock::OneNode: return powerNodesOnline < 1;
        case DoorLock::AllNodes: return powerNodesOnline < FACILITY_POWER_NODES;
        case DoorLock::BossAlive: return !bossDefeated;
    }
    // Reached only by a value outside the enum, which counts as open.
    return false;
}

}  // namespace

// A locked door is still returned with its target and entry side, so the caller must check
// lockText before going through. An empty optional means only that the tile is no door.
std::optional<RoomDoor> roomDoorAt(int room, int x, int y, int powerNodesOnline, bool bossDefeated) {
    for (const DoorRow& row : DOORS) {
        if (row.room != room || row.tile.x != x || row.tile.y != y) continue;
        RoomDoor door;
        door.target = static_cast<WarehouseRoom>(row.target);
        door.entrySide = row.entrySide;
        if (locked(row.lock, powerNodesOnline, bossDefeated)) door.lockText = row.lockText;
        return door;
    }
    return std::nullopt;
}

}  // namespace vn
