// The run's memory of broken tiles, per room: the blasts write it as objects break, and a room
// built again (entered anew, or rebuilt as the outpost's core melts down) reads it back, so what
// was broken stays broken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/rules/game_state.h"
#include "game/rules/world.h"

namespace vn {

// What a broken object leaves on its tile.
inline constexpr std::uint8_t OVERLAY_BREACHED_WINDOW = OVERLAY_HAZARD_STRIPES_D;

// The room whose memories a room index keeps: rooms past the last share the first room's.
std::size_t memoryRoom(int room);

// Puts this run's destroyed, breached and ruptured tiles of a room back onto its rebuilt grid.
void replayRoomTileMemories(World& world, const MissionRuntimeState& mission, int room);

}  // namespace vn
