// Co-op missions: start, realtime link, objectives, the per-frame exchange and the end.
#include "game/game.h"
#include "game/rules/travel_fade.h"

namespace vn {

// Placeholder: co-op missions come with the online mission flow.
void Game::beginOnlineCoopMission() { setOnlineStatus("CO-OP MISSIONS UNAVAILABLE"); }

// Placeholder: see above; no link is opened.
bool Game::ensureOnlineMissionRealtime() { return false; }

// Placeholder: the end of a co-op mission comes with the online mission flow; the travel it
// would reset is reset here so the fade finishes.
void Game::finishOnlineMission(const std::string&, bool) {
    online.onlineMissionActive = false;
    resetTravel(mission);
}

// Placeholder: see above.
void Game::applyOnlineMissionObjectiveState() {}

// Placeholder: see above.
void Game::updateOnlineMissionRealtime(float) {}

// Placeholder: see above; the weapon in hand as the local game knows it.
void Game::currentRealtimeWeaponAppearance(int& slot, int& itemType, int& rarity, unsigned long& seed) const {
    slot = 0;
    itemType = 0;
    rarity = 0;
    seed = 0;
}

}  // namespace vn
