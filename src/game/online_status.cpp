// The online status line, the chat scope keys and the poller's stop.
#include "game/game.h"

namespace vn {

void setOnlineStatusText(OnlineRuntimeState& onlineState, const std::string& text) {
    onlineState.statusText = text.substr(0, std::min<std::size_t>(text.size(), ONLINE_STATUS_MAX));
}

std::string chatScopeKey(int scope) {
    switch (scope) {
        case 1: return "channel";
        case 2: return "party";
        case 3: return "trade";
        case 4: return "whisper";
        default: return "global";
    }
}

void Game::setOnlineStatus(const std::string& text) { setOnlineStatusText(online, text); }

std::string Game::onlineChatScopeKey() const { return chatScopeKey(online.chatScope); }

void Game::stopOnlineSafePoller() {
    // The thread itself arrives with the online safe room; stopping what runs is enough here.
    if (online.poller.joinable()) {
        online.poller.request_stop();
        online.poller.join();
    }
}

}  // namespace vn
