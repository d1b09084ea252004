// The social screens' frame when no online fill claimed them.
#pragma once

#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "online/online_client.h"
#include "render/renderer3d_gl.h"

namespace vn {

// The friends, player card, friend card, safe-room access and party screens (15..19); the status
// line keeps the words of a wait out (drawnOnlineStatus).
void fillSocialListFrame(Ui3DGLFrame& frame, int screen, int selection, const OnlineClient& onlineClient,
                         const OnlineRuntimeState& online, const OnlineWaits& waits);

}  // namespace vn
