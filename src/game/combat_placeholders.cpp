// Members the frame loop calls whose rules arrive with the combat code: the enemies,
// projectiles, explosions and breakables. Each body here is the least that keeps the game sound
// until then.
#include "game/game.h"

namespace vn {

// Placeholder: enemy behaviour comes with the enemy code; enemies stand still.
void Game::updateEnemies(float) {}

// Placeholder: the encounter director comes with the enemy code; nothing spawns.
void Game::updateDirector(float) {}

// Placeholder: pulse explosions come with the exotic weapons code.
void Game::explodePulse(Vec2, float, int) {}

// Placeholder: grenade explosions come with the grenade code.
void Game::detonateGrenade(const GrenadeProjectile&) {}

// Placeholder: blasts come with the explosion code; nothing is damaged.
void Game::radialDamage(Vec2, float, int, int, bool) {}

// Placeholder: breakables come with the explosion code; nothing breaks.
void Game::damageBreakable(int, int, int, Vec2) {}

}  // namespace vn
