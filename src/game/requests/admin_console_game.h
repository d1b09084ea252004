// The administrator console drawn over the scene, and the service's figures it lists.
#pragma once

#include "game/requests/channel_requests_game.h"
#include "game/requests/requests_context_game.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"
#include "online/realtime_client.h"
#include "render/renderer3d_gl.h"

namespace vn {

// The administrator console lines of a scene frame (nothing unless an admin has it open).
struct AdminConsoleSources {
    const OnlineClient& onlineClient;
    const RealtimeClient& realtime;
    const GameplayCoreState& core;
    const MissionRuntimeState& mission;
    OnlineRuntimeState& online;  // its paint-queue lock is taken
    bool consoleOpen = false;
};
void fillAdminConsoleLines(Scene3DGLFrame& frame, const AdminConsoleSources& sources);

// The read of the admin console's figures: its answer takes its waiting words off the status line,
// and a failure is said on the banner only when sayFailure (F11's refresh) while the console is open.
ChannelRequest adminStatusRead(const RequestsContext& ctx, bool sayFailure);
// Sends that read through the request queue on the admin channel, as a hotkey's.
void readAdminStatus(const RequestsContext& ctx, bool sayFailure);

}  // namespace vn
