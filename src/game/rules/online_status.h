// The online status line and the chat scope keys.
#pragma once

#include <string>

#include "game/rules/game_state.h"

namespace vn {

inline constexpr int ONLINE_STATUS_MAX = 74;
// Long enough to read a full line of 74 characters.
inline constexpr float ONLINE_STATUS_SHOWN_SECONDS = 6.0f;

// The online status line: the first 74 characters of text (a failure's reason already in words,
// reasonInWords), shown over the world for ONLINE_STATUS_SHOWN_SECONDS from now.
void setOnlineStatus(OnlineRuntimeState& online, const std::string& text);
// What the world shows of the status line: the text while it is fresh, else nothing.
std::string freshOnlineStatus(const OnlineRuntimeState& online);
// What a run's HUD shows of the status line: the fresh line while the run is an online one (a
// co-op mission or an arena match), so service trouble and the session's end are read there too;
// nothing in an offline run.
std::string runHudOnlineStatus(const OnlineRuntimeState& online, bool arenaMatch);
// Route key of a chat scope.
std::string onlineChatScopeKey(int scope);

}  // namespace vn
