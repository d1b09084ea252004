/*
 * Keeps one status line in OnlineRuntimeState and decides where and how long it shows.
 * setOnlineStatus stores the text without a place, the first placeOnlineStatus ties it to one, and
 * the readers that take a place then return it only there. The fresh readers also need the timer
 * to be above 0.
 */
#include "game/rules/online_status.h"

#include "game/rules/service_error_words.h"
#include "game/rules/utf8_text.h"

namespace vn {

void setOnlineStatus(OnlineRuntimeState& onlineState, const std::string& text) {
    onlineState.statusText = text.substr(0, utf8PrefixBytes(text, ONLINE_STATUS_MAX));
    onlineState.statusTimer = ONLINE_STATUS_SHOWN_SECONDS;
    // Cleared with each new text, or the line would stay tied to the place of the one before.
    onlineState.statusPlace = ONLINE_STATUS_PLACE_UNPLACED;
}

int onlineStatusPlace(int screen, bool builderOpen) {
    // The builder runs on the InWorld screen, so it needs its own place to keep the two apart.
    return builderOpen && screen == screenNumber(UiScreen::InWorld) ? ONLINE_STATUS_PLACE_BUILDER : screen;
}

void placeOnlineStatus(OnlineRuntimeState& online, int place) {
    // The first place wins; later calls leave it alone until a new text is set.
    if (online.statusPlace == ONLINE_STATUS_PLACE_UNPLACED) online.statusPlace = place;
}

bool onlineStatusShowsAt(const OnlineRuntimeState& online, int place) {
    return online.statusPlace == ONLINE_STATUS_PLACE_UNPLACED || online.statusPlace == place;
}

std::string onlineStatusAt(const OnlineRuntimeState& online, int place) {
    return onlineStatusShowsAt(online, place) ? online.statusText : std::string();
}

std::string freshOnlineStatusAt(const OnlineRuntimeState& online, int place) {
    return onlineStatusShowsAt(online, place) ? freshOnlineStatus(online) : std::string();
}

std::string runHudOnlineStatusAt(const OnlineRuntimeState& online, bool arenaMatch, int place) {
    return onlineStatusShowsAt(online, place) ? runHudOnlineStatus(online, arenaMatch) : std::string();
}

std::string freshOnlineStatus(const OnlineRuntimeState& online) {
    // Ignores the place, so callers that care about it go through freshOnlineStatusAt.
    return online.statusTimer > 0.0f ? online.statusText : std::string();
}

std::string runHudOnlineStatus(const OnlineRuntimeState& online, bool arenaMatch) {
    return online.onlineMissionActive || arenaMatch ? freshOnlineStatus(online) : std::string();
}

std::string pvpErrorStatus(const std::string& reason) { return "PVP ERROR // " + reasonInWords(reason); }

std::string onlineChatScopeKey(int scope) {
    switch (scope) {
        case 1: return "channel";
        case 2: return "party";
        case 3: return "trade";
        case 4: return "whisper";
        default: return "global";
    }
}

}  // namespace vn
