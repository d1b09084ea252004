// Members of the online flow (PvP arena, co-op missions, chat, market, social and storage
// screens, safe-room visits) whose rules arrive with the online-flow code. Each body here is the
// least that keeps the game sound until then.
#include "game/game.h"
#include "game/rules/travel_fade.h"

namespace vn {

// Placeholder: the arena match comes with the PvP flow; until then no match can start.
void Game::updateOnlinePvpArena(float, const bool*, float, float, bool) {}

// Placeholder: the arena match comes with the PvP flow; leaving one only clears the flag.
void Game::finishOnlinePvpMatch(bool) { pvp.pvpMatchActive = false; }

// Placeholder: co-op realtime work comes with the online mission flow.
void Game::updateOnlineMissionRealtime(float) {}

// Placeholder: the end of a co-op mission comes with the online mission flow; the travel it
// would reset is reset here so the fade finishes.
void Game::finishOnlineMission(const std::string&, bool) {
    online.onlineMissionActive = false;
    resetTravel(mission);
}

// Placeholder: the online entry screens come with the online flow; none is claimed yet.
bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame&) { return false; }
// Placeholder: see above.
bool Game::fillOnlineStorageUiFrame(Ui3DGLFrame&) { return false; }
// Placeholder: see above.
bool Game::fillOnlineMarketUiFrame(Ui3DGLFrame&) { return false; }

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
    return frontend.ui == UiScreen::OnlineAccount ||
           frontend.ui == UiScreen::OperativeBay;
}

// Placeholder: the market screens come with the online flow; they take their screens.
bool Game::activateMarketUi(bool&) {
    return frontend.ui >= UiScreen::AuctionHouse &&
           frontend.ui <= UiScreen::TradeHistory;
}

// Placeholder: the social screens come with the online flow; they take their screens.
bool Game::activateFriendsUi(bool&) {
    return frontend.ui == UiScreen::PlayerCard || frontend.ui == UiScreen::Friends ||
           frontend.ui == UiScreen::FriendCard;
}

// Placeholder: the party screen comes with the online flow; it takes its screen.
bool Game::activatePartyUi(bool&) { return frontend.ui == UiScreen::Party; }

// Placeholder: the safe-room storage screens come with the online flow; they take their screens.
bool Game::activateSafeStorageUi(bool&) {
    return frontend.ui >= UiScreen::OnlineSafeRoom &&
           frontend.ui <= UiScreen::Workbench;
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

// Placeholder: the realtime exchange of a safe-room visit comes with the online flow; the
// local walk already ran, so nothing more happens until then.
void Game::updateOnlineSafeRoomRealtime(float) {}

}  // namespace vn
