// Members the frame loop and the event routing call whose rules arrive with the combat code:
// movement, weapons, the combat simulation and the gameplay and inventory input of a run. Each
// body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: movement comes with the combat code.
void Game::updateRuntimePlayerMovement(float, const bool*) {}

// Placeholder: weapons come with the combat code.
void Game::updateRuntimeWeapons(float, const bool*, bool) {}

// Placeholder: the combat simulation comes with the combat code.
void Game::updateRuntimeCombatSimulation(float) {}

// Placeholder: the inventory panel comes with the inventory code; nothing is consumed.
bool Game::handleInventoryInput(const SDL_Event&, bool&) { return false; }

// Placeholder: gameplay keys and buttons come with the combat code.
void Game::handleGameplayInput(const SDL_Event&, bool&) {}

}  // namespace vn
