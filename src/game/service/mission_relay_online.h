// The relay hooks of the interaction rules bound to the online service: activation, its error,
// the objective state the answer leaves and the poller's refresh request.
#pragma once

#include "game/rules/interaction.h"
#include "online/online_client.h"

namespace vn {

void bindMissionRelayHooks(InteractionHooks& hooks, OnlineClient& client, GameplayCoreState& core,
                           OnlineRuntimeState& online);

}  // namespace vn
