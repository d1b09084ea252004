// The online storage screens, the market screens and the safe-room shop overlay.
#include "game/game.h"

namespace vn {

// Placeholder: the online storage screens come with the online flow; none is claimed yet.
bool Game::fillOnlineStorageUiFrame(Ui3DGLFrame&) { return false; }

// Placeholder: the safe-room storage screens come with the online flow; they take their screens.
bool Game::activateSafeStorageUi(bool&) {
    return frontend.ui >= UiScreen::OnlineSafeRoom &&
           frontend.ui <= UiScreen::Workbench;
}

// Placeholder: the storage screens' pointer comes with the online flow; nothing is consumed.
bool Game::handlePremiumOnlinePointer(float, float, bool, bool&) { return false; }

// Placeholder: the market screens come with the online flow; none is claimed yet.
bool Game::fillOnlineMarketUiFrame(Ui3DGLFrame&) { return false; }

// Placeholder: the market screens come with the online flow; they take their screens.
bool Game::activateMarketUi(bool&) {
    return frontend.ui >= UiScreen::AuctionHouse &&
           frontend.ui <= UiScreen::TradeHistory;
}

// Placeholder: market requests come with the online flow.
void Game::refreshOnlineMarket() {}

// Placeholder: the sellable list comes with the online flow; nothing is sellable until then.
std::vector<int> Game::onlineMarketSellIndices() const { return {}; }

// Placeholder: the shop overlay comes with the online flow.
bool Game::handleSafeRoomShopOverlayPointer(float, float) { return false; }

}  // namespace vn
