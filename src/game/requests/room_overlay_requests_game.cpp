/*
 * Carries one overlay press from the key to its outcome. The press first claims the room channel
 * and gets a chain number, then its ask runs on the queue's worker, and the answer ends the wait
 * under that same number before the game's client takes what was read. A chain of 0 stops the
 * press before anything is queued.
 */
#include "game/requests/room_overlay_requests_game.h"

#include "game/requests/service_desk_game.h"
#include "game/rules/service_error_words.h"

namespace vn {

std::uint64_t beginRoomOverlayWait(const ServiceDesk& desk, OnlineWaitFor what, ControlAction action, std::int64_t argument) {
    UiControl pressed;
    pressed.action = action;
    pressed.argument = argument;
    const std::uint64_t chain = beginChannelRequest(desk, onlineRequest(what, WaitChannel::room, &pressed));
    // On 0 the busy words may just have been said, and the waiting words must not replace them.
    if (chain != 0) say(desk, onlineWaitWords(what));
    return chain;
}

bool endRoomOverlayWait(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, bool ok,
                        const OnlineClient& answered, UnconfirmedChecked checked) {
    // Runs before the session check, so the wait is answered even when the answer itself is then
    // dropped.
    answerChannelRequest(desk, WaitChannel::room, chain, ok, answered.lastFailure, std::move(checked));
    if (answerForSameSession(desk.client, answered)) return true;
    // Cleared only while the waiting words still stand; anything said since stays.
    if (desk.online.statusText == onlineWaitWords(what)) say(desk, "");
    return false;
}

void sendRoomOverlayPress(const ServiceDesk& desk, RoomOverlayPress press) {
    const std::uint64_t chain = beginRoomOverlayWait(desk, press.what, press.control, press.argument);
    if (chain == 0) return;
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, ask = press.ask](OnlineClient& worker) { return ask(worker, state); },
        [desk, chain, press](OnlineClientAnswer answer) {
            // Settled unconfirmed, what was read is taken already: the words say how it went.
            const UnconfirmedChecked settle = [desk, press](SpendSettled settled) {
                if (settled == SpendSettled::wentThrough) say(desk, press.done);
                if (settled == SpendSettled::notThrough) say(desk, notThroughWords(press.failed));
            };
            if (!endRoomOverlayWait(desk, chain, press.what, answer.ok, answer.state, settle)) return;
            press.take(desk.client, answer.state);
            // With the outcome still unknown, neither done nor failed is said here; settle says it
            // once the check is in.
            if (requestUnconfirmed(desk.waits, WaitChannel::room, chain)) {
                say(desk, unconfirmedWords(press.failed));
            } else {
                say(desk, answer.ok ? press.done : press.failed + reasonInWords(desk.client.lastError));
            }
        },
        requestKindOf(press.what));
}

}  // namespace vn
