// The online status line, clipped service text, the chat scope keys and the poller's stop.
#include "game/game.h"
#include "game/rules/online_status.h"
#include "game/rules/utf8_text.h"

namespace vn {

void Game::setOnlineStatus(const std::string& text) { vn::setOnlineStatus(online, text); }

std::string Game::clipOnline(const std::string& text, std::size_t max) const { return clipText(text, max); }

std::string Game::onlineChatScopeKey() const { return vn::onlineChatScopeKey(online.chatScope); }

void Game::stopOnlineSafePoller() {
    // The thread itself arrives with the online safe room; stopping what runs is enough here.
    if (online.poller.joinable()) {
        online.poller.request_stop();
        online.poller.join();
    }
}

}  // namespace vn
