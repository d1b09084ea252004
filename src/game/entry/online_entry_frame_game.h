// The frame of the first online screens: account, operative bay, hub, channels and players.
#pragma once

#include <string>

#include "core/social_screen_layout.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"
#include "render/renderer3d_gl.h"

namespace vn {

// Fills the frame for screens 1, 2, 3, 13 and 14 and returns true; false (frame untouched) for
// any other screen. statusLine is the status already cut for the screens; scopeLabel the chat
// scope's label for the hub.
bool fillOnlineEntryFrame(Ui3DGLFrame& frame, int screen, int selection, const OnlineClient& client,
                          const OnlineRuntimeState& online, const std::string& statusLine,
                          const std::string& scopeLabel);

}  // namespace vn
