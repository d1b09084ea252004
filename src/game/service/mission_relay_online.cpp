#include "game/service/mission_relay_online.h"

namespace vn {

void bindMissionRelayHooks(InteractionHooks& hooks, OnlineClient& client, GameplayCoreState& core,
                           OnlineRuntimeState& online) {
    hooks.activateMissionRelay = [&client](int index) { return client.activateMissionRelay(index); };
    hooks.onlineError = [&client] { return client.lastError; };
    hooks.applyOnlineMissionObjectiveState = [&client, &core] {
        core.powerNodesOnline = relaysOnlineFromMask(client.mission.relayMask);
        core.bossDefeated = client.mission.bossDefeated;
    };
    // The poller thread reads the flag, so it is raised with an atomic store.
    hooks.requestMissionRefresh = [&online] { online.pollerForce[POLLER_PARTY_AND_MISSION].store(true); };
}

}  // namespace vn
