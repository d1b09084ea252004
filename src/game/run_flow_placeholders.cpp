// Members of the run flow (room loading, run start and end, saved games, the title menu's
// run actions) whose rules arrive with the run and travel code. Each body here is the least that
// keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: room loading comes with the run flow.
void Game::loadWarehouseRoom(WarehouseRoom, int) {}

// Placeholder: run start comes with the run flow; until then a deployment is refused.
void Game::startNewRun() {
    core.statusText = "DEPLOYMENT OFFLINE // RUN START UNAVAILABLE";
    core.statusTimer = 2.0f;
}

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

// Placeholder: the interaction targets come with the run flow; until then the key reaches only
// the safe room's stations.
void Game::interact() {
    if (core.sceneMode == 1) interactSafeRoom();
}

}  // namespace vn

namespace vn {

// Placeholder: loot caches come with the run flow; no cache is placed.
void Game::populateWarehouseRoomCaches(WarehouseRoom, unsigned long) {}


// Placeholder: relays come with the run flow; the relay stays as it is.
void Game::handleRelayInteraction(ObjectKind&, Vec2) {}

// Placeholder: ambience comes with the run flow; silence.
void Game::updateAmbientAudio(float) {}

// Placeholder: the arena hazards come with the run flow; none.
void Game::updateLunarArenaHazards(float) {}

}  // namespace vn
