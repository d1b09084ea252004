/*
 * Runs the table of requests that are out with the service, one row per channel. Sending writes
 * the request into its row and returns a chain number, which the answer brings back; an answer
 * whose number no longer matches the row changes nothing. A spending request that times out keeps
 * its row, marked unconfirmed, and confirmRequest or settleRequest then ends it. The control and
 * wording functions only read the table, to mark buttons as working or refused and to phrase what
 * is being waited for.
 */
#include "game/rules/online/online_wait.h"

#include <algorithm>

#include "core/social_card_buttons.h"
#include "game/rules/screens/controls.h"

namespace vn {

namespace {

bool waiting(const OnlineWait& wait) { return wait.what != OnlineWaitFor::nothing; }

// Lists the waits that must be seen through. The default lets the player leave, so a new wait of
// that kind has to be added here; a free row also lands there and blocks nothing.
bool leavable(const OnlineWait& wait) {
    switch (wait.what) {
        case OnlineWaitFor::roomEntry:
        case OnlineWaitFor::visit:
        case OnlineWaitFor::signOut:
        case OnlineWaitFor::roomLeave:
        case OnlineWaitFor::quit:
        case OnlineWaitFor::missionStart:
        case OnlineWaitFor::missionEnd:
        case OnlineWaitFor::missionLink:
        case OnlineWaitFor::tripHome: return false;
        default: return true;
    }
}

// Frees the row but keeps lastChain, so numbers are not reused: a late answer for chain 3 cannot
// match the next request, which gets 4. A free row has chain 0, which is why the functions taking
// a chain reject 0 first.
void endWait(OnlineWait& wait) {
    wait.what = OnlineWaitFor::nothing;
    wait.chain = 0;
    wait.control = ControlAction::none;
    wait.spends = false;
    wait.unconfirmed = false;
    wait.balance = {};
}

// The head of a failure's words, cut at its first separator ("SHOP ERROR: " -> "SHOP ERROR").
std::string failureHead(const std::string& failed) {
    // A separator that is not found gives npos, the largest value, so min picks the one that is
    // present, and with neither the whole text is kept. The loop below then trims what is left at
    // the end, as in "SHOP ERROR:" without its space.
    std::string head = failed.substr(0, std::min(failed.find(": "), failed.find(" // ")));
    while (!head.empty() && (head.back() == ' ' || head.back() == ':' || head.back() == '/')) head.pop_back();
    return head;
}

// The control that sent the wait's request is pending while it is out, on the screen it was sent
// from, whenever the player comes back to it.
void markPendingControl(ControlList& controls, const OnlineWait& wait, UiScreen shown) {
    if (!waiting(wait) || wait.screen != shown || wait.control == ControlAction::none) return;
    for (UiControl& c : controls) {
        // The action alone is not enough, since buttons can share one and differ only in code or
        // argument.
        if (c.action != wait.control || c.code != wait.controlCode || c.argument != wait.controlArgument) continue;
        c.pending = true;
        c.refusal = busyWords(wait);  // a press on it again says what it still waits for
        if (wait.unconfirmed) c.label = UNCONFIRMED_LABEL;
    }
}

}  // namespace

SpendingBalance spendingBalanceOf(std::int64_t scrap, std::int64_t credits, const std::vector<OnlineInventoryItem>& items) {
    SpendingBalance balance{scrap, credits, {}};
    for (const OnlineInventoryItem& item : items) balance.items.push_back({item.uuid, item.quantity, item.location});
    // Balances are compared item by item in order, so without the sort the same stacks read in
    // another order would look like a change.
    std::sort(balance.items.begin(), balance.items.end(),
              [](const HeldStack& a, const HeldStack& b) { return a.uuid < b.uuid; });
    return balance;
}

// The balance is left empty here. For a request that spends it has to be filled in before sending,
// because settleRequest compares against it.
OnlineRequestRecord onlineRequest(OnlineWaitFor what, WaitChannel channel, const UiControl* control) {
    OnlineRequestRecord request;
    request.what = what;
    request.channel = channel;
    request.spends = waitSpends(what);
    if (control != nullptr) {
        request.control = control->action;
        request.controlCode = control->code;
        request.controlArgument = control->argument;
        // The control can add spending to a request but cannot clear what waitSpends says.
        request.spends = request.spends || controlSpends(*control);
    }
    return request;
}

// The channel is the row's index and is not range-checked, so it must be a real channel.
OnlineWait& waitOn(OnlineWaits& waits, WaitChannel channel) {
    return waits.channels[static_cast<std::size_t>(channel)];
}
const OnlineWait& waitOn(const OnlineWaits& waits, WaitChannel channel) {
    return waits.channels[static_cast<std::size_t>(channel)];
}
bool channelBusy(const OnlineWaits& waits, WaitChannel channel) { return waiting(waitOn(waits, channel)); }

bool channelTakesSeveral(WaitChannel channel) {
    return channel == WaitChannel::colorSave || channel == WaitChannel::chat;
}

bool channelInBackground(WaitChannel channel) {
    switch (channel) {
        case WaitChannel::arenaWatch:
        case WaitChannel::link:
        case WaitChannel::presence:
        case WaitChannel::runAmmo:
        case WaitChannel::relay: return true;
        default: return false;
    }
}

std::uint64_t takeOverChannel(OnlineWaits& waits, const OnlineRequestRecord& request, UiScreen screen) {
    OnlineWait& wait = waitOn(waits, request.channel);
    wait.what = request.what;
    wait.screen = screen;
    // Counted up before use, so the first chain is 1 and 0 stays free to mean none.
    wait.chain = ++wait.lastChain;
    wait.control = request.control;
    wait.controlCode = request.controlCode;
    wait.controlArgument = request.controlArgument;
    wait.spends = request.spends;
    wait.unconfirmed = false;
    // A request that spends nothing clears the balance, so none is left over from the one it
    // replaced.
    wait.balance = request.spends ? request.balance : SpendingBalance{};
    return wait.chain;
}

std::uint64_t beginRequest(OnlineWaits& waits, const OnlineRequestRecord& request, UiScreen screen) {
    if (channelBusy(waits, request.channel) && !channelTakesSeveral(request.channel)) return 0;
    return takeOverChannel(waits, request, screen);
}

// Only what changes. The screen, control, spends flag and balance stay as sent, so a timeout in a
// later step is still judged by how the chain began.
void advanceRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, OnlineWaitFor what) {
    OnlineWait& wait = waitOn(waits, channel);
    if (chain != 0 && wait.chain == chain) wait.what = what;
}

bool requestShown(const OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, UiScreen shown) {
    const OnlineWait& wait = waitOn(waits, channel);
    return waiting(wait) && chain != 0 && wait.chain == chain && wait.screen == shown;
}

bool endRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain) {
    OnlineWait& wait = waitOn(waits, channel);
    if (chain == 0 || wait.chain != chain) return false;
    endWait(wait);
    return true;
}

// A new wait that spends belongs in this list unless its control says so itself; otherwise a
// timeout frees its channel at once and the request can be sent again.
bool waitSpends(OnlineWaitFor what) {
    switch (what) {
        case OnlineWaitFor::purchase:
        case OnlineWaitFor::listing:
        case OnlineWaitFor::shopPurchase:
        case OnlineWaitFor::stashExpand:
        case OnlineWaitFor::salvage:
        case OnlineWaitFor::moduleUpgrade:
        case OnlineWaitFor::fabrication:
        case OnlineWaitFor::research:
        case OnlineWaitFor::roomExpansion:
        case OnlineWaitFor::modInstall:
        case OnlineWaitFor::routeUnlock:
        case OnlineWaitFor::respec: return true;
        default: return false;
    }
}

RequestAnswered answerRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, bool timedOut) {
    OnlineWait& wait = waitOn(waits, channel);
    if (chain == 0 || wait.chain != chain) return RequestAnswered::notOut;
    if (timedOut && wait.spends) {
        // The chain and what are kept, so the channel stays busy against a second send and the
        // check can settle the request under the same number.
        wait.unconfirmed = true;
        return RequestAnswered::unconfirmed;
    }
    endWait(wait);
    return RequestAnswered::ended;
}

bool confirmRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain) {
    OnlineWait& wait = waitOn(waits, channel);
    // Requiring unconfirmed keeps this from ending a request that is still waiting for its first
    // answer.
    if (chain == 0 || wait.chain != chain || !wait.unconfirmed) return false;
    endWait(wait);
    return true;
}

SpendSettled settleRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, const SpendingBalance& read) {
    OnlineWait& wait = waitOn(waits, channel);
    if (chain == 0 || wait.chain != chain || !wait.unconfirmed) return SpendSettled::notOut;
    // Compared before endWait clears the stored balance. Sent with 500 credits and read back with
    // 380, the two differ and the request went through; equal scrap, credits and stacks mean it
    // did not.
    const bool moved = wait.balance != read;
    endWait(wait);
    return moved ? SpendSettled::wentThrough : SpendSettled::notThrough;
}

bool requestUnconfirmed(const OnlineWaits& waits, WaitChannel channel) {
    const OnlineWait& wait = waitOn(waits, channel);
    return waiting(wait) && wait.unconfirmed;
}

bool requestUnconfirmed(const OnlineWaits& waits, WaitChannel channel, std::uint64_t chain) {
    return chain != 0 && waitOn(waits, channel).chain == chain && requestUnconfirmed(waits, channel);
}

// "SHOP ERROR: " becomes "SHOP ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH". The fixed part
// takes 45 characters, which leaves 29 for the head within ONLINE_STATUS_MAX.
std::string unconfirmedWords(const std::string& failedHead) {
    return failureHead(failedHead) + " // NO ANSWER IN TIME // MAY STILL GO THROUGH";
}

std::string notThroughWords(const std::string& failedHead) {
    return failureHead(failedHead) + " // DID NOT GO THROUGH // NOTHING SPENT";
}

void endSessionWaits(OnlineWaits& waits) {
    for (OnlineWait& wait : waits.channels) endWait(wait);
}

bool waitsLeavable(const OnlineWaits& waits) {
    for (const OnlineWait& wait : waits.channels) {
        if (!leavable(wait)) return false;
    }
    return true;
}

std::optional<WaitChannel> channelOfAction(ControlAction action) {
    using enum WaitChannel;
    // The list's rows are pasted into the table below as bare channel names or NONE, so both must
    // be in scope here.
    constexpr std::optional<WaitChannel> NONE{};
    // Read from the one list that declares the actions, row for row.
    constexpr std::optional<WaitChannel> channels[] = {
#define VN_ACTION_CHANNEL(name, channel) channel,
        VN_CONTROL_ACTIONS(VN_ACTION_CHANNEL)
#undef VN_ACTION_CHANNEL
    };
    // Indexed by the action's own value, which holds only while the enum and the table follow the
    // same list in the same order.
    return channels[static_cast<std::size_t>(action)];
}

std::string busyWords(const OnlineWait& wait) {
    // Tested first because an unconfirmed wait still carries the what it was sent with.
    if (wait.unconfirmed) return UNCONFIRMED_WORDS;
    const std::string words = onlineWaitWords(wait.what);
    // Waits declared with empty words, such as overlayRead, say SERVICE BUSY instead.
    return "WAIT // " + (words.empty() ? std::string("SERVICE BUSY") : words);
}

namespace {

// Buttons that share an action with requests but send none: the expansion question's NO and a
// card's BACK. They stay pressable whatever is out, as Esc does.
bool asksNothing(const UiControl& c) {
    switch (c.action) {
        case ControlAction::answerExpansion: return c.argument == 0;
        case ControlAction::playerCardAction: return c.argument == static_cast<std::int64_t>(PlayerCardAction::back);
        case ControlAction::friendCardAction: return c.argument == static_cast<std::int64_t>(FriendCardAction::back);
        default: return false;
    }
}

}  // namespace

// The first pass marks the controls that sent a request, on their own screen only. The second
// refuses the others that need a busy channel, whichever screen its request came from; channels
// that take several requests are skipped, so another chat line can be sent while one is out.
void markWaitingControls(ControlList& controls, const OnlineWaits& waits, UiScreen shown) {
    for (const OnlineWait& wait : waits.channels) markPendingControl(controls, wait, shown);
    for (UiControl& c : controls) {
        if (c.pending || asksNothing(c)) continue;
        const std::optional<WaitChannel> channel = channelOfAction(c.action);
        if (!channel || channelTakesSeveral(*channel) || !channelBusy(waits, *channel)) continue;
        c.refusal = busyWords(waitOn(waits, *channel));
    }
}

const char* onlineWaitWords(OnlineWaitFor what) {
    switch (what) {
#define VN_WAIT_WORDS(name, kind, words) \
        case OnlineWaitFor::name: return words;
        VN_ONLINE_WAITS(VN_WAIT_WORDS)
#undef VN_WAIT_WORDS
    }
    return "";
}

std::string outstandingWaitWords(const OnlineWaits& waits) {
    for (std::size_t i = 0; i < waits.channels.size(); ++i) {
        const OnlineWait& wait = waits.channels[i];
        // The row index is the channel's value, so the cast recovers which channel this is.
        if (!waiting(wait) || wait.unconfirmed || channelInBackground(static_cast<WaitChannel>(i))) continue;
        const char* words = onlineWaitWords(wait.what);
        // A wait without words is passed over rather than ending the search, so it cannot hide the
        // words of a later channel.
        if (*words != '\0') return words;
    }
    return {};
}

}  // namespace vn
