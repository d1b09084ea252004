// Members of the run flow (room loading, run start and end, saved games, the title menu's
// run actions) whose rules arrive with the run and travel code. Each body here is the least that
// keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: the interaction targets come with the run flow; until then the key reaches only
// the safe room's stations.
void Game::interact() {
    if (core.sceneMode == 1) interactSafeRoom();
}

}  // namespace vn

namespace vn {


// Placeholder: relays come with the run flow; the relay stays as it is.
void Game::handleRelayInteraction(ObjectKind&, Vec2) {}

// Placeholder: ambience comes with the run flow; silence.
void Game::updateAmbientAudio(float) {}

// Placeholder: the arena hazards come with the run flow; none.
void Game::updateLunarArenaHazards(float) {}

}  // namespace vn
