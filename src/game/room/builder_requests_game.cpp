#include "game/room/builder_requests_game.h"

#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/service_error_words.h"

namespace vn {

bool sendBuilderPress(Game& game, BuilderPress press) {
    UiControl pressed;
    pressed.action = press.control;
    pressed.argument = press.argument;
    const std::uint64_t chain = beginChannelRequest(serviceDeskOf(game), onlineRequest(press.what, WaitChannel::builder, &pressed));
    if (chain == 0) return false;
    game.setOnlineStatus(onlineWaitWords(press.what));
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, save = press.save](OnlineClient& worker) {
            return askBuilderSave(worker, state, save);
        },
        [&game, chain, press](OnlineClientAnswer answer) {
            endRequest(game.waits, WaitChannel::builder, chain);
            if (!answerForSameSession(game.onlineClient, answer.state)) {
                if (game.online.statusText == onlineWaitWords(press.what)) game.setOnlineStatus("");
                return;
            }
            takeBuilderState(game.onlineClient, answer, press.save.expansion);
            if (!answer.ok) {
                game.setOnlineStatus(press.failed + reasonInWords(game.onlineClient.lastError));
                return;
            }
            game.setOnlineStatus(press.done);
            if (press.then) press.then(game);
        },
        requestKindOf(press.what));
    return true;
}

void markBuilderPending(const ServiceDesk& desk, ControlList& controls) {
    markWaitingControls(controls, desk.waits, desk.frontend.ui);
}

}  // namespace vn
