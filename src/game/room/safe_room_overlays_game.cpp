// The safe room's social, party, channels, records, shop and PvP arena overlays: their controls
// for the frame, and what a press on one does. A press runs only an enabled control's action; a
// blank point of the overlay runs nothing.
#include <string>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/room/room_context_game.h"
#include "game/requests/room_overlay_requests_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/storage/shop_purchases_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/world/pvp_queue_wait.h"
#include "game/rules/safe_room/requisition_offers.h"
#include "game/room/safe_room_overlays.h"
#include "game/rules/service_error_words.h"
#include "game/rules/safe_room/session_event_claim.h"
#include "game/service/online_records_read.h"

namespace vn {

namespace {

// Turns the online client's records and the overlay state kept on the service desk into the open
// overlay's control list, and carries out presses on that list. A pointer press builds the list,
// finds the index under the point and goes through the same path as a press by index, which hands
// an enabled control to the action switch. The switch changes shared overlay or arena state, sends
// a request, or returns the control in a GameStep for another family to answer. The list is built
// anew from that state, so actions change the state and never the list.
int overlayCountOf(const auto& list) { return static_cast<int>(list.size()); }

}  // namespace

// Copies the scalars and points the spans at the client's own lists, so the snapshot is good only
// while those lists stay unchanged; it lives no longer than this call.
ControlList safeRoomOverlayControls(const RoomContext& room) {
    const OnlineRuntimeState& online = room.desk.online;
    const OnlineClient& onlineClient = room.desk.client;
    SafeRoomOverlaysState s;
    s.overlay = online.openOverlay;
    // Any tab value other than SOCIAL_TAB_FRIENDS is shown as the players tab.
    s.socialTab = online.overlayTab == SOCIAL_TAB_FRIENDS ? SOCIAL_TAB_FRIENDS : SOCIAL_TAB_PLAYERS;
    s.players = onlineClient.players;
    s.friends = onlineClient.friends;
    s.playersCursor = online.playersCursor;
    s.friendsCursor = online.friendsCursor;
    s.partyId = onlineClient.partyId;
    s.partyLeaderId = onlineClient.partyLeaderId;
    s.partyMembers = onlineClient.partyMembers;
    // The player's own member is found by character id. With no such member in the list, selfReady
    // keeps its false default; a member who is ready but offline counts as not ready too.
    for (const OnlinePartyMember& m : onlineClient.partyMembers) {
        if (m.id == onlineClient.characterId) s.selfReady = m.online && m.ready;
    }
    s.partyInvites = onlineClient.partyInvites;
    s.channels = onlineClient.channels;
    s.currentChannel = onlineClient.channel;
    s.channelPage = online.channelPage;
    s.achievements = onlineClient.achievements;
    s.titles = onlineClient.titles;
    // Tells the builder only that an event exists; a claim later takes the front one of the same
    // list.
    s.eventShown = !onlineClient.events.empty();
    s.recordsPage = online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE];
    s.recordsSelection = online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION];
    s.offers = onlineClient.requisitionItems;
    s.packages = onlineClient.tcPackages;
    s.shopTab = online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB];
    s.shopPage = online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE];
    s.shopSelection = online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER];
    // The selection can be -1, or past the end once a reload shortens the list, so it is checked
    // before indexing. With 5 offers, 4 is looked up, while 5 leaves chosenOfferOwned false.
    if (s.shopSelection >= 0 && s.shopSelection < overlayCountOf(onlineClient.requisitionItems)) {
        s.chosenOfferOwned = requisitionOwned(onlineClient.requisitionItems[static_cast<std::size_t>(s.shopSelection)],
                                              onlineClient.customization, onlineClient.titles);
    }
    s.spendingUnderWay = online.spendingRequestPending;
    s.pvpMode = room.pvp.queueMode;
    s.pvpRanked = room.pvp.queueRanked;
    s.pvpQueued = onlineClient.pvp.queued;
    if (s.pvpQueued) {
        const std::uint64_t joined = room.pvp.queueJoinedAtMs;
        const std::uint64_t now = room.nowMs();
        // Both times are unsigned, so subtracting a later join time would wrap to a huge wait.
        // Joined at 5000 and now 12000 gives 7000 ms; an unset join time, or now at 4000, gives 0.
        s.pvpQueueWords = pvpQueueWaitWords(joined != 0 && now > joined ? now - joined : 0);
    }
    s.focus = online.overlayFocus;
    // This is the overload taking the plain state, not a recursive call.
    ControlList controls = vn::safeRoomOverlayControls(s);
    // Waiting marks are laid over the finished list, since the state above carries no record of
    // the desk's waits.
    markWaitingControls(controls, room.desk.waits, room.desk.frontend.ui);
    return controls;
}

GameStep pressSafeRoomOverlayControl(const RoomContext& room, float hx, float hy) {
    const ControlList controls = safeRoomOverlayControls(room);
    // The hit test and the press use the same list, so the index found still names the control the
    // player pressed.
    return pressOverlayControl(room, controls, controlAt(controls, hx, hy));
}

// The action's result comes back through step, which the first callback fills by reference; if no
// action runs, step stays at its default. The second callback builds the list again from current
// state, because an action may have changed the overlay, tab or page that the old list was built
// from.
GameStep pressOverlayControl(const RoomContext& room, const ControlList& controls, int at) {
    GameStep step;
    const bool ran = pressControlAt(
        controls, at, room.desk.online.overlayFocus,
        [&room, &step](const UiControl& control) { step = runSafeRoomOverlayAction(room, control); },
        [&room] { return safeRoomOverlayControls(room); });
    if (ran) return step;
    sayPressRefusal(room.desk, controls, at);
    // READY and LEAVE are dim outside a party: a press on either says why, and sends nothing.
    if (at < 0 || at >= overlayCountOf(controls)) return step;
    const UiControl& pressed = controls[static_cast<std::size_t>(at)];
    // Only these two party buttons get the extra line, and only when dim with a party id below 1;
    // other dim controls have just the general refusal above.
    const bool partyButton = pressed.action == ControlAction::toggleReady || pressed.action == ControlAction::leaveParty;
    if (partyButton && !pressed.enabled && room.desk.client.partyId < 1) say(room.desk, "NO ACTIVE PARTY");
    return step;
}

// Both conditions are needed: an overlay can be open while another panel holds the keys.
bool overlayTakesKeys(const RoomContext& room) {
    return room.desk.online.openOverlay != PANEL_OVERLAY_NONE && room.panelTakingKeys == HudPanel::Overlay;
}

bool topBarTakesKeys(const RoomContext& room) { return room.panelTakingKeys == HudPanel::TopBar; }

// Overlays without pages fall through to the default and ignore the step.
void stepSafeRoomOverlayPage(const RoomContext& room, int step) {
    OnlineRuntimeState& online = room.desk.online;
    const OnlineClient& onlineClient = room.desk.client;
    switch (online.openOverlay) {
        case PANEL_OVERLAY_CHANNELS:
            online.channelPage = pageAfterStep(online.channelPage, step, overlayCountOf(onlineClient.channels),
                                               CHANNELS_OVERLAY_PER_PAGE);
            break;
        case PANEL_OVERLAY_RECORDS: {
            std::int32_t& page = online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE];
            // Pages are counted over the achievements alone; titles add none. As page is a
            // reference, the selection below is computed from the page already stepped to: page 2
            // selects index 2 * RECORDS_ROWS_PER_PAGE.
            page = pageAfterStep(page, step, overlayCountOf(onlineClient.achievements), RECORDS_ROWS_PER_PAGE);
            online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION] = page * RECORDS_ROWS_PER_PAGE;
            break;
        }
        case PANEL_OVERLAY_SHOP: {
            std::int32_t& page = online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE];
            // Counts the requisition offers whichever shop tab is shown; the credit packages do
            // not enter into it.
            page = pageAfterStep(page, step, overlayCountOf(onlineClient.requisitionItems), SHOP_ITEMS_PER_PAGE);
            online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = page * SHOP_ITEMS_PER_PAGE;
            break;
        }
        default: break;
    }
}

// Acts on the first event only. An event that cannot be claimed sends nothing and has its reason
// said instead.
void claimSessionEventFromRecords(const RoomContext& room) {
    const OnlineClient& onlineClient = room.desk.client;
    if (onlineClient.events.empty()) return;
    const OnlineEventRecord event = onlineClient.events.front();  // a claim reloads the list
    if (sessionEventClaimable(event)) {
        // The request captures the event's id by value, so it does not depend on the list or on
        // this local copy when it runs.
        sendRoomOverlayPress(room.desk, {OnlineWaitFor::eventClaim, ControlAction::claimSessionEvent, 0,
                                     [id = event.id](OnlineClient& worker, const OnlineClient& game) {
                                         return askSessionEventClaim(worker, game, id);
                                     },
                                     takeRecordsState, "SESSION EVENT REWARD CLAIMED", "EVENT ERROR: "});
    } else {
        say(room.desk, sessionEventRefusal(event));
    }
}

void claimAchievementFromRecords(const RoomContext& room, int index) {
    const OnlineClient& onlineClient = room.desk.client;
    // An index outside the present list sends nothing and says nothing.
    if (index < 0 || index >= overlayCountOf(onlineClient.achievements)) return;
    const OnlineAchievement a = onlineClient.achievements[static_cast<std::size_t>(index)];  // a claim reloads the list
    sendRoomOverlayPress(room.desk, {OnlineWaitFor::achievementClaim, ControlAction::claimAchievement, index,
                                 [id = a.id](OnlineClient& worker, const OnlineClient& game) {
                                     return askAchievementClaim(worker, game, id);
                                 },
                                 takeRecordsState, "ACHIEVEMENT CLAIMED // " + a.name, "RECORD ERROR: "});
}

// Does not mark the title as worn itself; it only sends the request, with the id captured by value
// and the name copied into the success words.
void equipTitleFromRecords(const RoomContext& room, int index) {
    const OnlineClient& onlineClient = room.desk.client;
    if (index < 0 || index >= overlayCountOf(onlineClient.titles)) return;
    const OnlineTitle title = onlineClient.titles[static_cast<std::size_t>(index)];
    sendRoomOverlayPress(room.desk, {OnlineWaitFor::titleEquip, ControlAction::equipTitle, index,
                                 [id = title.id](OnlineClient& worker, const OnlineClient& game) {
                                     return askTitleEquip(worker, game, id);
                                 },
                                 takeRecordsState, "TITLE EQUIPPED // " + title.name, "TITLE ERROR: "});
}

// An empty step means the press was dealt with here, or that the action is unknown to the switch.
// A pressOverlayOfOtherFamily step means nothing was changed here and the caller must pass the
// control on.
GameStep runSafeRoomOverlayAction(const RoomContext& room, const UiControl& control) {
    OnlineRuntimeState& online = room.desk.online;
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        // Only the open overlay is cleared; pages, cursors and selections keep their values.
        case ControlAction::close: online.openOverlay = PANEL_OVERLAY_NONE; break;
        case ControlAction::showSocialTab: showSocialOverlayTab(online, argument); break;
        case ControlAction::chooseSocialRow:
            (online.overlayTab == SOCIAL_TAB_PLAYERS ? online.playersCursor : online.friendsCursor) = argument;
            break;
        // The social family answers the social and party rows and the channel switch.
        case ControlAction::socialAction:
        case ControlAction::visitPartyMember:
        case ControlAction::acceptPartyInvite:
        case ControlAction::toggleReady:
        case ControlAction::leaveParty:
        case ControlAction::switchChannel: return {.kind = GameStepKind::pressOverlayOfOtherFamily, .pressed = control};
        case ControlAction::pageStep: stepSafeRoomOverlayPage(room, argument); break;
        case ControlAction::chooseAchievement: online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION] = argument; break;
        case ControlAction::claimAchievement: claimAchievementFromRecords(room, argument); break;
        case ControlAction::claimSessionEvent: claimSessionEventFromRecords(room); break;
        case ControlAction::equipTitle: equipTitleFromRecords(room, argument); break;
        case ControlAction::showShopTab: online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB] = argument; break;
        // The argument is kept as an index into the whole offer list, not a row of the page, which
        // is how the control builder and the page step use it.
        case ControlAction::chooseShopOffer: online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = argument; break;
        // The storage family answers the shop's purchases.
        case ControlAction::buyShopOffer:
        case ControlAction::buyCreditPackage: return {.kind = GameStepKind::pressOverlayOfOtherFamily, .pressed = control};
        // The mode and the ranked flag are read when a join is pressed and copied into that
        // request, so changing them afterwards does not alter a request already sent.
        case ControlAction::choosePvpMode: room.pvp.queueMode = argument; break;
        case ControlAction::toggleRankedQueue: room.pvp.queueRanked = !room.pvp.queueRanked; break;
        // The same control serves both ways: the client's queued flag at the moment of the press
        // decides between leaving and joining.
        case ControlAction::joinOrLeavePvpQueue: joinOrLeavePvpQueue(room, control); break;
        default: break;
    }
    return {};
}

}  // namespace vn
