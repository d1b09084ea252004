// The safe room's social, party, channels, records, shop and PvP arena overlays: their controls
// for the frame, and what a press on one does. A press runs only an enabled control's action; a
// blank point of the overlay runs nothing.
#include <string>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/storage/shop_purchases_game.h"
#include "game/room_overlay_requests.h"
#include "game/rules/controls.h"
#include "game/rules/online_storage_shop.h"
#include "game/rules/requisition_offers.h"
#include "game/rules/safe_room_overlays.h"
#include "game/rules/service_error_words.h"
#include "game/rules/session_event_claim.h"
#include "game/social/social_button_rules.h"
#include "game/service/online_records_read.h"

namespace vn {

namespace {

// Builds the control list for whichever safe room overlay is open and carries out presses on it.
// Drawing and pressing both start from safeRoomOverlayControls, which copies the client's lists
// and the overlay cursors into a state for the layout rule. A press is matched to a control,
// checked, and then dispatched by runSafeRoomOverlayAction. Some actions only change local
// cursors, tabs or pages, while others send a request. Record claims and title changes go through
// sendRoomOverlayPress with the words for success and failure.
int countOf(const auto& list) { return static_cast<int>(list.size()); }

}  // namespace

// Computes the controls anew from current state on each call and keeps no cached list. An index
// into a list returned earlier may therefore not fit one returned later.
ControlList Game::safeRoomOverlayControls() const {
    SafeRoomOverlaysState s;
    s.overlay = online.openOverlay;
    // Any tab value other than friends is treated as players, so the layout rule receives one of
    // exactly two tabs.
    s.socialTab = online.overlayTab == SOCIAL_TAB_FRIENDS ? SOCIAL_TAB_FRIENDS : SOCIAL_TAB_PLAYERS;
    s.players = onlineClient.players;
    s.friends = onlineClient.friends;
    s.playersCursor = online.playersCursor;
    s.friendsCursor = online.friendsCursor;
    s.partyId = onlineClient.partyId;
    s.partyLeaderId = onlineClient.partyLeaderId;
    s.partyMembers = onlineClient.partyMembers;
    for (const OnlinePartyMember& m : onlineClient.partyMembers) {
        // A member counts as ready only while also online. If the local character is not in the
        // list, selfReady keeps its default.
        if (m.id == onlineClient.characterId) s.selfReady = m.online && m.ready;
    }
    s.partyInvites = onlineClient.partyInvites;
    s.channels = onlineClient.channels;
    s.currentChannel = onlineClient.channel;
    s.channelPage = online.channelPage;
    s.achievements = onlineClient.achievements;
    s.titles = onlineClient.titles;
    s.eventShown = !onlineClient.events.empty();
    s.recordsPage = online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE];
    s.recordsSelection = online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION];
    s.offers = onlineClient.requisitionItems;
    s.packages = onlineClient.tcPackages;
    s.shopTab = online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB];
    s.shopPage = online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE];
    s.shopSelection = online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER];
    // The selection can point past the end after the offers reload with fewer entries, or be
    // negative. Checking both ends first keeps the index valid: with 5 offers only 0 to 4 are
    // looked up, and otherwise chosenOfferOwned keeps its default.
    if (s.shopSelection >= 0 && s.shopSelection < countOf(onlineClient.requisitionItems)) {
        s.chosenOfferOwned = requisitionOwned(onlineClient.requisitionItems[static_cast<std::size_t>(s.shopSelection)],
                                              onlineClient.customization, onlineClient.titles);
    }
    s.spendingUnderWay = online.spendingRequestPending;
    s.pvpMode = pvp.queueMode;
    s.pvpRanked = pvp.queueRanked;
    s.pvpQueued = onlineClient.pvp.queued;
    s.focus = online.overlayFocus;
    ControlList controls = vn::safeRoomOverlayControls(s);
    // Waiting marks are added last because they apply to the finished controls. Skipping this
    // would leave a button whose request is still out looking like any other.
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

// The list is built once and used for both the hit test and the press, so the index found always
// refers to the control that was under the pointer.
void Game::pressSafeRoomOverlayControl(float hx, float hy) {
    const ControlList controls = safeRoomOverlayControls();
    pressOverlayControl(controls, controlAt(controls, hx, hy));
}

// Tries the press and, if nothing ran, explains why. The second callback lets pressControlAt get a
// rebuilt list, since running an action can change which controls exist.
void Game::pressOverlayControl(const ControlList& controls, int at) {
    const bool ran = pressControlAt(
        controls, at, online.overlayFocus, [this](const UiControl& control) { runSafeRoomOverlayAction(control); },
        [this] { return safeRoomOverlayControls(); });
    if (ran) return;
    sayPressRefusal(serviceDeskOf(*this), controls, at);
    // READY and LEAVE are dim outside a party: a press on either says why, and sends nothing.
    if (at < 0 || at >= countOf(controls)) return;
    const UiControl& pressed = controls[static_cast<std::size_t>(at)];
    const bool partyButton = pressed.action == ControlAction::toggleReady || pressed.action == ControlAction::leaveParty;
    // A party id below 1 means no party. All three conditions are needed, so a button that is dim
    // for another reason does not claim the party is missing.
    if (partyButton && !pressed.enabled && onlineClient.partyId < 1) setOnlineStatus("NO ACTIVE PARTY");
}

// The overlay gets the keys only when it is open and is also the panel that panelTakingWalkKeys
// picks from the current order. An open overlay behind another panel therefore leaves them alone.
bool Game::overlayTakesKeys() const {
    return online.openOverlay != PANEL_OVERLAY_NONE &&
           panelTakingWalkKeys(panelOrder(), shownPanels()) == HudPanel::Overlay;
}

// This and topBarTakesKeys ask the same question of the same panel order. As one panel is
// returned, the overlay, the invite and the top bar can't all claim the keys at once.
bool Game::inviteTakesKeys() const {
    return panelTakingWalkKeys(panelOrder(), shownPanels()) == HudPanel::PartyInvite;
}

bool Game::topBarTakesKeys() const {
    return panelTakingWalkKeys(panelOrder(), shownPanels()) == HudPanel::TopBar;
}

// Moves the open overlay by step pages, with pageAfterStep given the item count and page size.
// Overlays without pages fall through to the default and ignore the step.
void Game::stepSafeRoomOverlayPage(int step) {
    switch (online.openOverlay) {
        case PANEL_OVERLAY_CHANNELS:
            online.channelPage = pageAfterStep(online.channelPage, step, countOf(onlineClient.channels),
                                               CHANNELS_OVERLAY_PER_PAGE);
            break;
        case PANEL_OVERLAY_RECORDS: {
            // A reference, so the assignment below updates the stored page itself.
            std::int32_t& page = online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE];
            page = pageAfterStep(page, step, countOf(onlineClient.achievements), RECORDS_ROWS_PER_PAGE);
            // Moves the selection to the first row of the new page, so it does not stay on a row
            // that is no longer shown. Page 2 selects row 2 * RECORDS_ROWS_PER_PAGE, counting from
            // 0.
            online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION] = page * RECORDS_ROWS_PER_PAGE;
            break;
        }
        case PANEL_OVERLAY_SHOP: {
            std::int32_t& page = online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE];
            page = pageAfterStep(page, step, countOf(onlineClient.requisitionItems), SHOP_ITEMS_PER_PAGE);
            // The same rule as for records: the chosen offer follows the page, so the details and
            // the buy button refer to an offer on it.
            online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = page * SHOP_ITEMS_PER_PAGE;
            break;
        }
        default: break;
    }
}

// Only the first event in the list can be claimed here. One that is not claimable is answered
// locally with the reason, and no request goes out.
void Game::claimSessionEventFromRecords() {
    if (onlineClient.events.empty()) return;
    const OnlineEventRecord event = onlineClient.events.front();  // a claim reloads the list
    if (sessionEventClaimable(event)) {
        // The argument is 0 because the claim control has no row to tell apart. The event id is
        // captured by value, so the request does not depend on the list staying as it is.
        sendRoomOverlayPress(*this, {OnlineWaitFor::eventClaim, ControlAction::claimSessionEvent, 0,
                                     [id = event.id](OnlineClient& worker, const OnlineClient& game) {
                                         return askSessionEventClaim(worker, game, id);
                                     },
                                     takeRecordsState, "SESSION EVENT REWARD CLAIMED", "EVENT ERROR: "});
    } else {
        setOnlineStatus(sessionEventRefusal(event));
    }
}

void Game::claimAchievementFromRecords(int index) {
    // The index comes from a control that may have been built from an older list, so it is checked
    // against the current one and ignored when out of range.
    if (index < 0 || index >= countOf(onlineClient.achievements)) return;
    const OnlineAchievement a = onlineClient.achievements[static_cast<std::size_t>(index)];  // a claim reloads the list
    // The index ties the wait to the pressed row, while the id decides what is claimed. A reload
    // that reorders the rows can't redirect the claim.
    sendRoomOverlayPress(*this, {OnlineWaitFor::achievementClaim, ControlAction::claimAchievement, index,
                                 [id = a.id](OnlineClient& worker, const OnlineClient& game) {
                                     return askAchievementClaim(worker, game, id);
                                 },
                                 takeRecordsState, "ACHIEVEMENT CLAIMED // " + a.name, "RECORD ERROR: "});
}

void Game::equipTitleFromRecords(int index) {
    if (index < 0 || index >= countOf(onlineClient.titles)) return;
    // Copied for the same reason as the achievement: its id and name are still needed for the
    // request and its success message.
    const OnlineTitle title = onlineClient.titles[static_cast<std::size_t>(index)];
    sendRoomOverlayPress(*this, {OnlineWaitFor::titleEquip, ControlAction::equipTitle, index,
                                 [id = title.id](OnlineClient& worker, const OnlineClient& game) {
                                     return askTitleEquip(worker, game, id);
                                 },
                                 takeRecordsState, "TITLE EQUIPPED // " + title.name, "TITLE ERROR: "});
}

// Carries out one control's action without checking whether the control is enabled. That check
// belongs to the press path, so new callers should go through pressOverlayControl.
void Game::runSafeRoomOverlayAction(const UiControl& control) {
    // The argument's meaning depends on the action: a tab, a row, a page step, a channel number or
    // a mode.
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::close: online.openOverlay = PANEL_OVERLAY_NONE; break;
        case ControlAction::showSocialTab: showSocialOverlayTab(online, argument); break;
        // Each social tab has its own cursor, so choosing a row in one list leaves the selection
        // in the other alone.
        case ControlAction::chooseSocialRow:
            (online.overlayTab == SOCIAL_TAB_PLAYERS ? online.playersCursor : online.friendsCursor) = argument;
            break;
        case ControlAction::socialAction: runSocialOverlayButton(control); break;
        case ControlAction::visitPartyMember: visitPartyMemberFromOverlay(argument); break;
        case ControlAction::acceptPartyInvite: acceptPartyInviteFromOverlay(control); break;
        case ControlAction::toggleReady: togglePartyReady(control); break;
        case ControlAction::leaveParty: leaveParty(control); break;
        case ControlAction::pageStep: stepSafeRoomOverlayPage(argument); break;
        case ControlAction::switchChannel:
            switchChannelFor(*this, control, argument, "SWITCHED TO CHANNEL #" + std::to_string(argument),
                             "CHANNEL ERROR: ", false);
            break;
        case ControlAction::chooseAchievement: online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION] = argument; break;
        case ControlAction::claimAchievement: claimAchievementFromRecords(argument); break;
        case ControlAction::claimSessionEvent: claimSessionEventFromRecords(); break;
        case ControlAction::equipTitle: equipTitleFromRecords(argument); break;
        case ControlAction::showShopTab: online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB] = argument; break;
        case ControlAction::chooseShopOffer: online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = argument; break;
        case ControlAction::buyShopOffer: buyShopOffer(shopContextOf(*this), argument); break;
        case ControlAction::buyCreditPackage: buyCreditPackage(shopContextOf(*this), argument); break;
        // The mode and the ranked switch only change the local queue choice and send nothing
        // themselves. Joining or leaving is the separate action below.
        case ControlAction::choosePvpMode: pvp.queueMode = argument; break;
        case ControlAction::toggleRankedQueue: pvp.queueRanked = !pvp.queueRanked; break;
        case ControlAction::joinOrLeavePvpQueue: joinOrLeavePvpQueue(control); break;
        // Actions that belong to other panels are ignored.
        default: break;
    }
}

}  // namespace vn
