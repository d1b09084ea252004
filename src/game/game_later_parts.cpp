// Members the frame loop and the frame dispatch call whose rules arrive with the combat, loot,
// safe-room, frame-building and online-flow code. Each body here is the least that keeps the
// game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: the safe-room walk, builder and stations come with the safe-room code.
void Game::updateSafeRoom(float, const bool*, float, float) {}

// Placeholder: the arena match comes with the PvP flow; until then no match can start.
void Game::updateOnlinePvpArena(float, const bool*, float, float, bool) {}

// Placeholder: co-op realtime work comes with the online mission flow.
void Game::updateOnlineMissionRealtime(float) {}

// Placeholder: movement comes with the combat code.
void Game::updateRuntimePlayerMovement(float, const bool*) {}

// Placeholder: weapons come with the combat code.
void Game::updateRuntimeWeapons(float, const bool*, bool) {}

// Placeholder: the combat simulation comes with the combat code.
void Game::updateRuntimeCombatSimulation(float) {}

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

// Placeholder: the end of a co-op mission comes with the online mission flow; the travel it
// would reset is reset here so the fade finishes.
void Game::finishOnlineMission(const std::string&, bool) {
    online.onlineMissionActive = false;
    resetTravel(mission);
}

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

// Placeholder: the online entry screens come with the online flow; none is claimed yet.
bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame&) { return false; }
// Placeholder: see above.
bool Game::fillOnlineStorageUiFrame(Ui3DGLFrame&) { return false; }
// Placeholder: see above.
bool Game::fillOnlineMarketUiFrame(Ui3DGLFrame&) { return false; }

}  // namespace vn
