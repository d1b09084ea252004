// The online status line and the chat scope keys.
#pragma once

#include <string>

#include "game/rules/game_state.h"

namespace vn {

inline constexpr int ONLINE_STATUS_MAX = 74;

// The online status line: the first 74 characters of text.
void setOnlineStatus(OnlineRuntimeState& online, const std::string& text);
// Route key of a chat scope.
std::string onlineChatScopeKey(int scope);

}  // namespace vn
