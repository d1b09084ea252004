// The world map's presence check through the request queue: the frame that finds it due sends
// it, and its answer brings the presence, the chat, the party, the mission and the inventory.
#include "game/requests/service_desk_game.h"
#include "game/room/room_visits_game.h"
#include "game/rules/online/online_status.h"
#include "game/service/online_heartbeat.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

void sendWorldPresenceCheck(const RoomContext& room) {
    const ServiceDesk& desk = room.desk;
    OnlineRuntimeState& online = desk.online;
    OnlineClient& onlineClient = desk.client;
    // Queued behind a leave that signs out, it would reach the service after the session ended.
    if (channelBusy(desk.waits, WaitChannel::leave) || quitLeaving(room.quitLeave)) return;
    const std::uint64_t now = room.nowMs();
    if (!globalHeartbeatDue(onlineClient, online, desk.frontend.ui, now)) return;
    // Nothing is sent while the last one is still out.
    const std::uint64_t chain =
        beginChannelRequest(desk, onlineRequest(OnlineWaitFor::worldPresence, WaitChannel::presence), false);
    if (chain == 0) return;
    // Stamped as it goes out, so the frames until the answer do not send another.
    online.lastHeartbeatTick = now;
    sendOnlineRequest(
        desk.queue, onlineClient,
        [game = onlineClient, scope = vn::onlineChatScopeKey(online.chatScope)](OnlineClient& worker) {
            takeCachedState(worker, game);
            const bool ok = askGlobalHeartbeat(worker, scope);
            return OnlineClientAnswer{ok, worker};
        },
        [room, chain, now](const OnlineClientAnswer& answer) {
            OnlineRuntimeState& online = room.desk.online;
            OnlineClient& onlineClient = room.desk.client;
            endRequest(room.desk.waits, WaitChannel::presence, chain);
            if (!answerForSameSession(onlineClient, answer.state)) return;
            // Given up for a leave: nothing was read and nothing is to be said.
            if (answer.state.lastError == REQUEST_ABANDONED_ERROR) return;
            // What was read belongs to the session, on the world map or wherever the player went.
            takeQueueAnswer(online, onlineClient, answer.state,
                           READ_PRESENCE | READ_CHAT | READ_PARTY | READ_MISSION | READ_INVENTORY);
            settleGlobalHeartbeat(onlineClient, online, answer.ok, answer.ok ? room.nowMs() : now);
        },
        requestKindOf(OnlineWaitFor::worldPresence));
}

}  // namespace vn
