// The chat and party panels of a scene frame in an online world (co-op mission or online room).
#pragma once

#include <string>
#include <vector>

#include "core/online_records.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"
#include "render/renderer3d_gl.h"

namespace vn {

inline constexpr std::size_t CHAT_SHOWN_ENTRIES = 7;
inline constexpr std::size_t CHAT_SHOWN_LINES = 8;

// "CHAT // " and the scope's name; a whisper names its target.
std::string chatHeaderText(int scope, const std::string& whisperTarget);
// The wrapped lines of the last chat entries, at most the last eight.
std::vector<std::string> chatPanelLines(const std::vector<OnlineChatEntry>& chat);
// Writes nothing unless the player is in an online mission or an online room.
void fillOnlineWorldUi(Scene3DGLFrame& frame, const OnlineRuntimeState& online, const OnlineClient& client);

}  // namespace vn
