/*
 * Keeps the single online status line and decides where and how long it shows. A line is set
 * unplaced, and placeOnlineStatus then fixes its place and expiry once at the end of the frame.
 * The readers combine two independent tests, whether the line belongs to the place asked about and
 * whether it is still fresh. The remaining functions build words: the drawn line with an
 * outstanding wait in front, arena errors and chat scope keys.
 */
#include "game/rules/online/online_status.h"

#include "core/panel_codes.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {

void setOnlineStatus(OnlineRuntimeState& onlineState, const std::string& text) {
    // The limit counts characters while substr counts bytes, so it is converted first.
    onlineState.statusText = text.substr(0, utf8PrefixBytes(text, ONLINE_STATUS_MAX));
    // Setting a line, even with the same text, makes it unplaced again, so it gets a new place and
    // its full time.
    onlineState.statusPlace = ONLINE_STATUS_PLACE_UNPLACED;
    onlineState.statusShownUntilMs = 0;
}

int onlineStatusPlace(int screen, bool builderOpen, int overlay) {
    if (screen != screenNumber(UiScreen::InWorld)) return screen;
    if (builderOpen) return ONLINE_STATUS_PLACE_BUILDER;
    return overlay != PANEL_OVERLAY_NONE ? onlineStatusOverlayPlace(overlay) : screen;
}

void placeOnlineStatus(OnlineRuntimeState& online, int place, std::uint64_t nowMs) {
    // Only the first call after a line is set takes effect; otherwise each frame would push the
    // expiry on and the line would never fade.
    if (online.statusPlace != ONLINE_STATUS_PLACE_UNPLACED) return;
    online.statusPlace = place;
    online.statusShownUntilMs = nowMs + ONLINE_STATUS_SHOWN_MS;
}

bool onlineStatusShowsAt(const OnlineRuntimeState& online, int place) {
    return online.statusPlace == ONLINE_STATUS_PLACE_UNPLACED || online.statusPlace == place;
}

bool onlineStatusFresh(const OnlineRuntimeState& online, std::uint64_t nowMs) {
    if (online.statusText.empty()) return false;
    // An unplaced line still has an expiry of 0, so it has to be accepted before the clock is
    // compared. A line placed at 10000 is fresh through 15999 and gone at 16000.
    return online.statusPlace == ONLINE_STATUS_PLACE_UNPLACED || nowMs < online.statusShownUntilMs;
}

std::string onlineStatusAt(const OnlineRuntimeState& online, int place) {
    return onlineStatusShowsAt(online, place) ? online.statusText : std::string();
}

std::string freshOnlineStatus(const OnlineRuntimeState& online, std::uint64_t nowMs) {
    return onlineStatusFresh(online, nowMs) ? online.statusText : std::string();
}

std::string freshOnlineStatusAt(const OnlineRuntimeState& online, int place, std::uint64_t nowMs) {
    return onlineStatusShowsAt(online, place) ? freshOnlineStatus(online, nowMs) : std::string();
}

std::string runHudOnlineStatus(const OnlineRuntimeState& online, bool arenaMatch, std::uint64_t nowMs) {
    return online.onlineMissionActive || arenaMatch ? freshOnlineStatus(online, nowMs) : std::string();
}

std::string runHudOnlineStatusAt(const OnlineRuntimeState& online, bool arenaMatch, int place, std::uint64_t nowMs) {
    return onlineStatusShowsAt(online, place) ? runHudOnlineStatus(online, arenaMatch, nowMs) : std::string();
}

std::string drawnOnlineStatus(const OnlineWaits& waits, const std::string& line) {
    const std::string words = outstandingWaitWords(waits);
    // A line that already says them (the wait's own, or a refused press's "WAIT // ...") stands alone.
    if (words.empty() || line.find(words) != std::string::npos) return line;
    return line.empty() ? words : words + " // " + line;
}

std::string pvpErrorStatus(const std::string& reason) {
    // A busy arena is no fault of the player's request: its words say so on their own.
    if (reason.starts_with(ARENA_BUSY_CODE_PREFIX)) return reasonInWords(reason);
    return "PVP ERROR // " + reasonInWords(reason);
}

std::string onlineChatScopeKey(int scope) {
    switch (scope) {
        case 1: return "channel";
        case 2: return "party";
        case 3: return "trade";
        case 4: return "whisper";
        // Scope 0 and any unknown number fall back to the global chat.
        default: return "global";
    }
}

}  // namespace vn
