// The arena's requests through the request queue, over a copy of the game's client.
#include "game/requests/arena_requests_game.h"

#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

// The worker asks with a copy of the client captured at the time of sending, so it does not read
// the game's live one while the frame goes on.
bool sendArenaRequest(const ServiceDesk& desk, const OnlineRequestRecord* request, std::function<bool(OnlineClient&)> ask,
                      std::function<void(bool ok)> answered, OnlineRequestKind kind) {
    const std::uint64_t chain = request != nullptr ? beginChannelRequest(desk, *request) : 0;
    // Chain 0 stands for a refusal only when a request was given; without one it is the normal
    // value, and the send goes ahead under arenaWatch.
    if (request != nullptr && chain == 0) return false;
    const WaitChannel channel = request != nullptr ? request->channel : WaitChannel::arenaWatch;
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, ask = std::move(ask)](OnlineClient& worker) {
            takeCachedState(worker, state);
            const bool ok = ask(worker);
            return OnlineClientAnswer{ok, worker};
        },
        [desk, channel, chain, answered = std::move(answered)](const OnlineClientAnswer& answer) {
            // The wait ends before the session check, otherwise an answer from an ended session
            // would leave the channel busy.
            endRequest(desk.waits, channel, chain);
            if (!answerForSameSession(desk.client, answer.state)) return;
            // A failed ask passes no read group, so its answer does not count as a fresh arena
            // status.
            takeQueueAnswer(desk.online, desk.client, answer.state, answer.ok ? READ_PVP : 0u);
            // The state is already taken over here, so the callback sees the new status; an empty
            // callback is allowed.
            if (answered) answered(answer.ok);
        },
        kind);
    return true;
}

}  // namespace vn
