#include "game/room/room_overlay_requests_game.h"

#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/service_error_words.h"

namespace vn {

std::uint64_t beginRoomOverlayWait(Game& game, OnlineWaitFor what, ControlAction action, std::int64_t argument) {
    UiControl pressed;
    pressed.action = action;
    pressed.argument = argument;
    const std::uint64_t chain = beginChannelRequest(serviceDeskOf(game), onlineRequest(what, WaitChannel::room, &pressed));
    if (chain != 0) game.setOnlineStatus(onlineWaitWords(what));
    return chain;
}

bool endRoomOverlayWait(Game& game, std::uint64_t chain, OnlineWaitFor what, const OnlineClient& answered) {
    endRequest(game.waits, WaitChannel::room, chain);
    if (answerForSameSession(game.onlineClient, answered)) return true;
    if (game.online.statusText == onlineWaitWords(what)) game.setOnlineStatus("");
    return false;
}

void sendRoomOverlayPress(Game& game, RoomOverlayPress press) {
    const std::uint64_t chain = beginRoomOverlayWait(game, press.what, press.control, press.argument);
    if (chain == 0) return;
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, ask = press.ask](OnlineClient& worker) { return ask(worker, state); },
        [&game, chain, press](OnlineClientAnswer answer) {
            if (!endRoomOverlayWait(game, chain, press.what, answer.state)) return;
            press.take(game.onlineClient, answer.state);
            game.setOnlineStatus(answer.ok ? press.done : press.failed + reasonInWords(game.onlineClient.lastError));
        },
        requestKindOf(press.what));
}

}  // namespace vn
