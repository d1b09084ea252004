// The way on out of a room whose exit a player cannot find by looking: the lunar outpost's
// airlock is large and dark, and its one way on, the outer hatch, stands at its far east end out
// of sight of the insertion point. Until the airlock has been cycled the objective line names
// the hatch and the HUD points along the walk to it; within reach of it the interaction prompt
// takes over.
#pragma once

#include "core/vec2.h"
#include "game/rules/game_state.h"
#include "game/rules/lunar_theme.h"

namespace vn {

inline constexpr const char* AIRLOCK_OBJECTIVE = "CYCLE LUNAR AIRLOCK // EAST HATCH";

// In the outpost's airlock, the hatch not yet opened.
bool lunarAirlockSealed(const MissionRuntimeState& mission);

// What the HUD's way mark shows: the direction the walk to the way on starts in, in screen terms
// (degrees counter-clockwise from the right; 90 is up, north), toward the point walkLeadPoint
// gives on the shortest walk over the room's free tiles. None outside a sealed airlock, while
// the cycle runs, or with the hatch in reach.
struct WayMarkView {
    bool shown = false;
    float angleDeg = 0.0f;
    Vec2 toward;  // the point it points at, world units
};
WayMarkView wayMarkView(const MissionRuntimeState& mission, const World& world, Vec2 operative);

// The point to head for on the shortest walk from `from` to the goal tile over tiles an
// operative can stand on: the farthest tile centre of the walk's next twelve in a clear line from
// `from` (the goal's when it is that near), or the goal's centre when no walk exists.
Vec2 walkLeadPoint(const World& world, Vec2 from, int goalX, int goalY);

}  // namespace vn
