// Co-op enemy authority and loot sync with the session server.
#include "game/game.h"

namespace vn {

// Placeholder: enemy and loot sync comes with the co-op mission flow.
void Game::syncOnlineEnemiesAndLoot() {}

// Placeholder: see above.
void Game::handleAuthoritativeEnemyDeath(Enemy&) {}

}  // namespace vn
