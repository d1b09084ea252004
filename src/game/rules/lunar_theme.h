// The lunar re-theme of a facility room: run right after a room is built for the lunar mission,
// it rewrites floors, strips warehouse props, raises extra walls and places lunar objects.
// Exits, inner openings and relay terminals are never overwritten. It never fails: a value that
// is not a room gets only the general prop pass.
#pragma once

#include "game/rules/world.h"

namespace vn {

void applyLunarWorldTheme(World& world, WarehouseRoom room);

}  // namespace vn
