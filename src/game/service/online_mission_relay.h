// The relay hooks of the interaction rules bound to the online service: the activation sent as
// the game sends it (through the request queue), the objective state the answer leaves
// (applyObjectives, the mission's own objective rule) and the poller's refresh request.
#pragma once

#include <functional>

#include "game/rules/world/interaction.h"
#include "online/online_client.h"

namespace vn {

void bindMissionRelayHooks(InteractionHooks& hooks, OnlineRuntimeState& online, std::function<void()> applyObjectives,
                           std::function<void(const RelayActivation&)> send);

// Takes over what a relay's activation read: the mission's relay mask and whether its boss is
// down, and nothing else the worker's copy holds. Counted in online, so a poll read begun
// before it is not taken over it.
void takeRelayAnswer(OnlineRuntimeState& online, OnlineClient& game, const OnlineClient& answered);

}  // namespace vn
