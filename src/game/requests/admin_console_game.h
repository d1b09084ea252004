// The administrator console drawn over the scene, and the service's figures it lists.
#pragma once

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

// The admin console's figures through the request queue; a failure is said only when sayFailure
// (F11's refresh).
void readAdminStatus(const RequestsContext& ctx, bool sayFailure);

}  // namespace vn
