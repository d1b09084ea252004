// Members that fill the run and safe-room scene frames, whose rules arrive with frame building.
// Each body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: the run scene fills come with frame building.
void Game::fillFacilityPlayerFrame(Scene3DGLFrame&) {}
// Placeholder: see above.
void Game::fillFacilityActorsFrame(Scene3DGLFrame&) {}
// Placeholder: see above.
void Game::fillFacilityProjectileLightFrame(Scene3DGLFrame&) {}
// Placeholder: see above.
void Game::fillFacilityEffectsFrame(Scene3DGLFrame&) {}
// Placeholder: see above.
void Game::fillFacilityHudFrame(Scene3DGLFrame&) {}

// Placeholder: the safe-room scene comes with frame building.
void Game::buildSafeRoom3DFrame(Scene3DGLFrame& frame) { frame.worldKind = WORLD_KIND_SAFE_ROOM; }

}  // namespace vn
