// Members of the safe room (its walk, builder, stations and pointers) whose rules arrive with the
// safe-room code. Each body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: the safe-room walk, builder and stations come with the safe-room code.
void Game::updateSafeRoom(float, const bool*, float, float) {}

// Placeholder: the builder ghost comes with the safe-room code; no placement is valid until then.
void Game::updateBuilderGhost(float, float) { safeRoomUi.builderPlacementValid = false; }

}  // namespace vn
