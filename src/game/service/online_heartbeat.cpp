#include "game/service/online_heartbeat.h"

#include "core/ui_screen.h"
#include "game/rules/online_status.h"
#include "game/rules/service_error_words.h"

namespace vn {

bool stepGlobalHeartbeat(OnlineClient& client, OnlineRuntimeState& online, UiScreen ui, std::uint64_t (*ticks)()) {
    if (ui != UiScreen::GlobalWorld) return false;
    if (client.token.empty() || client.characterId <= 0) return false;
    const std::uint64_t now = ticks();
    if (now - online.lastHeartbeatTick < HEARTBEAT_PERIOD_MS) return false;
    if (client.heartbeat()) {
        client.pollChat(onlineChatScopeKey(online.chatScope));
        client.refreshParty();
        client.refreshMission();
        client.refreshInventory();
        online.lastHeartbeatTick = ticks();
    } else {
        setOnlineStatus(online, "CONNECTION: " + reasonInWords(client.lastError));
        // Stamped on failure too: each request blocks the frame, so a service that is down
        // must not be asked again on the very next frame.
        online.lastHeartbeatTick = now;
    }
    return true;
}

}  // namespace vn
