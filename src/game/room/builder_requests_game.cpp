/*
 * Carries one builder save from the press to its answer. sendBuilderPress opens a chain on the
 * builder channel, queues the save and returns; the answer's handler then settles the chain, takes
 * the new state and sets the status line. markBuilderPending reads the same waits to mark the
 * panel's controls.
 */
#include "game/room/builder_requests_game.h"

#include "game/requests/service_desk_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/service_error_words.h"

namespace vn {

bool sendBuilderPress(const StationContext& ctx, BuilderPress press) {
    const ServiceDesk& desk = ctx.desk;
    UiControl pressed;
    pressed.action = press.control;
    pressed.argument = press.argument;
    const std::uint64_t chain = beginChannelRequest(desk, onlineRequest(press.what, WaitChannel::builder, &pressed));
    // A zero chain means the channel gave no place to this press, so nothing is queued.
    if (chain == 0) return false;
    say(desk, onlineWaitWords(press.what));
    // The job works on its own copies of the client and the save, and the handler keeps ctx and
    // press by value, as both can run after this function has returned.
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, save = press.save](OnlineClient& worker) { return askBuilderSave(worker, state, save); },
        [ctx, chain, press](OnlineClientAnswer answer) {
            const ServiceDesk& desk = ctx.desk;
            // Settled unconfirmed (the new room's levels read again): said as its answer would.
            answerChannelRequest(desk, WaitChannel::builder, chain, answer.ok, answer.state.lastFailure,
                                 [ctx, press](SpendSettled settled) {
                                     if (settled == SpendSettled::notThrough) say(ctx.desk, notThroughWords(press.failed));
                                     if (settled != SpendSettled::wentThrough) return;
                                     say(ctx.desk, press.done);
                                     if (press.then) press.then(ctx);
                                 });
            // An answer for another session leaves the client's state alone, and clears the status
            // line only if it still shows this press's waiting words.
            if (!answerForSameSession(desk.client, answer.state)) {
                if (desk.online.statusText == onlineWaitWords(press.what)) say(desk, "");
                return;
            }
            takeBuilderState(desk.client, answer, press.save.expansion);
            // Asked before answer.ok, so an unconfirmed save is not reported as failed; press.then
            // is left to the settling handler above.
            if (requestUnconfirmed(desk.waits, WaitChannel::builder, chain)) {
                say(desk, unconfirmedWords(press.failed));
                return;
            }
            if (!answer.ok) {
                say(desk, press.failed + reasonInWords(desk.client.lastError));
                return;
            }
            say(desk, press.done);
            if (press.then) press.then(ctx);
        },
        requestKindOf(press.what));
    // True says the save was queued, not that it went through.
    return true;
}

void markBuilderPending(const ServiceDesk& desk, ControlList& controls) {
    markWaitingControls(controls, desk.waits, desk.frontend.ui);
}

}  // namespace vn
