// The explosion context of the game: its state groups with its members as the services the
// blast rules call. Shared by the explosion and grenade members.
#pragma once

#include "game/rules/combat/explosions.h"

namespace vn {

struct Game;

ExplosionScene explosionScene(Game& g);

}  // namespace vn
