// The administrator console drawn over the scene.
#pragma once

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

}  // namespace vn
