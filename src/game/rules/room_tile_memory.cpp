/*
 * Puts a run's recorded tile damage back onto a freshly built room grid in one pass over its
 * tiles. Where a tile carries several marks, breached wins over ruptured and ruptured over
 * destroyed.
 */
#include "game/rules/room_tile_memory.h"

namespace vn {

// Negative indices also fall back to room 0.
std::size_t memoryRoom(int room) {
    return (room < 0 || room >= WAREHOUSE_ROOM_COUNT) ? 0 : static_cast<std::size_t>(room);
}

void replayRoomTileMemories(World& world, const MissionRuntimeState& mission, int room) {
    const std::size_t r = memoryRoom(room);
    for (std::size_t i = 0; i < static_cast<std::size_t>(World::TILES); ++i) {
        if (mission.roomBreachedTiles[r][i] != 0) {
            world.objects[i] = OBJECT_WALL_PLATED;
            world.breakableHits[i] = 0;
            world.overlay[i] = OVERLAY_BREACHED_WINDOW;
        } else if (mission.roomRupturedTiles[r][i] != 0) {
            world.objects[i] = OBJECT_PUMP;
            world.breakableHits[i] = 0;
        } else if (mission.roomDestroyedTiles[r][i] != 0) {
            // A destroyed mark clears the tile only if a canister or barrel stands there; other
            // objects stay as built.
            const ObjectKind kind = world.objects[i];
            if (kind == OBJECT_COOLANT_CANISTER || kind == OBJECT_FUEL_CANISTER || kind == OBJECT_BARREL) {
                world.objects[i] = OBJECT_NONE;
                world.breakableHits[i] = 0;
                world.overlay[i] = OVERLAY_RUBBLE;
            }
        }
    }
}

}  // namespace vn
