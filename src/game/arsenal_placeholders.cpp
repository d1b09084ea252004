// Members of the enemies' chase and navigation, melee, grenades and the exotic weapons whose
// rules arrive with their own code. Each body here is the least that keeps the game sound until
// then.
#include "game/game.h"

namespace vn {

// Placeholder: enemy status comes with the enemy code; nothing holds the enemy back.
bool Game::updateEnemyAiStatusRuntime(Enemy&, float, std::vector<Enemy>&) { return false; }

// Placeholder: enemy navigation comes with the enemy code; the enemy stands.
void Game::updateEnemyAiNavigationState(Enemy&, unsigned long, float) {}

// Placeholder: enemy steering comes with the enemy code; the enemy stands.
void Game::moveEnemyToward(Enemy&, Vec2, float, float) {}

// Placeholder: the body push-out comes with the enemy code.
void Game::resolveEnemyPlayerOverlap(Enemy&) {}

// Placeholder: melee comes with the melee code; no swing.
void Game::meleeAttack() {}

// Placeholder: grenades come with the grenade code; nothing is thrown.
void Game::throwGrenade() {}

// Placeholder: grenades come with the grenade code; the selection stays.
void Game::cycleAvailableGrenade() {}

// Placeholder: the exotic weapons come with their own code; plain multipliers.
float Game::exoticDamageMul() const { return 1.0f; }

// Placeholder: see above.
float Game::exoticRateMul() const { return 1.0f; }

// Placeholder: see above.
float Game::exoticResourceMul() const { return 1.0f; }

// Placeholder: the exotic weapons come with their own code; the exotic slot does nothing.
void Game::updateExoticWeapon(float, bool) {}

// Placeholder: the flamer comes with the exotic weapons code; it is never refilled.
void Game::reloadFlamer() {}

// Placeholder: the arena exotic comes with the exotic weapons code; nothing is fired.
void Game::firePvpExotic() {}

}  // namespace vn
