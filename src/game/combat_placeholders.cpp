// Members the frame loop and the event routing call whose rules arrive with the combat code:
// the gameplay input of a run and the enemies, projectiles, explosions and breakables. Each
// body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: gameplay keys and buttons come with the combat code.
void Game::handleGameplayInput(const SDL_Event&, bool&) {}

// Placeholder: the encounter director comes with the enemy code; nothing spawns.
void Game::updateDirector(float) {}

}  // namespace vn
