/*
 * Carries a press in a room overlay to the service and its answer back to the status line. A wait
 * is opened on the room channel, the request runs on a worker client, and the answer closes the
 * wait before its session is compared with the current one.
 */
#include "game/room/room_overlay_requests_game.h"

#include "game/requests/service_desk_game.h"
#include "game/rules/service_error_words.h"

namespace vn {

// The temporary control gives the wait the action and argument it was pressed with. A chain of 0
// means no request began, and then the status line is left alone.
std::uint64_t beginRoomOverlayWait(const ServiceDesk& desk, OnlineWaitFor what, ControlAction action, std::int64_t argument) {
    UiControl pressed;
    pressed.action = action;
    pressed.argument = argument;
    const std::uint64_t chain = beginChannelRequest(desk, onlineRequest(what, WaitChannel::room, &pressed));
    if (chain != 0) say(desk, onlineWaitWords(what));
    return chain;
}

// The wait ends first, so an answer from a former session still closes its chain. The status line
// is cleared only while it shows this wait's own words; a later message stays.
bool endRoomOverlayWait(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, const OnlineClient& answered) {
    endRequest(desk.waits, WaitChannel::room, chain);
    if (answerForSameSession(desk.client, answered)) return true;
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
            const RequestAnswered answered =
                answerChannelRequest(desk, WaitChannel::room, chain, answer.ok, answer.state.lastError);
            if (!answerForSameSession(desk.client, answer.state)) {
                if (desk.online.statusText == onlineWaitWords(press.what)) say(desk, "");
                return;
            }
            // Runs for failed answers too, and before the words are chosen, since the reason is
            // read from desk.client afterwards.
            press.take(desk.client, answer.state);
            if (answered == RequestAnswered::unconfirmed) {
                say(desk, unconfirmedWords(press.failed, press.what));
            } else {
                say(desk, answer.ok ? press.done : press.failed + reasonInWords(desk.client.lastError));
            }
        },
        requestKindOf(press.what));
}

}  // namespace vn
