// Members the frame loop calls whose rules arrive with the combat code: the enemies,
// projectiles, explosions and breakables. Each body here is the least that keeps the game sound
// until then.
#include "game/game.h"

namespace vn {


// Placeholder: the encounter director comes with the enemy code; nothing spawns.
void Game::updateDirector(float) {}

}  // namespace vn
