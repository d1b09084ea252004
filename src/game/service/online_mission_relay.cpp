#include "game/service/online_mission_relay.h"

#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

void bindMissionRelayHooks(InteractionHooks& hooks, OnlineRuntimeState& online) {
    // The poller thread reads the flag, so it is raised with an atomic store.
    hooks.requestMissionRefresh = [&online] { online.pollerForce[POLLER_PARTY_AND_MISSION].store(true); };
}

void takeRelayAnswer(OnlineRuntimeState& online, OnlineClient& game, const OnlineClient& answered) {
    countQueueAnswer(online, READ_MISSION);
    game.mission.relayMask = answered.mission.relayMask;
    game.mission.bossDefeated = answered.mission.bossDefeated;
    game.lastError = answered.lastError;
    game.lastFailure = answered.lastFailure;
}

}  // namespace vn
