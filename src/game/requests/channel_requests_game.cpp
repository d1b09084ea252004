/*
 * Sends requests that each hold a wait channel, and settles that wait when the answer comes back.
 * Both entry points first obtain a chain number for the channel, then share one sending step that
 * carries the number into the answer. They differ when the channel is busy: a press is refused,
 * while an opening read takes the channel over unless the same read is already out.
 */
#include "game/requests/channel_requests_game.h"

#include "game/service/online_poll_answers.h"
#include "game/service/online_request_queue.h"

namespace vn {

namespace {

void sendOnChannel(const ServiceDesk& desk, std::uint64_t chain, WaitChannel channel, ChannelRequest request) {
    const char* words = onlineWaitWords(request.what);
    // A request without words leaves the status line as it was.
    if (*words != '\0') say(desk, words);
    const OnlineRequestKind kind = requestKindOf(request.what);
    sendOnlineRequest(
        desk.queue, desk.client, askOverGameState(desk.client, std::move(request.ask)),
        [desk, channel, chain, reads = request.reads, answered = std::move(request.answered)](OnlineClientAnswer answer) {
            // Must be asked before endRequest, because it looks at the wait that the next line
            // closes.
            const bool shown = requestShown(desk.waits, channel, chain, desk.frontend.ui);
            endRequest(desk.waits, channel, chain);
            // An answer from a session that ended meanwhile has nothing left to update.
            if (!answerForSameSession(desk.client, answer.state)) return;
            // Taken before the callback runs, so that answered already works on the updated
            // client.
            takeQueueAnswer(desk.online, desk.client, answer.state, reads);
            if (answered) answered(ChannelAnswer{answer.ok, shown});
        },
        kind);
}

}  // namespace

bool sendChannelRequest(const ServiceDesk& desk, WaitChannel channel, const UiControl& pressed, ChannelRequest request) {
    // A request a control sent says why it was not; an opening read of the game's own says nothing.
    const std::uint64_t chain = beginChannelRequest(desk, onlineRequest(request.what, channel, &pressed),
                                                    pressed.action != ControlAction::none);
    // Chain 0 means the channel was not obtained, so neither the status line nor the queue is
    // touched.
    if (chain == 0) return false;
    sendOnChannel(desk, chain, channel, std::move(request));
    return true;
}

void sendOpeningRead(const ServiceDesk& desk, WaitChannel channel, const UiControl& opener, ChannelRequest request) {
    const OnlineWait& wait = waitOn(desk.waits, channel);
    // The same opener means both action and argument match; the same action with another argument
    // takes the channel over.
    const bool ownReadOut =
        channelBusy(desk.waits, channel) && wait.control == opener.action && wait.controlArgument == opener.argument;
    if (ownReadOut) return;
    const std::uint64_t chain =
        takeOverChannel(desk.waits, onlineRequest(request.what, channel, &opener), desk.frontend.ui);
    sendOnChannel(desk, chain, channel, std::move(request));
}

}  // namespace vn
