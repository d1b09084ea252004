// Members of the enemies' chase and navigation, melee and grenades whose rules arrive with
// their own code. Each body here is the least that keeps the game sound until then.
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

// Placeholder: the crawler's chase comes with the chase code.
void Game::updateCrawlerChaseAi(Enemy&, unsigned long, float) {}

// Placeholder: the nest comes with the chase code; no enemy is a nest until then.
bool Game::updateCrawlerNestAiRuntime(Enemy&, float, std::vector<Enemy>&) { return false; }

// Placeholder: the brute's chase comes with the chase code.
void Game::updateBruteChaseAi(Enemy&, float, float) {}

// Placeholder: the warden's phases come with the chase code.
void Game::updateWardenAiPhase(Enemy&, std::vector<Enemy>&) {}

// Placeholder: the warden's chase comes with the chase code.
void Game::updateWardenChaseAi(Enemy&, float, float, std::vector<Enemy>&) {}

// Placeholder: melee comes with the melee code; no swing.
void Game::meleeAttack() {}

// Placeholder: grenades come with the grenade code; nothing is thrown.
void Game::throwGrenade() {}

// Placeholder: grenades come with the grenade code; the selection stays.
void Game::cycleAvailableGrenade() {}

}  // namespace vn
