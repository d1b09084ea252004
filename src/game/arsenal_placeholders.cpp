// Members of the enemies' chase and navigation, melee and grenades whose rules arrive with
// their own code. Each body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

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


}  // namespace vn
