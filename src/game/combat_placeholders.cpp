// Members the frame loop and the event routing call whose rules arrive with the combat code:
// the gameplay input of a run and the enemies, projectiles, explosions and breakables. Each
// body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: gameplay keys and buttons come with the combat code.
void Game::handleGameplayInput(const SDL_Event&, bool&) {}

// Placeholder: enemy behaviour comes with the enemy code; enemies stand still.
void Game::updateEnemies(float) {}

// Placeholder: pulse explosions come with the exotic weapons code.
void Game::explodePulse(Vec2, float, int) {}

// Placeholder: grenade explosions come with the grenade code.
void Game::detonateGrenade(const GrenadeProjectile&) {}

// Placeholder: blasts come with the explosion code; nothing is damaged.
void Game::radialDamage(Vec2, float, int, int, bool) {}

// Placeholder: breakables come with the explosion code; nothing breaks.
void Game::damageBreakable(int, int, int, Vec2) {}

}  // namespace vn
