// Members of the run flow (room loading, run start and end, saved games, the title menu's
// run actions) whose rules arrive with the run and travel code. Each body here is the least that
// keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: pickups, extraction and the downed state come with the run flow.
void Game::updateRuntimePostCombat(float) {}

// Placeholder: settling the run pack into the bunker comes with the travel code.
void Game::enterBunker(bool) {}

}  // namespace vn

namespace vn {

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

// Placeholder: interaction comes with the run flow; nothing happens.
void Game::interact() {}

// Placeholder: relays come with the run flow; the relay stays as it is.
void Game::handleRelayInteraction(ObjectKind&, Vec2) {}

// Placeholder: ambience comes with the run flow; silence.
void Game::updateAmbientAudio(float) {}

// Placeholder: the arena hazards come with the run flow; none.
void Game::updateLunarArenaHazards(float) {}

}  // namespace vn
