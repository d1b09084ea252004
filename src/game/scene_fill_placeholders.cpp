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

// Placeholder: the safe-room scene comes with frame building.
void Game::buildSafeRoom3DFrame(Scene3DGLFrame& frame) { frame.worldKind = WORLD_KIND_SAFE_ROOM; }

}  // namespace vn

namespace vn {

// Placeholder: the online block comes with frame building; nothing is shown.
void Game::fillSceneOnlineWorldUi(Scene3DGLFrame&) {}

// Placeholder: the skill overlay comes with frame building; nothing is shown.
void Game::fillSceneSkillUi(Scene3DGLFrame&) {}

// Placeholder: clipping comes with frame building; the text is kept whole.
std::string Game::clipOnline(const std::string& text, std::size_t) const { return text; }

// Placeholder: the character panel comes with frame building; nothing is shown.
void Game::fillSafeRoomCharacterPanelFrame(Scene3DGLFrame&) {}

// Placeholder: the station panels come with frame building; nothing is shown.
void Game::fillSafeRoomUpgradePanelFrame(Scene3DGLFrame&) {}

// Placeholder: see above.
void Game::fillSafeRoomFabricatorPanelFrame(Scene3DGLFrame&) {}

// Placeholder: see above.
void Game::fillSafeRoomResearchPanelFrame(Scene3DGLFrame&) {}

// Placeholder: see above.
void Game::fillSafeRoomWorkbenchPanelFrame(Scene3DGLFrame&) {}

// Placeholder: see above.
void Game::fillSafeRoomLockerPanelFrame(Scene3DGLFrame&) {}

}  // namespace vn
