// The item screens' one request at a time, and the screens read afresh as they open.
#include "game/market/item_screen_requests_game.h"

#include "game/market/online_market_read.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_mirror.h"

namespace vn {

std::uint64_t beginMarketWait(const ServiceDesk& desk, OnlineWaitFor what, const UiControl& pressed) {
    const std::uint64_t chain = beginChannelRequest(desk, onlineRequest(what, WaitChannel::market, &pressed));
    // The waiting words go up only for a chain that was given out, so this function does not write
    // them for a press that sends nothing.
    if (chain != 0) say(desk, onlineWaitWords(what));
    return chain;
}

MarketAnswerUse endMarketWait(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, bool ok,
                              const OnlineClient& answered, UnconfirmedChecked checked) {
    // Asked before the answer is recorded: answerChannelRequest can end the wait that this looks
    // up by its chain.
    const bool current = requestShown(desk.waits, WaitChannel::market, chain, desk.frontend.ui);
    answerChannelRequest(desk, WaitChannel::market, chain, ok, answered.lastFailure, std::move(checked));
    // The waiting words go with the wait, whatever the answer opens (unless a newer wait shows them).
    if (!channelBusy(desk.waits, WaitChannel::market) && desk.online.statusText == onlineWaitWords(what)) say(desk, "");
    // The wait has ended by now even for an answer from a past session; only the state it brings
    // is refused.
    if (!answerForSameSession(desk.client, answered)) return MarketAnswerUse::none;
    return current ? MarketAnswerUse::shown : MarketAnswerUse::stateOnly;
}

MarketAnswerUse takeMarketAnswer(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, bool ok,
                                 const OnlineClient& answered, UnconfirmedChecked checked) {
    const MarketAnswerUse use = endMarketWait(desk, chain, what, ok, answered, std::move(checked));
    // Runs after the wait is ended and only past the session check, so an ended session's lists
    // and inventory never replace the present ones.
    if (use != MarketAnswerUse::none) takeMarketState(desk.client, answered);
    return use;
}

void readThenOpen(const ServiceDesk& desk, const UiControl& pressed, const MarketScreenRead& screen) {
    const std::uint64_t chain = beginMarketWait(desk, screen.what, pressed);
    if (chain == 0) return;
    // The read works from a copy of the client made here, so the game's own may change before the
    // answer comes.
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, read = screen.read](OnlineClient& worker) { return read(worker, state); },
        [desk, chain, screen](OnlineClientAnswer answer) {
            // For stateOnly, takeMarketAnswer has already stored what was read, so returning here
            // loses only the opening of the screen.
            if (takeMarketAnswer(desk, chain, screen.what, answer.ok, answer.state) != MarketAnswerUse::shown) return;
            if (!answer.ok) {
                say(desk, screen.failed + reasonInWords(desk.client.lastError));
                if (!screen.opensWhenReadFails) return;
            }
            // Also reached after a failed read when opensWhenReadFails is set.
            screen.open(desk);
        },
        requestKindOf(screen.what));
}

}  // namespace vn
