/*
 * Tracks the online requests under way, one wait per channel, and tells the screens what is still
 * pending. beginRequest claims a channel and returns a chain number; the answer brings that number
 * back to advanceRequest, requestShown or endRequest, which act only if it is still the channel's
 * current chain. Zero is never a live chain: it stands for a refused start or an idle channel.
 * markWaitingControls then turns the same waits into pending marks and refusal words on a screen's
 * controls. All state lives in the OnlineWaits the caller passes in.
 */
#include "game/rules/online_wait.h"

#include "core/social_card_buttons.h"

namespace vn {

namespace {

bool waiting(const OnlineWait& wait) { return wait.what != OnlineWaitFor::nothing; }

// The listed waits hold the player until they end. Everything else may be left, an idle wait
// included, and so may a new enumerator unless it is added to this list.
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

// Frees the channel but keeps lastChain, so the next chain gets a fresh number and a late answer
// to this one can't match it. The screen and the control's code and argument stay behind unread,
// since waiting() is false from here on.
void endWait(OnlineWait& wait) {
    wait.what = OnlineWaitFor::nothing;
    wait.chain = 0;
    wait.control = ControlAction::none;
}

// The control that sent the wait's request is pending while it is out, on the screen it was sent
// from, whenever the player comes back to it.
void markPendingControl(ControlList& controls, const OnlineWait& wait, UiScreen shown) {
    // A wait without a control, such as one ended by endWait, must not go on to the loop: it would
    // match controls whose action is none.
    if (!waiting(wait) || wait.screen != shown || wait.control == ControlAction::none) return;
    for (UiControl& c : controls) {
        // Action, code and argument all have to match, because several controls can share one
        // action and differ only in the argument, as the quick emoji buttons do.
        if (c.action != wait.control || c.code != wait.controlCode || c.argument != wait.controlArgument) continue;
        c.pending = true;
        c.refusal = busyWords(wait);  // a press on it again says what it still waits for
    }
}

}  // namespace

// Copies the control's identity instead of keeping the pointer, so the control list may be rebuilt
// while the request is out. With a null control the record keeps its default control fields.
OnlineRequestRecord onlineRequest(OnlineWaitFor what, WaitChannel channel, const UiControl* control) {
    OnlineRequestRecord request;
    request.what = what;
    request.channel = channel;
    if (control != nullptr) {
        request.control = control->action;
        request.controlCode = control->code;
        request.controlArgument = control->argument;
    }
    return request;
}

// The enumerator's value is the index into channels and isn't checked, so the array needs a slot
// for each WaitChannel.
OnlineWait& waitOn(OnlineWaits& waits, WaitChannel channel) {
    return waits.channels[static_cast<std::size_t>(channel)];
}
const OnlineWait& waitOn(const OnlineWaits& waits, WaitChannel channel) {
    return waits.channels[static_cast<std::size_t>(channel)];
}
bool channelBusy(const OnlineWaits& waits, WaitChannel channel) { return waiting(waitOn(waits, channel)); }

// On these channels a new request may start while another is out. The wait follows only the
// newest, so the answer to an earlier one no longer matches in endRequest and returns false there.
bool channelTakesSeveral(WaitChannel channel) {
    return channel == WaitChannel::colorSave || channel == WaitChannel::chat;
}

// A channel not listed here counts as foreground, so a new background channel has to be added by
// hand.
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

// Claims the channel without asking whether it is busy; beginRequest is the one that asks. A chain
// already running there is superseded: if it was 4, the new one is 5, and an answer carrying 4 is
// ignored from then on.
std::uint64_t takeOverChannel(OnlineWaits& waits, const OnlineRequestRecord& request, UiScreen screen) {
    OnlineWait& wait = waitOn(waits, request.channel);
    wait.what = request.what;
    wait.screen = screen;
    // Counts up from lastChain, not chain, because endWait sets chain to 0 and counting from there
    // would hand out old numbers again.
    wait.chain = ++wait.lastChain;
    wait.control = request.control;
    wait.controlCode = request.controlCode;
    wait.controlArgument = request.controlArgument;
    return wait.chain;
}

// Returns 0 and changes nothing when the channel is busy and takes one request at a time. The
// caller must then send nothing, as no answer carrying 0 is accepted.
std::uint64_t beginRequest(OnlineWaits& waits, const OnlineRequestRecord& request, UiScreen screen) {
    if (channelBusy(waits, request.channel) && !channelTakesSeveral(request.channel)) return 0;
    return takeOverChannel(waits, request, screen);
}

// Changes only what is waited for. The chain number, screen and control stay, so the button that
// began the chain remains pending through its later steps.
void advanceRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, OnlineWaitFor what) {
    OnlineWait& wait = waitOn(waits, channel);
    if (chain != 0 && wait.chain == chain) wait.what = what;
}

// True only while the chain is current and the player is on the screen it began on. A false result
// doesn't end the wait; the channel stays busy until endRequest or endSessionWaits.
bool requestShown(const OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, UiScreen shown) {
    const OnlineWait& wait = waitOn(waits, channel);
    return waiting(wait) && chain != 0 && wait.chain == chain && wait.screen == shown;
}

// True for the one answer that closes the chain. A superseded answer, or a second one with the
// same number, gets false and leaves the channel's present wait alone.
bool endRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain) {
    OnlineWait& wait = waitOn(waits, channel);
    if (chain == 0 || wait.chain != chain) return false;
    endWait(wait);
    return true;
}

// Clears every channel at once. Because each lastChain survives, an answer still on its way from
// the ended session can't match a chain begun later.
void endSessionWaits(OnlineWaits& waits) {
    for (OnlineWait& wait : waits.channels) endWait(wait);
}

// A single wait that can't be left, on whichever channel, is enough to keep the player here.
bool waitsLeavable(const OnlineWaits& waits) {
    for (const OnlineWait& wait : waits.channels) {
        if (!leavable(wait)) return false;
    }
    return true;
}

std::optional<WaitChannel> channelOfAction(ControlAction action) {
    using enum WaitChannel;
    // The rows of VN_CONTROL_ACTIONS are expanded inside this function, so their channel column is
    // looked up among the names in scope here: this one and the WaitChannel enumerators.
    constexpr std::optional<WaitChannel> NONE{};
    // Read from the one list that declares the actions, row for row.
    constexpr std::optional<WaitChannel> channels[] = {
#define VN_ACTION_CHANNEL(name, channel) channel,
        VN_CONTROL_ACTIONS(VN_ACTION_CHANNEL)
#undef VN_ACTION_CHANNEL
    };
    // Indexed by the action's value with no range check, so the list must hold a row for each
    // action, in the order of the enum.
    return channels[static_cast<std::size_t>(action)];
}

// A chatSend wait gives "WAIT // SENDING MESSAGE...", while one without words, such as arenaWatch,
// gives "WAIT // SERVICE BUSY".
std::string busyWords(const OnlineWait& wait) {
    const std::string words = onlineWaitWords(wait.what);
    return "WAIT // " + (words.empty() ? std::string("SERVICE BUSY") : words);
}

namespace {

// Buttons that share an action with requests but send none: the expansion question's NO and a
// card's BACK. They stay pressable whatever is out, as Esc does.
bool asksNothing(const UiControl& c) {
    // The action alone can't tell these buttons from their neighbours that do send a request, so
    // the argument decides.
    switch (c.action) {
        case ControlAction::answerExpansion: return c.argument == 0;
        case ControlAction::playerCardAction: return c.argument == static_cast<std::int64_t>(PlayerCardAction::back);
        case ControlAction::friendCardAction: return c.argument == static_cast<std::int64_t>(FriendCardAction::back);
        default: return false;
    }
}

}  // namespace

// Works in two passes, and the order matters. The first marks the controls that sent the waiting
// requests; the second gives a refusal to other controls that need a busy channel. The first must
// be complete across the channels, because the second skips pending controls to keep the words of
// their own wait.
void markWaitingControls(ControlList& controls, const OnlineWaits& waits, UiScreen shown) {
    for (const OnlineWait& wait : waits.channels) markPendingControl(controls, wait, shown);
    for (UiControl& c : controls) {
        if (c.pending || asksNothing(c)) continue;
        const std::optional<WaitChannel> channel = channelOfAction(c.action);
        // Controls stay pressable if they use no channel, one that takes several requests, or an
        // idle one. The rest get only a refusal and not the pending mark, since their own request
        // isn't the one out.
        if (!channel || channelTakesSeveral(*channel) || !channelBusy(waits, *channel)) continue;
        c.refusal = busyWords(waitOn(waits, *channel));
    }
}

// Returns a string literal, never null; it is empty for waits that say nothing. The switch has no
// default, so a compiler that warns about unhandled enumerators can point out a new wait without
// words.
const char* onlineWaitWords(OnlineWaitFor what) {
    switch (what) {
        case OnlineWaitFor::signIn: return "CONNECTING...";
        case OnlineWaitFor::worldEntry: return "ENTERING SAFE ROOM...";
        case OnlineWaitFor::roomEntry: return "CONNECTED // ENTERING YOUR SAFE ROOM";
        case OnlineWaitFor::marketOpen: return "OPENING MARKET...";
        case OnlineWaitFor::marketRead: return "READING MARKET...";
        case OnlineWaitFor::purchase: return "BUYING...";
        case OnlineWaitFor::sellOpen: return "READING INVENTORY...";
        case OnlineWaitFor::ownListingsRead: return "READING YOUR LISTINGS...";
        case OnlineWaitFor::historyRead: return "READING TRADE HISTORY...";
        case OnlineWaitFor::listing: return "LISTING...";
        case OnlineWaitFor::cancelListing: return "CANCELLING LISTING...";
        case OnlineWaitFor::dropboxOpen: return "OPENING DROPBOX...";
        case OnlineWaitFor::claim: return "CLAIMING...";
        case OnlineWaitFor::createOperative: return "CREATING OPERATIVE...";
        case OnlineWaitFor::deleteOperative: return "DELETING OPERATIVE...";
        case OnlineWaitFor::signOut: return "LOGGING OUT...";
        case OnlineWaitFor::quit: return "QUITTING // LEAVING ONLINE PLAY...";
        case OnlineWaitFor::partyAnswer: return "UPDATING PARTY...";
        case OnlineWaitFor::partyInvite: return "SENDING PARTY INVITE...";
        case OnlineWaitFor::socialRequest: return "SENDING REQUEST...";
        case OnlineWaitFor::channelSwitch: return "SWITCHING CHANNEL...";
        case OnlineWaitFor::visit: return "CONNECTING TO BASE...";
        case OnlineWaitFor::overlayRead: break;  // the overlay shows its old lists meanwhile
        case OnlineWaitFor::missionStart: return "DEPLOYING...";
        case OnlineWaitFor::missionEnd: return "SAVING PROGRESSION...";
        case OnlineWaitFor::tripHome: return "RETURNING TO BASE...";
        case OnlineWaitFor::arenaJoin: return "JOINING PVP QUEUE...";
        case OnlineWaitFor::arenaLeave: return "LEAVING PVP QUEUE...";
        case OnlineWaitFor::worldPresence:
        case OnlineWaitFor::arenaWatch:
        case OnlineWaitFor::realtimeReconnect:
        case OnlineWaitFor::runAmmunition:
        case OnlineWaitFor::relayActivation: break;  // in the background: the line keeps what it says
        case OnlineWaitFor::achievementClaim: return "CLAIMING ACHIEVEMENT...";
        case OnlineWaitFor::eventClaim: return "CLAIMING EVENT REWARD...";
        case OnlineWaitFor::titleEquip: return "EQUIPPING TITLE...";
        case OnlineWaitFor::shopPurchase: return "ACQUIRING REQUISITION...";
        case OnlineWaitFor::creditOrder: return "CREATING CHECKOUT...";
        case OnlineWaitFor::roomLeave: return "LEAVING SAFE ROOM...";
        case OnlineWaitFor::styleOpen: return "OPENING STYLE LOCKER...";
        case OnlineWaitFor::styleTitles: return "READING TITLES...";
        case OnlineWaitFor::styleWear: return "UPDATING STYLE...";
        case OnlineWaitFor::colorSave: return "SAVING COLOR...";
        case OnlineWaitFor::decorPlace: return "PLACING DECOR...";
        case OnlineWaitFor::decorMove: return "MOVING DECOR...";
        case OnlineWaitFor::decorRemove: return "REMOVING DECOR...";
        case OnlineWaitFor::moduleMove: return "MOVING MODULE...";
        case OnlineWaitFor::roomExpansion: return "BUILDING NEW ROOM...";
        case OnlineWaitFor::storageOpen: return "READING INVENTORY...";
        case OnlineWaitFor::equip: return "EQUIPPING...";
        case OnlineWaitFor::itemMove: return "MOVING ITEM...";
        case OnlineWaitFor::stashExpand: return "EXPANDING STASH...";
        case OnlineWaitFor::salvage: return "SALVAGING...";
        case OnlineWaitFor::moduleUpgrade: return "UPGRADING MODULE...";
        case OnlineWaitFor::fabrication: return "FABRICATING...";
        case OnlineWaitFor::research: return "RESEARCHING...";
        case OnlineWaitFor::stationOpen: return "SYNCING STATION...";
        case OnlineWaitFor::packOpen: return "SYNCING FIELD PACK...";
        case OnlineWaitFor::missionLink: return "CONNECTING REALTIME...";
        case OnlineWaitFor::arenaLink: return "CONNECTING PVP REALTIME...";
        case OnlineWaitFor::deploymentPad: return "SYNCING DEPLOYMENT...";
        case OnlineWaitFor::modInstall: return "INSTALLING MOD...";
        case OnlineWaitFor::modRemove: return "REMOVING MOD...";
        case OnlineWaitFor::unequip: return "UNEQUIPPING...";
        case OnlineWaitFor::channelsRead: return "READING CHANNELS...";
        case OnlineWaitFor::playersRead: return "READING PLAYERS...";
        case OnlineWaitFor::friendsRead: return "READING FRIENDS...";
        case OnlineWaitFor::partyRead: return "READING PARTY...";
        case OnlineWaitFor::safeRoomMenuOpen: return "OPENING SAFE ROOM...";
        case OnlineWaitFor::adminRead: return "READING SERVER STATUS...";
        case OnlineWaitFor::routeUnlock: return "UNLOCKING ROUTE...";
        case OnlineWaitFor::chatSend: return "SENDING MESSAGE...";
        case OnlineWaitFor::respec: return "RECALIBRATING...";
        case OnlineWaitFor::nothing: break;
    }
    // Reached by the cases that break. busyWords builds a std::string from this result, so it has
    // to be an empty string and not a null pointer.
    return "";
}

}  // namespace vn
