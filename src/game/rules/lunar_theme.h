// The lunar re-theme of a facility room: run right after a room is built for the lunar mission,
// it rewrites floors, strips warehouse props, raises extra walls and places lunar objects.
// Exits, inner openings and relay terminals are never overwritten. It never fails: a value that
// is not a room gets only the general prop pass.
#pragma once

#include "game/rules/game_state.h"
#include "game/rules/world.h"

namespace vn {

inline constexpr const char* LUNAR_MISSION_ID = "lunar_outpost";
// True on the lunar mission, where hull windows break too.
bool lunarMission(const MissionRuntimeState& mission);

// The outer hatch of the outpost's airlock (its insertion room), the room's one way on: tile and
// centre, world units.
inline constexpr int AIRLOCK_HATCH_TILE_X = 43;
inline constexpr int AIRLOCK_HATCH_TILE_Y = 16;
inline constexpr Vec2 AIRLOCK_HATCH_POS{1392.0f, 528.0f};

void applyLunarWorldTheme(World& world, WarehouseRoom room);

}  // namespace vn
