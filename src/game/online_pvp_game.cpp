// The PvP arena: match start and end, the per-frame exchange and the arena pickups.
#include "game/game.h"

namespace vn {

// Placeholder: the arena match comes with the PvP flow; until then no match can start.
void Game::beginOnlinePvpMatch() {}

// Placeholder: the arena match comes with the PvP flow; leaving one only clears the flag.
void Game::finishOnlinePvpMatch(bool) { pvp.pvpMatchActive = false; }

// Placeholder: see above.
void Game::updateOnlinePvpArena(float, const bool*, float, float, bool) {}

// Placeholder: see above.
void Game::updateOnlinePvpRealtime(float) {}

// Placeholder: see above.
void Game::updatePvpArenaPickups() {}

// Placeholder: the reserve capacity comes with the PvP flow.
int Game::ammoCap(int) const { return 0; }

}  // namespace vn
