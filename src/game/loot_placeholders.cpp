// Members the loot and inventory code calls whose rules arrive with other parts of the game.
#include "game/game.h"

namespace vn {

// Placeholder: experience and levels come with the combat code; no experience is awarded.
void Game::awardXp(int, const char*) {}

}  // namespace vn
