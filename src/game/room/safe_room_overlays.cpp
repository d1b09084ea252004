/*
 * Builds the clickable controls of the open online overlay from a read-only state. The overlay
 * code selects one builder, which returns a list of tabs, rows and buttons, each with its box,
 * words, action and a code telling the action what it applies to. The focus is applied to the
 * finished list, so the builders do not deal with it. Nothing is carried out here: a press is
 * described by its action and code, and the state is left unchanged.
 */
#include "game/room/safe_room_overlays.h"

#include <algorithm>
#include <string>

#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/social_overlay_buttons.h"
#include "game/rules/safe_room/achievement_claim.h"
#include "game/rules/screens/controls.h"
#include "game/rules/game_state.h"
#include "game/social/list_screens.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/safe_room/requisition_offers.h"
#include "game/rules/online/social_button_rules.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {
namespace {

// Gives nullptr when nothing is chosen or the selection lies past the end, and that pointer goes
// straight to the claim rule. The result points into the state's own list and is not to be kept.
const OnlineAchievement* achievementAt(std::span<const OnlineAchievement> list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The tabs, the tab's first rows, the three buttons that act on the row under the tab's cursor
// (their words and whether they take a press from how the player stands with that operative) and CLOSE.
ControlList socialControls(const SafeRoomOverlaysState& s) {
    ControlList out;
    const bool friendsTab = s.socialTab == SOCIAL_TAB_FRIENDS;
    const auto tab = [&](const char* name, int code) {
        // The tab's code doubles as the index of its box, so the social tab codes must stay within
        // SOCIAL_OVERLAY_TABS.
        UiControl c = makeControl(ControlKind::tab, SOCIAL_OVERLAY_TABS[static_cast<std::size_t>(code)], name,
                                  ControlAction::showSocialTab, code);
        c.chosen = s.socialTab == code;
        out.push_back(std::move(c));
    };
    tab("FRIENDS", SOCIAL_TAB_FRIENDS);
    tab("PLAYERS", SOCIAL_TAB_PLAYERS);
    // Each tab has its own cursor, so switching tabs does not carry a position from one list into
    // the other.
    const int cursor = friendsTab ? s.friendsCursor : s.playersCursor;
    // The row's code is its position in the tab's list, the same number the cursor is compared
    // with.
    const auto row = [&](int i, const std::string& name, int level, std::string standing) {
        UiControl c = makeControl(ControlKind::listRow, SIDE_OVERLAY_LIST.box(i), name, ControlAction::chooseSocialRow, i);
        c.value = "LV" + std::to_string(level);
        c.detail = std::move(standing);
        c.chosen = i == cursor;
        out.push_back(std::move(c));
    };
    // These two are the players tab's starting values. The friends branch replaces the button set,
    // and the standing stays at noEntry in either tab if the cursor is on no entry.
    std::int32_t set = SOCIAL_BUTTONS_PLAYER;
    Standing underCursor = Standing::noEntry;
    if (friendsTab) {
        const int rows = std::min(static_cast<int>(s.friends.size()), SIDE_OVERLAY_ROWS);
        for (int i = 0; i < rows; ++i) {
            const OnlineFriendInfo& f = s.friends[static_cast<std::size_t>(i)];
            // A pending request's words take precedence over presence; ONLINE or OFFLINE appears
            // only if there is no request label.
            std::string standing = friendRequestLabel(f);
            if (standing.empty()) standing = f.online ? "ONLINE" : "OFFLINE";
            row(i, f.name, f.level, std::move(standing));
        }
        // The cursor is checked against the full list, not the capped number of rows, before the
        // entry is read. An empty list or a cursor of -1 gives a null friend, which still goes to
        // socialButtonSet so that the buttons have a set to show.
        const bool chosen = cursor >= 0 && cursor < static_cast<int>(s.friends.size());
        const OnlineFriendInfo* f = chosen ? &s.friends[static_cast<std::size_t>(cursor)] : nullptr;
        set = socialButtonSet(SOCIAL_TAB_FRIENDS, f);
        if (f != nullptr) underCursor = friendStanding(*f);
    } else {
        const int rows = std::min(static_cast<int>(s.players.size()), SIDE_OVERLAY_ROWS);
        for (int i = 0; i < rows; ++i) {
            const OnlinePlayerInfo& p = s.players[static_cast<std::size_t>(i)];
            row(i, p.name, p.level, "ACTIVE");
        }
        // The player's standing is looked up by id in the friends list, so that list has to be
        // filled for the players tab as well. Without it the buttons could not reflect an existing
        // friendship.
        if (cursor >= 0 && cursor < static_cast<int>(s.players.size())) {
            underCursor = standingWith(s.friends, s.players[static_cast<std::size_t>(cursor)].id);
        }
    }
    // The set and the position decide a button's word and action; the tab, the action and the
    // standing decide whether it takes a press. The code carried is the action, not k, so the
    // receiver need not know which set was shown.
    for (int k = 0; k < static_cast<int>(SIDE_OVERLAY_BUTTONS.size()); ++k) {
        const SocialButton& button = socialOverlayButton(set, k);
        out.push_back(makeControl(ControlKind::button, SIDE_OVERLAY_BUTTONS[static_cast<std::size_t>(k)], button.label,
                                  ControlAction::socialAction, static_cast<std::int64_t>(button.action),
                                  socialOverlayButtonEnabled(s.socialTab, button.action, underCursor)));
    }
    out.push_back(makeControl(ControlKind::button, SOCIAL_OVERLAY_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

// The first two invites come before the members: a fifth member's row covers the first invite and
// takes the presses there. READY and LEAVE act on a party.
ControlList partyControls(const SafeRoomOverlaysState& s) {
    ControlList out;
    // Invites beyond the panel's rows are left out. The code is the position in partyInvites, so
    // it is valid only against the list this was built from.
    const int invites = std::min(static_cast<int>(s.partyInvites.size()), PARTY_OVERLAY_INVITE_ROWS);
    for (int i = 0; i < invites; ++i) {
        UiControl c = makeControl(ControlKind::listRow, PARTY_OVERLAY_INVITES.box(i),
                                  "INVITE // " + s.partyInvites[static_cast<std::size_t>(i)].inviter,
                                  ControlAction::acceptPartyInvite, i);
        c.value = "CLICK TO JOIN";
        out.push_back(std::move(c));
    }
    const int members = std::min(static_cast<int>(s.partyMembers.size()), PARTY_OVERLAY_MEMBER_ROWS);
    for (int i = 0; i < members; ++i) {
        const OnlinePartyMember& m = s.partyMembers[static_cast<std::size_t>(i)];
        const bool leader = m.id == s.partyLeaderId;
        // The same rule as the ready count in the overlay's subtitle: an offline member is not
        // ready even if the flag is still set. Such a member reads OFFLINE, an online one who is
        // not ready reads WAIT.
        const bool ready = m.online && m.ready;
        UiControl c = makeControl(ControlKind::listRow, SIDE_OVERLAY_LIST.box(i), leader ? "L // " + m.name : m.name,
                                  ControlAction::visitPartyMember, i);
        // The maximum is shown as at least 1, so a member whose health has not arrived reads "HP
        // 0/1", not "HP 0/0".
        c.value = "LV" + std::to_string(m.level) + " // HP " + std::to_string(m.hp) + "/" +
                  std::to_string(std::max(1, m.maxHp));
        c.detail = ready ? "READY" : (m.online ? "WAIT" : "OFFLINE");
        c.detailLit = ready;
        out.push_back(std::move(c));
    }
    // The button says where the player stands, as the party screen's does; a press turns it over.
    out.push_back(makeControl(ControlKind::button, PARTY_OVERLAY_BUTTONS[0], partyReadyLabel(s.selfReady),
                              ControlAction::toggleReady, 0,
                              partyScreenActionEnabled(PartyScreenAction::toggleReady, s.partyId)));
    // Whether LEAVE takes a press is decided by the party screen's rule from the party id, as for
    // READY, so the overlay and that screen agree.
    out.push_back(makeControl(ControlKind::button, PARTY_OVERLAY_BUTTONS[1], "LEAVE", ControlAction::leaveParty, 0,
                              partyScreenActionEnabled(PartyScreenAction::leave, s.partyId)));
    out.push_back(makeControl(ControlKind::button, PARTY_OVERLAY_BUTTONS[2], "X", ControlAction::close));
    return out;
}

// One page of channels. The box comes from the row's place on the page, the entry from the page's
// first index plus that place: on a page starting at 8, the third row shows entry 10.
ControlList channelControls(const SafeRoomOverlaysState& s) {
    const ListPage shown = listPageOf(s.channelPage, static_cast<int>(s.channels.size()), CHANNELS_OVERLAY_PER_PAGE);
    ControlList out;
    for (int i = 0; i < shown.rows; ++i) {
        const OnlineChannelInfo& c = s.channels[static_cast<std::size_t>(shown.first + i)];
        const bool own = c.channel == s.currentChannel;
        const bool joinable = channelJoinable(c, s.currentChannel);
        // Unlike the other lists, the code here is the channel's own number, not its position, so
        // the switch does not depend on the order of the list.
        UiControl row = makeControl(ControlKind::listRow, SIDE_OVERLAY_LIST.box(i), "CHANNEL #" + std::to_string(c.channel),
                                    ControlAction::switchChannel, c.channel, joinable);
        // This has to be set before the detail, which reuses it: a channel with 20 of 20 places
        // taken shows "20 / 20" and "FULL 20 / 20". The player's own channel reads CURRENT even
        // when it is full.
        row.value = std::to_string(c.players) + " / " + std::to_string(c.capacity);
        // A full channel says so with its count, drawn dim: a press there does nothing.
        row.detail = own ? "CURRENT" : joinable ? "JOIN" : "FULL " + row.value;
        out.push_back(std::move(row));
    }
    // Both page buttons get the page worked out above, so they match the rows that were actually
    // listed.
    out.push_back(pagePreviousControl(shown, CHANNELS_PREVIOUS_BUTTON));
    out.push_back(pageNextControl(shown, CHANNELS_NEXT_BUTTON));
    out.push_back(makeControl(ControlKind::button, CHANNELS_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

// Achievements are paged, while the event box, the claim button and the title chips stay the same
// on every page.
ControlList recordsControls(const SafeRoomOverlaysState& s) {
    const ListPage shown = listPageOf(s.recordsPage, static_cast<int>(s.achievements.size()), RECORDS_ROWS_PER_PAGE);
    ControlList out;
    if (s.eventShown) {
        out.push_back(makeControl(ControlKind::button, RECORDS_EVENT_BOX, "", ControlAction::claimSessionEvent));
    }
    for (int i = 0; i < shown.rows; ++i) {
        // The index into the whole list is used for the code and the selection test, and i only
        // for the box. On a page starting at 6 the third row carries 8, so the selection keeps its
        // meaning when the page turns.
        const int index = shown.first + i;
        const OnlineAchievement& a = s.achievements[static_cast<std::size_t>(index)];
        UiControl row = makeControl(ControlKind::listRow, RECORDS_LIST.box(i), a.name, ControlAction::chooseAchievement,
                                    index);
        row.value = upperCaseText(a.description);  // shown in the reward preview while chosen
        row.detail = achievementState(a);
        row.chosen = index == s.recordsSelection;
        out.push_back(std::move(row));
    }
    // The button acts on the selection, which may lie on a page not on show. With no valid
    // selection the rule is handed nullptr, and the code is then not a usable index.
    out.push_back(makeControl(ControlKind::button, RECORDS_CLAIM_BUTTON, "CLAIM REWARD", ControlAction::claimAchievement,
                              s.recordsSelection, claimRewardEnabled(achievementAt(s.achievements, s.recordsSelection))));
    // There is one chip per title up to the number of boxes, with no paging; later titles get no
    // chip. The code is the position in the titles list.
    const int chips = std::min(static_cast<int>(s.titles.size()), RECORDS_TITLE_BUTTONS.count);
    for (int i = 0; i < chips; ++i) {
        const OnlineTitle& title = s.titles[static_cast<std::size_t>(i)];
        UiControl chip = makeControl(ControlKind::button, RECORDS_TITLE_BUTTONS.box(i), title.name,
                                     ControlAction::equipTitle, i);
        chip.chosen = title.equipped;  // the worn title
        out.push_back(std::move(chip));
    }
    out.push_back(pagePreviousControl(shown, RECORDS_PREVIOUS_BUTTON));
    out.push_back(pageNextControl(shown, RECORDS_NEXT_BUTTON));
    out.push_back(makeControl(ControlKind::button, RECORDS_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

// Both tabs share the two tab controls and CLOSE; what lies between depends on the tab. Any code
// other than requisition is treated as the credits tab, which keeps exactly one tab marked as
// chosen.
ControlList shopControls(const SafeRoomOverlaysState& s) {
    ControlList out;
    const bool requisition = s.shopTab == SHOP_TAB_REQUISITION;
    UiControl cosmetics = makeControl(ControlKind::tab, SHOP_TABS[0], "COSMETICS", ControlAction::showShopTab,
                                      SHOP_TAB_REQUISITION);
    cosmetics.chosen = requisition;
    UiControl credits = makeControl(ControlKind::tab, SHOP_TABS[1], "TESSARK CREDITS", ControlAction::showShopTab,
                                    SHOP_TAB_CREDITS);
    credits.chosen = !requisition;
    out.push_back(std::move(cosmetics));
    out.push_back(std::move(credits));
    if (requisition) {
        const int count = static_cast<int>(s.offers.size());
        const ListPage shown = listPageOf(s.shopPage, count, SHOP_ITEMS_PER_PAGE);
        for (int i = 0; i < shown.rows; ++i) {
            // The code and the selection test use the position among all offers, and the box uses
            // the place on the page, as in the records list.
            const int index = shown.first + i;
            const OnlineRequisitionItem& offer = s.offers[static_cast<std::size_t>(index)];
            UiControl row = makeControl(ControlKind::listRow, SHOP_REQUISITION_LIST.box(i), offer.name,
                                        ControlAction::chooseShopOffer, index);
            row.value = requisitionKindLabel(offer.rewardKind);
            row.detail = std::to_string(offer.priceTc) + " TC";
            row.chosen = index == s.shopSelection;
            out.push_back(std::move(row));
        }
        // The selection is checked against all offers, not the page, so an offer chosen on one
        // page can be bought from another.
        const bool chosen = s.shopSelection >= 0 && s.shopSelection < count;
        // Buying needs a valid selection, an offer not yet owned and no spending under way. The
        // last condition stops a second press from starting another purchase while the first is
        // unanswered. An owned offer keeps the button but shows OWNED.
        out.push_back(makeControl(ControlKind::button, SHOP_BUY_BUTTON, shopBuyLabel(s.chosenOfferOwned),
                                  ControlAction::buyShopOffer, s.shopSelection,
                                  chosen && !s.chosenOfferOwned && !s.spendingUnderWay));
        out.push_back(pagePreviousControl(shown, SHOP_PREVIOUS_BUTTON));
        out.push_back(pageNextControl(shown, SHOP_NEXT_BUTTON));
    } else {
        // A card is its package's name over its credits and price; a press anywhere on it buys.
        const int cards = std::min(static_cast<int>(s.packages.size()), SHOP_PACKAGE_CARDS);
        // Cards are not paged: packages past the last card are not offered. The code is the
        // package's position in the list.
        for (int k = 0; k < cards; ++k) {
            const OnlineTcPackage& package = s.packages[static_cast<std::size_t>(k)];
            UiControl card = makeControl(ControlKind::button, SHOP_PACKAGE_CARD_ROW.box(k), package.name,
                                         ControlAction::buyCreditPackage, k);
            card.value = creditPackageCredits(package);
            card.detail = creditPackagePrice(package.currency, package.priceCents);
            out.push_back(std::move(card));
        }
    }
    out.push_back(makeControl(ControlKind::button, SHOP_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

// The modes across the top, the ranked switch beside them, the queue and CLOSE. The queue's word
// says what a press does: leave while queued, else join.
ControlList pvpControls(const SafeRoomOverlaysState& s) {
    ControlList out;
    // The mode's code is both what a press sends and what is compared with the current mode, so a
    // button is marked exactly when pressing it would choose the mode already set.
    const auto mode = [&](const char* name, int code, const CanvasRect& box) {
        UiControl c = makeControl(ControlKind::button, box, name, ControlAction::choosePvpMode, code);
        c.chosen = s.pvpMode == code;
        out.push_back(std::move(c));
    };
    mode("DEATHMATCH", PVP_MODE_DEATHMATCH, PVP_DEATHMATCH_BUTTON);
    mode("CAPTURE THE FLAG", PVP_MODE_CTF, PVP_CTF_BUTTON);
    // This word names the present setting, while the queue button's word names what a press would
    // do.
    out.push_back(makeControl(ControlKind::toggle, PVP_RANKED_BUTTON, s.pvpRanked ? "RANKED" : "UNRANKED",
                              ControlAction::toggleRankedQueue));
    UiControl queue = makeControl(ControlKind::button, PVP_QUEUE_BUTTON, s.pvpQueued ? "LEAVE QUEUE" : "JOIN QUEUE",
                                  ControlAction::joinOrLeavePvpQueue);
    // Beside it, while queued: the wait so far, so a long one is never a silent one.
    if (s.pvpQueued) queue.value = s.pvpQueueWords;
    out.push_back(std::move(queue));
    out.push_back(makeControl(ControlKind::button, PVP_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

// Pairs with the switch in fillSafeRoomOnlineOverlay, which fills the titles and entry text for
// the same six codes; a new overlay needs a case in both. Any other code yields an empty list,
// without even a CLOSE button.
ControlList overlayControls(const SafeRoomOverlaysState& state) {
    switch (state.overlay) {
        case PANEL_OVERLAY_SOCIAL: return socialControls(state);
        case PANEL_OVERLAY_PARTY: return partyControls(state);
        case PANEL_OVERLAY_CHANNELS: return channelControls(state);
        case PANEL_OVERLAY_RECORDS: return recordsControls(state);
        case PANEL_OVERLAY_SHOP: return shopControls(state);
        case PANEL_OVERLAY_PVP: return pvpControls(state);
        default: return {};
    }
}

}  // namespace

// Supplies the word alone. Whether the button takes a press is settled in shopControls, which also
// weighs the selection and any spending under way.
const char* shopBuyLabel(bool owned) { return owned ? "OWNED" : "ACQUIRE ITEM"; }

// The focus is applied last because it needs the complete list. It is applied to an empty list too
// when no online overlay is open.
ControlList safeRoomOverlayControls(const SafeRoomOverlaysState& state) {
    ControlList controls = overlayControls(state);
    selectControl(controls, state.focus);
    return controls;
}

}  // namespace vn
