// Items used up in an online run, consumed on the service through the request queue.
#include "game/inventory/run_consume_requests_game.h"

#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

void sendRunConsume(const ServiceDesk& desk, const std::vector<std::pair<std::string, std::int32_t>>& items,
                    std::function<bool()> claim, std::function<void(bool agreed, const std::string& reason)> settle) {
    // The work and the answer run after this function has returned, so items and desk are copied
    // and the two callbacks moved in.
    sendOnlineRequest(
        desk.queue, desk.client,
        askOverGameState(desk.client, [items](OnlineClient& worker) { return worker.consumeItems(items); }),
        [desk, claim = std::move(claim), settle = std::move(settle)](const OnlineClientAnswer& answer) {
            if (!claim() || !desk.online.onlineMissionActive) return;
            if (!answerForSameSession(desk.client, answer.state)) return;
            // The inventory is taken over before settle, so settle sees the new state; a refusal
            // leaves it as it was. The reason comes from this answer's own state, not from the
            // shared client.
            if (answer.ok) takeQueueAnswer(desk.online, desk.client, answer.state, READ_INVENTORY);
            settle(answer.ok, answer.state.lastError);
        },
        requestKindOf(OnlineWaitFor::runAmmunition));
}

}  // namespace vn
