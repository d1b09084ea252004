// The relay hooks of the interaction rules that the online service answers itself: the poller's
// refresh request once a relay is activated. (The activation sent through the request queue and
// the objectives its answer leaves are the game's hooks.)
#pragma once

#include "game/rules/world/interaction.h"
#include "online/online_client.h"

namespace vn {

void bindMissionRelayHooks(InteractionHooks& hooks, OnlineRuntimeState& online);

// Takes over what a relay's activation read: the mission's relay mask and whether its boss is
// down, and nothing else the worker's copy holds. Counted in online, so a poll read begun
// before it is not taken over it.
void takeRelayAnswer(OnlineRuntimeState& online, OnlineClient& game, const OnlineClient& answered);

}  // namespace vn
