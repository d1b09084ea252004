// Online chat, friends, party and the social overlays.
#include "game/game.h"

namespace vn {

// Placeholder: chat sending comes with the online flow; the line is kept.
void Game::sendOnlineChat() {}

// Placeholder: chat scopes come with the online flow.
void Game::cycleOnlineChatScope(int) {}

// Placeholder: see above.
std::string Game::onlineChatScopeLabel() const { return onlineChatScopeKey(); }

// Placeholder: the safe-room chat panel and overlays come with the online flow.
bool Game::handleSafeRoomChatPointer(float, float) { return false; }

// Placeholder: the social screens come with the online flow; they take their screens.
bool Game::activateFriendsUi(bool&) {
    return frontend.ui == UiScreen::PlayerCard || frontend.ui == UiScreen::Friends ||
           frontend.ui == UiScreen::FriendCard;
}

// Placeholder: the party screen comes with the online flow; it takes its screen.
bool Game::activatePartyUi(bool&) { return frontend.ui == UiScreen::Party; }

// Placeholder: see above.
bool Game::handleSafeRoomSocialOverlayPointer(float, float) { return false; }

// Placeholder: see above.
bool Game::handleSafeRoomPartyOverlayPointer(float, float) { return false; }

}  // namespace vn
