// Members of the run flow (room loading, run start and end, saved games, the title menu's
// run actions) whose rules arrive with the run and travel code. Each body here is the least that
// keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: pickups, extraction and the downed state come with the run flow.
void Game::updateRuntimePostCombat(float) {}

// Placeholder: room loading comes with the run flow.
void Game::loadWarehouseRoom(WarehouseRoom, int) {}

// Placeholder: run start comes with the run flow; until then a deployment is refused.
void Game::startNewRun() {
    core.statusText = "DEPLOYMENT OFFLINE // RUN START UNAVAILABLE";
    core.statusTimer = 2.0f;
}

// Placeholder: settling the run pack into the bunker comes with the travel code.
void Game::enterBunker(bool) {}

// Placeholder: loading a saved run comes with the run flow; nothing to load until then.
void Game::loadSavedGame() {}

// Placeholder: a new game comes with the run flow; until then it is refused on the title.
void Game::beginNewGame() {
    setOnlineStatus("NEW GAME UNAVAILABLE");
    setUi(UiScreen::Title);
}

// Placeholder: abandoning comes with the run flow; until then it returns to the title.
void Game::abandonToTitle() { setUi(UiScreen::Title); }

// Placeholder: the downed confirmation comes with the run flow.
void Game::confirm() {}

}  // namespace vn

namespace vn {

// Placeholder: loot caches come with the run flow; no cache is placed.
void Game::populateWarehouseRoomCaches(WarehouseRoom, unsigned long) {}

// Placeholder: travel comes with the run flow; nothing starts.
void Game::beginTravel(TravelTarget, bool) {}

// Placeholder: deployment comes with the run flow; the difficulty stays.
void Game::selectDeploymentDifficulty(int) {}

// Placeholder: deployment comes with the run flow; nothing deploys.
void Game::deploySelectedDestination() {}

// Placeholder: route unlocking comes with the run flow; nothing is unlocked.
void Game::unlockSelectedDeploymentRoute() {}

// Placeholder: routes come with the run flow; no signal.
bool Game::deploymentSignalAcquired(int) const { return false; }

// Placeholder: doors come with the run flow; no tile is a door.
bool Game::roomDoorInfo(int, int, WarehouseRoom&, int&, std::string& lockText) const {
    lockText.clear();
    return false;
}

}  // namespace vn
