// Where a player put into the arena actually stands: a spawn point that lies inside a block
// would leave the player stuck, so it moves to the nearest tile centre that is free.
#pragma once

#include "core/vec2.h"
#include "game/rules/world.h"

namespace vn {

// The point itself when a body of this radius can stand there; otherwise the closest tile
// centre where it can (ties go to the upper, then the left tile). The point unchanged when no
// tile is free at all.
Vec2 nearestStandingPoint(const World& world, Vec2 point, float radius);

}  // namespace vn
