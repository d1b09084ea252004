// The run scene's player and actor records: the local operative, its held weapon, aim laser,
// clock and lunar block, then every enemy and remote operative as an actor. Free functions over
// a view of the game's state so tests can fill a frame without a window; the Game members build
// the view and pass the SDL clock.
#pragma once

#include <cstdint>

#include "game/rules/game_state.h"
#include "online/online_client.h"
#include "render/scene_frame.h"

namespace vn {

struct RunFrameView {
    const GameplayCoreState& core;
    const CombatLoadoutState& combat;
    const MissionRuntimeState& mission;
    const OnlineRuntimeState& online;
    const PvpRuntimeState& pvp;
    const OnlineClient& client;
    float clock = 0.0f;
    std::uint64_t nowMs = 0;
    Vec2 resolvedAim;  // the aim weapons fire along
};

void fillRunPlayerFrame(Scene3DGLFrame& frame, const RunFrameView& view);
void fillRunActorsFrame(Scene3DGLFrame& frame, const RunFrameView& view);

}  // namespace vn
