#include "game/service/online_mission_relay.h"

#include <utility>

namespace vn {

void bindMissionRelayHooks(InteractionHooks& hooks, OnlineClient& client, OnlineRuntimeState& online,
                           std::function<void()> applyObjectives) {
    hooks.activateMissionRelay = [&client](int index) { return client.activateMissionRelay(index); };
    hooks.onlineError = [&client] { return client.lastError; };
    hooks.applyOnlineMissionObjectiveState = std::move(applyObjectives);
    // The poller thread reads the flag, so it is raised with an atomic store.
    hooks.requestMissionRefresh = [&online] { online.pollerForce[POLLER_PARTY_AND_MISSION].store(true); };
}

}  // namespace vn
