/*
 * Decides when a heartbeat is due, asks it together with the reads that follow it, and records the
 * attempt; settling moves the stamp that the next due test reads.
 */
#include "game/service/online_heartbeat.h"

#include "game/rules/online/online_status.h"
#include "game/rules/service_error_words.h"

namespace vn {

bool globalHeartbeatDue(const OnlineClient& client, const OnlineRuntimeState& online, UiScreen ui,
                        std::uint64_t nowMs) {
    if (ui != UiScreen::GlobalWorld) return false;
    if (client.token.empty() || client.characterId <= 0) return false;
    // With a stamp of 5000 the next attempt is due at 15000.
    return nowMs - online.lastHeartbeatTick >= HEARTBEAT_PERIOD_MS;
}

bool askGlobalHeartbeat(OnlineClient& client, const std::string& chatScope) {
    if (!client.heartbeat()) return false;
    // The results of these reads are not checked: the heartbeat alone decides success.
    client.pollChat(chatScope);
    client.refreshParty();
    client.refreshMission();
    client.refreshInventory();
    return true;
}

void settleGlobalHeartbeat(const OnlineClient& client, OnlineRuntimeState& online, bool ok, std::uint64_t nowMs) {
    online.lastHeartbeatTick = nowMs;
    if (!ok) setOnlineStatus(online, "CONNECTION: " + reasonInWords(client.lastError));
}

}  // namespace vn
