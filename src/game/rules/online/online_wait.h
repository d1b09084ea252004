// What the online entry screens wait for while a chain of requests is under way: which chain,
// the screen it was started on, and whether the player may still walk away from it. An answer
// carries the number of its chain; once the player left (or a newer chain began) it opens nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "core/ui_control.h"
#include "core/ui_screen.h"

namespace vn {

// Everything the game waits for from the service, each declared once with what it is to the
// request queue's order (read, write or leave: online_request_kind.h) and the words the status line
// says while it is out ("" when the line keeps what it says). The enum, requestKindOf and
// onlineWaitWords all read this list.
#define VN_ONLINE_WAITS(X) \
    X(nothing, write, "")                                                                                             \
    X(signIn, write, "CONNECTING...") /* the login and the operatives' looks */                                       \
    /* presence and the lists the safe room shows: nothing to undo when left */                                       \
    X(worldEntry, read, "ENTERING SAFE ROOM...")                                                                      \
    /* the room is asked for: the service holds a place in it, so it is seen through */                               \
    X(roomEntry, write, "CONNECTED // ENTERING YOUR SAFE ROOM")                                                       \
    X(marketOpen, read, "OPENING MARKET...") /* the inventory behind MARKET */                                        \
    X(marketRead, read, "READING MARKET...") /* a page of the market's listings */                                    \
    X(purchase, write, "BUYING...") /* a listing bought, then its page read again */                                  \
    /* The rest of the market and the dropbox: the screens the market menu opens, read as they */                     \
    /* open, and the player's own listings, the listing's cancel and a delivery's claim. */                           \
    X(sellOpen, read, "READING INVENTORY...") /* the inventory behind SELL */                                         \
    X(ownListingsRead, read, "READING YOUR LISTINGS...") /* the player's own listings behind MY LISTINGS */           \
    X(historyRead, read, "READING TRADE HISTORY...") /* the trade history */                                          \
    X(listing, write, "LISTING...") /* an item put up for sale, then the inventory read again */                      \
    /* an own listing cancelled, then the own listings and the inventory read again */                                \
    X(cancelListing, write, "CANCELLING LISTING...")                                                                  \
    X(dropboxOpen, read, "OPENING DROPBOX...") /* the inventory behind the dropbox, its deliveries with it */         \
    X(claim, write, "CLAIMING...") /* a delivery claimed from the dropbox */                                          \
    /* The operative bay's character calls, logging out and QUIT's leave. */                                          \
    X(createOperative, write, "CREATING OPERATIVE...") /* the new operative, then the world entry */                  \
    X(deleteOperative, write, "DELETING OPERATIVE...")                                                                \
    X(signOut, leave, "LOGGING OUT...") /* the room left, then the session: seen through */                           \
    /* what the service holds left before the game stops: seen through */                                             \
    X(quit, leave, "QUITTING // LEAVING ONLINE PLAY...")                                                              \
    /* Party and friend answers, visits and the room's top-bar reads. */                                              \
    X(partyAnswer, write, "UPDATING PARTY...") /* an invite accepted or declined, READY, LEAVE */                     \
    X(partyInvite, write, "SENDING PARTY INVITE...") /* an invite sent, then the party read again */                  \
    /* a friend added or accepted, a safe-room invite, knock or answer */                                             \
    X(socialRequest, write, "SENDING REQUEST...")                                                                     \
    X(channelSwitch, write, "SWITCHING CHANNEL...")                                                                   \
    X(visit, write, "CONNECTING TO BASE...") /* the service holds a place in the room once asked: seen through */     \
    X(overlayRead, read, "") /* the lists a top-bar overlay opens on: it shows the old ones meanwhile */              \
    /* A co-op mission's start and end, the trip home, the arena queue, the world map's presence. */                  \
    /* the deploy's requests up to the join: the service may hold an instance by then */                              \
    X(missionStart, write, "DEPLOYING...")                                                                            \
    /* progression, loot and leave saved, then what the room shows read */                                            \
    X(missionEnd, write, "SAVING PROGRESSION...")                                                                     \
    X(tripHome, write, "RETURNING TO BASE...") /* the own room asked for again after a mission or a match */          \
    X(arenaJoin, write, "JOINING PVP QUEUE...") /* the queue joined, then the arena status read */                    \
    X(arenaLeave, write, "LEAVING PVP QUEUE...") /* the queue left, then the arena status read */                     \
    X(worldPresence, read, "") /* the heartbeat and the lists the world map shows */                                  \
    X(arenaWatch, read, "") /* the arena status, read while queued or while the arena panel is open */                \
    /* The safe room's overlays: the records overlay's claims and titles, the shop's purchases. */                    \
    /* an achievement's reward claimed, the records read with it */                                                   \
    X(achievementClaim, write, "CLAIMING ACHIEVEMENT...")                                                             \
    X(eventClaim, write, "CLAIMING EVENT REWARD...") /* the community event's reward claimed */                       \
    X(titleEquip, write, "EQUIPPING TITLE...") /* a title equipped, the operatives read again */                      \
    /* a requisition offer bought, the records, looks and inventory read again */                                     \
    X(shopPurchase, write, "ACQUIRING REQUISITION...")                                                                \
    X(creditOrder, write, "CREATING CHECKOUT...") /* a credits package's checkout created */                          \
    /* The pause menu's LEAVE to the bay, LOG OUT during a mission, an arena match's end and the */                   \
    /* realtime reconnects. */                                                                                        \
    X(roomLeave, leave, "LEAVING SAFE ROOM...") /* the room left, then what the bay shows read: seen through */       \
    X(realtimeReconnect, write, "") /* a lost link's ticket asked again, in the background */                         \
    /* The style locker: STYLE's reads, the TITLES tab's, a skin or title worn, a colour saved. */                    \
    X(styleOpen, read, "OPENING STYLE LOCKER...") /* the look and the records the locker opens on */                  \
    X(styleTitles, read, "READING TITLES...") /* the titles behind the TITLES tab */                                  \
    X(styleWear, write, "UPDATING STYLE...") /* a skin or title put on or taken off */                                \
    X(colorSave, write, "SAVING COLOR...") /* a colour layer saved: several may be out, served in the order pressed */\
    /* The builder's saves: decor placed, moved or removed, a module moved, a new room built (from */                 \
    /* the builder or the upgrade grid; then the room's levels and layout are read). */                               \
    X(decorPlace, write, "PLACING DECOR...")                                                                          \
    X(decorMove, write, "MOVING DECOR...")                                                                            \
    X(decorRemove, write, "REMOVING DECOR...")                                                                        \
    X(moduleMove, write, "MOVING MODULE...")                                                                          \
    X(roomExpansion, write, "BUILDING NEW ROOM...")                                                                   \
    /* Secure storage and the workbench screens, and the room's station panels. */                                    \
    X(storageOpen, read, "READING INVENTORY...") /* the inventory behind SECURE STORAGE or WORKBENCH */               \
    X(equip, write, "EQUIPPING...") /* an item equipped from the storage list */                                      \
    X(itemMove, write, "MOVING ITEM...") /* an item moved between the field pack and the stash */                     \
    X(stashExpand, write, "EXPANDING STASH...") /* a stash page bought */                                             \
    X(salvage, write, "SALVAGING...") /* an item salvaged at the workbench screen */                                  \
    /* a room module upgraded, then the room's levels and the operatives read */                                      \
    X(moduleUpgrade, write, "UPGRADING MODULE...")                                                                    \
    X(fabrication, write, "FABRICATING...") /* a fabricator or blueprint recipe made */                               \
    X(research, write, "RESEARCHING...") /* an experiment run or an item reverse engineered */                        \
    /* The room's stations and the field pack opened online: they show what the game holds while */                   \
    /* what they show is read again. */                                                                               \
    X(stationOpen, read, "SYNCING STATION...") /* the inventory, blueprints or room levels behind a station panel */  \
    /* the inventory behind the field pack (its key or the top bar's GEAR) */                                         \
    X(packOpen, read, "SYNCING FIELD PACK...")                                                                        \
    /* The session server's handshake of a co-op deploy and of an arena match's start, a round a */                   \
    /* frame. */                                                                                                      \
    X(missionLink, write, "CONNECTING REALTIME...") /* the mission is joined by then: seen through */                 \
    X(arenaLink, write, "CONNECTING PVP REALTIME...")                                                                 \
    /* The deployment pad's reads and the run's ammunition taken from the pack. */                                    \
    /* the party, then READY for a member or the routes: the map shows meanwhile */                                   \
    X(deploymentPad, write, "SYNCING DEPLOYMENT...")                                                                  \
    X(runAmmunition, write, "") /* the rounds a run start takes from the pack: the run goes on meanwhile */           \
    /* The room's workbench and locker panels (equipping, moves and salvage there wait for equip, */                  \
    /* itemMove and salvage): a mod fitted or taken off, an item taken off. */                                        \
    X(modInstall, write, "INSTALLING MOD...")                                                                         \
    X(modRemove, write, "REMOVING MOD...")                                                                            \
    X(unequip, write, "UNEQUIPPING...")                                                                               \
    /* The hub's list screens and their hotkeys, the safe-room menu and the admin console: a list */                  \
    /* opens at once on what the game holds and the read fills it in; the menu opens once its */                      \
    /* inventory is in. */                                                                                            \
    X(channelsRead, read, "READING CHANNELS...")                                                                      \
    X(playersRead, read, "READING PLAYERS...")                                                                        \
    X(friendsRead, read, "READING FRIENDS...") /* the friends and the safe-room requests */                           \
    X(partyRead, read, "READING PARTY...") /* the party and the mission */                                            \
    X(safeRoomMenuOpen, read, "OPENING SAFE ROOM...")                                                                 \
    X(adminRead, read, "READING SERVER STATUS...")                                                                    \
    /* The deployment map's route unlock. */                                                                          \
    X(routeUnlock, write, "UNLOCKING ROUTE...") /* the route bought, then the routes and the room's scrap read */     \
    /* Chat lines and the skill respec: lines may be several out, served in the order sent. */                        \
    X(chatSend, write, "SENDING MESSAGE...")                                                                          \
    X(respec, write, "RECALIBRATING...")                                                                              \
    /* A mission relay's activation in a run, in the background. */                                                   \
    X(relayActivation, write, "")

enum class OnlineWaitFor {
#define VN_WAIT_NAME(name, kind, words) name,
    VN_ONLINE_WAITS(VN_WAIT_NAME)
#undef VN_WAIT_NAME
};


// What a spending request spends, as the game holds it: the scrap, the credits and each stack's
// id, count and place. Read as it is sent, and again once the check of an unconfirmed request
// is in: whatever it spends has moved by then only if it went through.
struct HeldStack {
    std::string uuid;
    std::int32_t quantity = 0;
    std::string location;
    bool operator==(const HeldStack&) const = default;
};
struct SpendingBalance {
    std::int64_t scrap = 0;
    std::int64_t credits = 0;
    std::vector<HeldStack> items;  // in the order of their ids
    bool operator==(const SpendingBalance&) const = default;
};
SpendingBalance spendingBalanceOf(std::int64_t scrap, std::int64_t credits, const std::vector<OnlineInventoryItem>& items);

// A request as it is sent: what it asks, the channel it holds and the control that sent it (none
// for a key or a step of the game's own). Its place in the queue's order follows from what
// (requestKindOf).
struct OnlineRequestRecord {
    OnlineWaitFor what = OnlineWaitFor::nothing;
    WaitChannel channel = WaitChannel::entry;
    ControlAction control = ControlAction::none;
    std::uint8_t controlCode = 0;  // a family's own action under control (UiControl::code)
    std::int64_t controlArgument = 0;
    bool spends = false;  // it spends credits, scrap or items (waitSpends, or the control's own word)
    SpendingBalance balance;  // what the game held as it was sent, for a request that spends
};
// The record of a request for what on channel, sent by control (or by none).
OnlineRequestRecord onlineRequest(OnlineWaitFor what, WaitChannel channel, const UiControl* control = nullptr);

// One channel of the table: the request out on it, if any.
struct OnlineWait {
    OnlineWaitFor what = OnlineWaitFor::nothing;
    UiScreen screen = UiScreen::Title;  // where it was started
    std::uint64_t chain = 0;            // the chain in progress, counted up from 1
    std::uint64_t lastChain = 0;
    // The control that sent it, shown as working until the answer is in.
    ControlAction control = ControlAction::none;
    std::uint8_t controlCode = 0;
    std::int64_t controlArgument = 0;
    bool spends = false;
    // A spending request given up at its time limit: the service may still have done it, so the
    // wait stays until what the service did is read (settleRequest).
    bool unconfirmed = false;
    SpendingBalance balance;  // what the game held as a spending request was sent
};

// The one table of what the game waits for from the service, a row per channel.
struct OnlineWaits {
    std::array<OnlineWait, WAIT_CHANNEL_COUNT> channels{};
};

OnlineWait& waitOn(OnlineWaits& waits, WaitChannel channel);
const OnlineWait& waitOn(const OnlineWaits& waits, WaitChannel channel);
bool channelBusy(const OnlineWaits& waits, WaitChannel channel);
// Whether several requests may be out on channel at once (served in the order sent).
bool channelTakesSeveral(WaitChannel channel);
// Whether channel's requests are the game's own, in the background: they say nothing while out.
bool channelInBackground(WaitChannel channel);

// Sends request on its channel from screen: its number for the answer to carry, or 0 when the
// channel's request is still out and it takes one at a time (nothing is to be sent then).
std::uint64_t beginRequest(OnlineWaits& waits, const OnlineRequestRecord& request, UiScreen screen);
// The same, taking the channel over from a request still out, whose answer then finds its chain
// gone (an opening read for another screen, QUIT over LOG OUT's leave).
std::uint64_t takeOverChannel(OnlineWaits& waits, const OnlineRequestRecord& request, UiScreen screen);
// The chain on channel goes on to its next step: the same chain, now waiting for what.
void advanceRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, OnlineWaitFor what);
// True while chain is the request out on channel and the screen it was sent from is shown: only
// then may its answer open something. Its wait lasts wherever the player goes meanwhile.
bool requestShown(const OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, UiScreen shown);
// The one rule that ends a wait: the answer of chain on channel is in (a request given up is
// answered too). True when it was the request out there.
bool endRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain);
// Whether what spends credits, scrap or items on the service: given up at its time limit, such a
// request may still go through, so it is not to be sent again before that is known.
bool waitSpends(OnlineWaitFor what);
// How an answer left its wait.
enum class RequestAnswered {
    notOut,       // not the request out on its channel: its chain is gone
    ended,        // the wait is over
    unconfirmed,  // a spending request the service did not answer in time: the wait stays
};
// The answer of chain on channel is in; timedOut when the service did not answer within its time
// limit. A spending request so given up stays out, unconfirmed, until what the service did is
// read (confirmRequest); any other answer ends the wait as endRequest does.
RequestAnswered answerRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, bool timedOut);
// What the service did with the unconfirmed request of chain could not be read (the check failed
// otherwise than by a silence): its wait ends all the same. True when it was the request out there.
bool confirmRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain);
// How the check of an unconfirmed request found it.
enum class SpendSettled {
    notOut,       // not the unconfirmed request out on its channel: nothing is said
    wentThrough,  // what it spends moved: the service did it
    notThrough,   // all is as it was sent: the service never did it
};
// The balance and the items are read again after the unconfirmed request of chain (read): its wait
// ends, and it went through if anything it spends moved since it was sent.
SpendSettled settleRequest(OnlineWaits& waits, WaitChannel channel, std::uint64_t chain, const SpendingBalance& read);
// Whether channel holds a request given up unconfirmed (that of chain, in the second form).
bool requestUnconfirmed(const OnlineWaits& waits, WaitChannel channel);
bool requestUnconfirmed(const OnlineWaits& waits, WaitChannel channel, std::uint64_t chain);
// The label of the control whose request is unconfirmed: short enough for the narrowest box it
// takes (the shop's ACQUIRE ITEM); a press on it says the whole words.
inline constexpr const char* UNCONFIRMED_LABEL = "UNCONFIRMED";
inline constexpr const char* UNCONFIRMED_WORDS = "WAIT // UNCONFIRMED // CHECKING...";
// The words once a spending request was given up at its time limit: the head of its failure's
// words ("SHOP ERROR: ", or the whole "UPGRADE ERROR // ...", cut at its first separator) and that
// it (the purchase, or whatever else it spent on) may still go through. Short enough for the
// status line with the longest head.
std::string unconfirmedWords(const std::string& failedHead);
// The words once the check found an unconfirmed request never went through: the same head, and
// that nothing was spent.
std::string notThroughWords(const std::string& failedHead);
// Signing out and a lost session end every wait: what arrives for them then opens nothing.
void endSessionWaits(OnlineWaits& waits);
// Esc and BACK leave a waiting screen only where nothing is left half done on any channel: not
// while the room is asked for, nor while online play is being left.
bool waitsLeavable(const OnlineWaits& waits);

// The channel a control's action sends its request on; nullopt for one that asks nothing.
std::optional<WaitChannel> channelOfAction(ControlAction action);
// The controls read the table: the control that sent a request out on the screen shown is
// pending (drawn working); a control whose action needs a channel whose request is out takes no
// press, is drawn dim, and a press on it says why (refusal).
void markWaitingControls(ControlList& controls, const OnlineWaits& waits, UiScreen shown);
// What a press says when its channel's request is out.
std::string busyWords(const OnlineWait& wait);
// The status line while it waits.
const char* onlineWaitWords(OnlineWaitFor what);
// The words of the wait the status line keeps drawn while it is out, whatever line came after it:
// the first channel's, in the table's order, whose request says something while out (none in the
// background; none given up unconfirmed, whose own line says so). "" when no such wait is out.
std::string outstandingWaitWords(const OnlineWaits& waits);

}  // namespace vn
