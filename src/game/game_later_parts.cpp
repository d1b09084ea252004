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

// ---- Called by the menus and the event routing ----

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

// Placeholder: chat sending comes with the online flow; the line is kept.
void Game::sendOnlineChat() {}

// Placeholder: chat scopes come with the online flow.
void Game::cycleOnlineChatScope(int) {}

// Placeholder: market requests come with the online flow.
void Game::refreshOnlineMarket() {}

// Placeholder: the sellable list comes with the online flow; nothing is sellable until then.
std::vector<int> Game::onlineMarketSellIndices() const { return {}; }

// Placeholder: co-op missions come with the online flow.
void Game::beginOnlineCoopMission() { setOnlineStatus("CO-OP MISSIONS UNAVAILABLE"); }

// Placeholder: safe-room visits come with the online flow.
void Game::beginOnlineSafeRoomVisit(std::int64_t) { setOnlineStatus("SAFE ROOM VISITS UNAVAILABLE"); }

// Placeholder: see above.
void Game::finishOnlineSafeRoomVisit() {}

// Placeholder: leaving online play comes with the online flow; signs out and returns to the title.
void Game::leaveOnline() {
    onlineClient.logout();
    setUi(UiScreen::Title);
}

// Placeholder: character creation comes with the online flow.
void Game::createOnlineCharacterAndEnter() { setOnlineStatus("CHARACTER CREATION UNAVAILABLE"); }

// Placeholder: the login and operative screens come with the online flow; they take their
// screens so nothing else acts on them, and do nothing.
bool Game::activateLoginCharacterUi(bool&) {
    return frontend.ui == static_cast<int>(UiScreen::OnlineAccount) ||
           frontend.ui == static_cast<int>(UiScreen::OperativeBay);
}

// Placeholder: the market screens come with the online flow; they take their screens.
bool Game::activateMarketUi(bool&) {
    return frontend.ui >= static_cast<int>(UiScreen::AuctionHouse) &&
           frontend.ui <= static_cast<int>(UiScreen::TradeHistory);
}

// Placeholder: the social screens come with the online flow; they take their screens.
bool Game::activateFriendsUi(bool&) {
    return frontend.ui == static_cast<int>(UiScreen::PlayerCard) || frontend.ui == static_cast<int>(UiScreen::Friends) ||
           frontend.ui == static_cast<int>(UiScreen::FriendCard);
}

// Placeholder: the party screen comes with the online flow; it takes its screen.
bool Game::activatePartyUi(bool&) { return frontend.ui == static_cast<int>(UiScreen::Party); }

// Placeholder: the safe-room storage screens come with the online flow; they take their screens.
bool Game::activateSafeStorageUi(bool&) {
    return frontend.ui >= static_cast<int>(UiScreen::OnlineSafeRoom) &&
           frontend.ui <= static_cast<int>(UiScreen::Workbench);
}

// Placeholder: the storage screens' pointer comes with the online flow; nothing is consumed.
bool Game::handlePremiumOnlinePointer(float, float, bool, bool&) { return false; }

// Placeholder: the safe-room chat panel and overlays come with the online flow.
bool Game::handleSafeRoomChatPointer(float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomSocialOverlayPointer(float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomPartyOverlayPointer(float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomShopOverlayPointer(float, float) { return false; }

// Placeholder: the inventory panel comes with the inventory code; nothing is consumed.
bool Game::handleInventoryInput(const SDL_Event&, bool&) { return false; }

// Placeholder: the safe-room pointers come with the safe-room code; nothing is consumed.
bool Game::handleSafeRoomNavigationPointer(float, float, std::uint8_t) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomBuilderPointer(float, float, std::uint8_t, float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomChannelsOverlayPointer(float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomRecordsOverlayPointer(float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomPvpOverlayPointer(float, float) { return false; }

// Placeholder: the builder ghost comes with the safe-room code; no placement is valid until then.
void Game::updateBuilderGhost(float, float) { safeRoomUi.builderPlacementValid = false; }

// Placeholder: gameplay keys and buttons come with the combat code.
void Game::handleGameplayInput(const SDL_Event&, bool&) {}

}  // namespace vn
