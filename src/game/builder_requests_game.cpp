/*
 * Sends one builder save at a time and applies its answer. A press opens the wait in
 * game.builderWait, the request works on copies, and the answer closes the wait, takes the new
 * state and reports the result.
 */
#include "game/builder_requests.h"

#include "game/game.h"
#include "game/rules/service_error_words.h"

namespace vn {

bool builderSaveOut(const Game& game) { return onlineWaiting(game.builderWait); }

void sendBuilderPress(Game& game, BuilderPress press) {
    if (builderSaveOut(game)) return;
    UiControl pressed;
    pressed.action = press.control;
    pressed.argument = press.argument;
    const std::uint64_t chain = beginControlWait(game.builderWait, press.what, game.frontend.ui, pressed);
    game.setOnlineStatus(onlineWaitWords(press.what));
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, save = press.save](OnlineClient& worker) {
            // Uses the client state and save copied at the press, not the live game.
            return askBuilderSave(worker, state, save);
        },
        [&game, chain, press](OnlineClientAnswer answer) {
            // A later wait has another chain and must stay open.
            if (game.builderWait.chain == chain) endOnlineWait(game.builderWait);
            if (!answerForSameSession(game.onlineClient, answer.state)) {
                // Clears only this press's own waiting words, so a newer status survives.
                if (game.online.statusText == onlineWaitWords(press.what)) game.setOnlineStatus("");
                return;
            }
            // Taken before the ok check, so failed answers pass through it too.
            takeBuilderState(game.onlineClient, answer, press.save.expansion);
            if (!answer.ok) {
                game.setOnlineStatus(press.failed + reasonInWords(game.onlineClient.lastError));
                return;
            }
            game.setOnlineStatus(press.done);
            if (press.then) press.then(game);
        });
}

void markBuilderPending(const Game& game, ControlList& controls) {
    markPendingControl(controls, game.builderWait, game.frontend.ui);
}

}  // namespace vn
