// The relay hooks of the interaction rules bound to the online service: activation, its error,
// the objective state the answer leaves (applyObjectives, the mission's own objective rule) and
// the poller's refresh request.
#pragma once

#include <functional>

#include "game/rules/interaction.h"
#include "online/online_client.h"

namespace vn {

void bindMissionRelayHooks(InteractionHooks& hooks, OnlineClient& client, OnlineRuntimeState& online,
                           std::function<void()> applyObjectives);

}  // namespace vn
