/*
 * Turns the state of the safe room's open overlay into a list of controls. safeRoomOverlayControls
 * picks a builder by overlay code, and the builder makes a fresh list from the const state, so
 * nothing is kept between calls. Paged lists go through listPageOf first, whose clamped first row
 * and row count bound the indexing that follows. A control is known by its action and argument,
 * since its position shifts with the page and with optional entries.
 */
#include "game/rules/safe_room_overlays.h"

#include <algorithm>
#include <string>

#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/rules/controls.h"
#include "game/rules/game_state.h"
#include "game/rules/list_screens.h"
#include "game/rules/online_storage_shop.h"
#include "game/rules/social_button_rules.h"
#include "game/rules/ui_rules.h"

namespace vn {
namespace {

// Null stands for no achievement: a selection of -1, or one left past the end of a shorter list.
// The pointer looks into the caller's storage and holds only while that does.
const OnlineAchievement* achievementAt(std::span<const OnlineAchievement> list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// A row's argument is the channel's own number, not its place in the list, so a press names the
// same channel even if the list has been reordered.
ControlList channelControls(const SafeRoomOverlaysState& s) {
    const ListPage shown = listPageOf(s.channelPage, static_cast<int>(s.channels.size()), CHANNELS_OVERLAY_PER_PAGE);
    ControlList out;
    for (int i = 0; i < shown.rows; ++i) {
        const OnlineChannelInfo& c = s.channels[static_cast<std::size_t>(shown.first + i)];
        const bool own = c.channel == s.currentChannel;
        UiControl row = makeControl(ControlKind::listRow, SIDE_OVERLAY_LIST.box(i), "CHANNEL #" + std::to_string(c.channel),
                                    ControlAction::switchChannel, c.channel, channelJoinable(c, s.currentChannel));
        row.value = std::to_string(c.players) + " / " + std::to_string(c.capacity);
        row.detail = own ? "CURRENT" : "JOIN";
        out.push_back(std::move(row));
    }
    out.push_back(pagePreviousControl(shown, CHANNELS_PREVIOUS_BUTTON));
    out.push_back(pageNextControl(shown, CHANNELS_NEXT_BUTTON));
    out.push_back(makeControl(ControlKind::button, CHANNELS_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

ControlList recordsControls(const SafeRoomOverlaysState& s) {
    const ListPage shown = listPageOf(s.recordsPage, static_cast<int>(s.achievements.size()), RECORDS_ROWS_PER_PAGE);
    ControlList out;
    // The event box comes first when shown and moves every later control one place down, so a
    // control's position cannot serve as an achievement index.
    if (s.eventShown) {
        out.push_back(makeControl(ControlKind::button, RECORDS_EVENT_BOX, "", ControlAction::claimSessionEvent));
    }
    for (int i = 0; i < shown.rows; ++i) {
        // Boxes count from the top of the page, data from the start of the list: with 5 rows a
        // page, row 2 of page 1 would be achievement 7.
        const int index = shown.first + i;
        UiControl row = makeControl(ControlKind::listRow, RECORDS_LIST.box(i),
                                    s.achievements[static_cast<std::size_t>(index)].name,
                                    ControlAction::chooseAchievement, index);
        row.selected = index == s.recordsSelection;
        out.push_back(std::move(row));
    }
    // The claim works on the selection even when its row is on another page. A selection out of
    // range reaches claimRewardEnabled as null, not as a bad index.
    out.push_back(makeControl(ControlKind::button, RECORDS_CLAIM_BUTTON, "CLAIM REWARD", ControlAction::claimAchievement,
                              s.recordsSelection, claimRewardEnabled(achievementAt(s.achievements, s.recordsSelection))));
    // Titles are not paged, so the smaller count keeps both the boxes and the titles in range.
    const int chips = std::min(static_cast<int>(s.titles.size()), RECORDS_TITLE_BUTTONS.count);
    for (int i = 0; i < chips; ++i) {
        out.push_back(makeControl(ControlKind::button, RECORDS_TITLE_BUTTONS.box(i),
                                  s.titles[static_cast<std::size_t>(i)].name, ControlAction::equipTitle, i));
    }
    out.push_back(pagePreviousControl(shown, RECORDS_PREVIOUS_BUTTON));
    out.push_back(pageNextControl(shown, RECORDS_NEXT_BUTTON));
    out.push_back(makeControl(ControlKind::button, RECORDS_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

ControlList shopControls(const SafeRoomOverlaysState& s) {
    ControlList out;
    // Any tab code other than this one shows the credits, so exactly one of the two tabs is
    // selected.
    const bool requisition = s.shopTab == SHOP_TAB_REQUISITION;
    UiControl cosmetics = makeControl(ControlKind::tab, SHOP_TABS[0], "COSMETICS", ControlAction::showShopTab,
                                      SHOP_TAB_REQUISITION);
    cosmetics.selected = requisition;
    UiControl credits = makeControl(ControlKind::tab, SHOP_TABS[1], "TESSARK CREDITS", ControlAction::showShopTab,
                                    SHOP_TAB_CREDITS);
    credits.selected = !requisition;
    out.push_back(std::move(cosmetics));
    out.push_back(std::move(credits));
    if (requisition) {
        const int count = static_cast<int>(s.offers.size());
        const ListPage shown = listPageOf(s.shopPage, count, SHOP_ITEMS_PER_PAGE);
        for (int i = 0; i < shown.rows; ++i) {
            const int index = shown.first + i;
            UiControl row = makeControl(ControlKind::listRow, SHOP_REQUISITION_LIST.box(i),
                                        s.offers[static_cast<std::size_t>(index)].name, ControlAction::chooseShopOffer,
                                        index);
            row.selected = index == s.shopSelection;
            out.push_back(std::move(row));
        }
        // The selection may be stale or -1, so it is checked against the whole list, not the page:
        // with 4 offers, 3 can be bought and 4 cannot. An owned offer or a spend already under way
        // also disables the button.
        const bool chosen = s.shopSelection >= 0 && s.shopSelection < count;
        out.push_back(makeControl(ControlKind::button, SHOP_BUY_BUTTON, shopBuyLabel(s.chosenOfferOwned),
                                  ControlAction::buyShopOffer, s.shopSelection,
                                  chosen && !s.chosenOfferOwned && !s.spendingUnderWay));
        out.push_back(pagePreviousControl(shown, SHOP_PREVIOUS_BUTTON));
        out.push_back(pageNextControl(shown, SHOP_NEXT_BUTTON));
    } else {
        // The cards have a fixed row of boxes, which caps the count. With no packages the loop
        // adds nothing and only the tabs and CLOSE remain.
        const int cards = std::min(s.packageCount, SHOP_PACKAGE_CARDS);
        for (int k = 0; k < cards; ++k) {
            out.push_back(makeControl(ControlKind::button, SHOP_PACKAGE_CARD_ROW.box(k), "BUY NOW",
                                      ControlAction::buyCreditPackage, k));
        }
    }
    out.push_back(makeControl(ControlKind::button, SHOP_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

// The modes across the top, the ranked switch beside them, the queue and CLOSE. The queue's word
// says what a press does: leave while queued, else join.
ControlList pvpControls(const SafeRoomOverlaysState& s) {
    ControlList out;
    // The code is both what a press sends and what marks the current mode; a pvpMode matching
    // neither leaves both unselected.
    const auto mode = [&](const char* name, int code, const CanvasRect& box) {
        UiControl c = makeControl(ControlKind::button, box, name, ControlAction::choosePvpMode, code);
        c.selected = s.pvpMode == code;
        out.push_back(std::move(c));
    };
    mode("DEATHMATCH", PVP_MODE_DEATHMATCH, PVP_DEATHMATCH_BUTTON);
    mode("CAPTURE THE FLAG", PVP_MODE_CTF, PVP_CTF_BUTTON);
    // Unlike the queue button below, this label names the present state, not what a press would
    // change it to.
    out.push_back(makeControl(ControlKind::toggle, PVP_RANKED_BUTTON, s.pvpRanked ? "RANKED" : "UNRANKED",
                              ControlAction::toggleRankedQueue));
    out.push_back(makeControl(ControlKind::button, PVP_QUEUE_BUTTON, s.pvpQueued ? "LEAVE QUEUE" : "JOIN QUEUE",
                              ControlAction::joinOrLeavePvpQueue));
    out.push_back(makeControl(ControlKind::button, PVP_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

}  // namespace

// Holds the same four codes as the switch in safeRoomOverlayControls. An overlay added to one
// needs the other too, or it is declared with an empty list.
bool isDeclaredSafeRoomOverlay(int overlay) {
    return overlay == PANEL_OVERLAY_CHANNELS || overlay == PANEL_OVERLAY_RECORDS || overlay == PANEL_OVERLAY_SHOP ||
           overlay == PANEL_OVERLAY_PVP;
}

const char* shopBuyLabel(bool owned) { return owned ? "OWNED" : "ACQUIRE ITEM"; }

ControlList safeRoomOverlayControls(const SafeRoomOverlaysState& state) {
    switch (state.overlay) {
        case PANEL_OVERLAY_CHANNELS: return channelControls(state);
        case PANEL_OVERLAY_RECORDS: return recordsControls(state);
        case PANEL_OVERLAY_SHOP: return shopControls(state);
        case PANEL_OVERLAY_PVP: return pvpControls(state);
        default: return {};
    }
}

}  // namespace vn
