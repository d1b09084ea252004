// The combat rules wired to the game: its state groups, and its members and clients as the
// services the rules call out to.
#pragma once

#include "game/rules/combat/combat_wiring.h"

namespace vn {

struct Game;

CombatWiring combatWiring(Game& g);

}  // namespace vn
