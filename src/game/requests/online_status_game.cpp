// The online status line, clipped service text and the chat scope keys.
#include "game/requests/online_status_game.h"

#include "game/game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {

// The builder flag and the overlay mode go in beside the screen number, so the place can change
// while the screen shown stays the same.
int onlineStatusPlaceNow(UiScreen shown, const ShownPanels& panels) {
    return onlineStatusPlace(screenNumber(shown), panels.builder, panels.overlayMode);
}

std::string onlineScreenStatusNow(const OnlineRuntimeState& online, const OnlineWaits& waits, UiScreen shown,
                                  const ShownPanels& panels) {
    // The cut comes last, so the limit holds for the joined text, wait words included.
    return clipText(drawnOnlineStatus(waits, onlineStatusAt(online, onlineStatusPlaceNow(shown, panels))),
                    ONLINE_STATUS_MAX);
}

std::string Game::clipOnline(const std::string& text, std::size_t max) const { return clipText(text, max); }

// The qualifier is needed: inside the member the bare name finds the member itself, which takes no
// argument.
std::string Game::onlineChatScopeKey() const { return vn::onlineChatScopeKey(online.chatScope); }

}  // namespace vn
