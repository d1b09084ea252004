/*
 * Builds the controls of the social list screens from a snapshot of state, without changing that
 * state. Channels, players, friends and room requests share one paged dialog: the page is worked
 * out first, a small function makes each shown row, and the footer follows. The party screen has
 * its own fixed layout. The order in which controls are pushed matters, because the selection is
 * an index into the finished list and is applied last.
 */
#include "game/social/list_screens.h"

#include <algorithm>
#include <string>

#include "core/menu_rules.h"
#include "core/social_screen_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/online/social_button_rules.h"

namespace vn {
namespace {

// The slot is the row's place on the shown page and decides only where it is drawn; the argument
// is what a press carries.
UiControl listRow(int slot, std::string label, ControlAction action, std::int64_t argument, bool enabled = true) {
    return makeControl(ControlKind::listRow, listDialogRow(slot), std::move(label), action, argument, enabled);
}

// The list dialog's footer under its rows: BASE INVITES on the friends list, then PREV | NEXT | CLOSE.
void addDialogFooter(ControlList& out, UiScreen screen, const ListPage& page) {
    const int s = screenNumber(screen);
    if (listDialogHasBaseInvites(s)) {
        // Takes the row slot just under the entries: with 3 rows shown in slots 0 to 2, it sits in
        // slot 3.
        out.push_back(makeControl(ControlKind::button, listDialogRow(page.rows), "BASE INVITES",
                              ControlAction::openAccessList));
    }
    out.push_back(pagePreviousControl(page, listDialogPageButton(s, page.rows, 0)));
    out.push_back(pageNextControl(page, listDialogPageButton(s, page.rows, 1)));
    out.push_back(makeControl(ControlKind::button, listDialogPageButton(s, page.rows, 2), "CLOSE", ControlAction::close));
}

// A paged list dialog: the shown page's rows, made by row(slot, list index, entry), then its footer.
template <typename Entry, typename MakeRow>
ControlList pagedDialog(UiScreen screen, std::span<const Entry> list, int page, int perPage, MakeRow row) {
    // The requested page is settled against the list's size here, and the rows and the footer both
    // use the result. If the shown page starts at entry 8 and has 3 rows, slots 0 to 2 show
    // entries 8 to 10.
    const ListPage shown = listPageOf(page, static_cast<int>(list.size()), perPage);
    ControlList out;
    for (int i = 0; i < shown.rows; ++i) {
        const int index = shown.first + i;
        out.push_back(row(i, index, list[static_cast<std::size_t>(index)]));
    }
    addDialogFooter(out, screen, shown);
    return out;
}

// The press carries the channel's number, not its index in the list, so it needs no lookup
// afterwards.
ControlList channelControls(const ListScreensState& s) {
    return pagedDialog(UiScreen::Channels, s.channels, s.channelPage, CHANNELS_SCREEN_PER_PAGE,
                       [&s](int slot, int, const OnlineChannelInfo& c) {
                           const bool own = c.channel == s.currentChannel;
                           UiControl row = listRow(slot, "CHANNEL #" + std::to_string(c.channel),
                                                   ControlAction::switchChannel, c.channel,
                                                   channelJoinable(c, s.currentChannel));
                           row.value = std::to_string(c.players) + " / " + std::to_string(c.capacity);
                           row.detail = own ? "CURRENT" : "";
                           row.detailLit = own;
                           return row;
                       });
}

// The argument is the index in the whole list, not the slot, so a press on a later page still
// finds the right player.
ControlList playerControls(const ListScreensState& s) {
    return pagedDialog(UiScreen::Players, s.players, s.playerPage, PLAYERS_PER_PAGE,
                       [](int slot, int index, const OnlinePlayerInfo& p) {
                           // Whole: the drawing cuts a name only where its column ends.
                           UiControl row = listRow(slot, p.name, ControlAction::openPlayerCard, index);
                           row.value = "LV" + std::to_string(p.level);
                           row.detail = "CH#" + std::to_string(p.channel);
                           return row;
                       });
}

// A pending request is tested first, so it shows its request label whether the other player is
// online or not; the channel appears only for a settled friend who is online.
std::string friendRowDetail(const OnlineFriendInfo& f) {
    if (f.status == "pending") return friendRequestLabel(f);
    if (!f.online) return "OFFLINE";
    return "CH#" + std::to_string(f.channel);
}

ControlList friendControls(const ListScreensState& s) {
    return pagedDialog(UiScreen::Friends, s.friends, s.friendsPage, FRIENDS_PER_PAGE,
                       [](int slot, int index, const OnlineFriendInfo& f) {
                           UiControl row = listRow(slot, f.name, ControlAction::openFriendCard, index);
                           row.value = "LV" + std::to_string(f.level);
                           row.detail = friendRowDetail(f);
                           row.detailLit = f.online;
                           return row;
                       });
}

// The order decides the words. A room that can be visited wins over any pending state, and a knock
// is told apart before the general incoming case, which would otherwise call it an invite.
// Whatever is left, such as a request the player sent, reads as waiting.
std::string accessRowLabel(const OnlineSafeRoomRequest& r) {
    const bool pending = r.status == "pending";
    if (r.canVisit) return "ENTER " + r.otherName + " SAFE ROOM";
    if (pending && r.incoming && r.kind == "knock") return "ALLOW " + r.otherName + " INTO MY SAFE ROOM";
    if (pending && r.incoming) return "ACCEPT BASE INVITE FROM " + r.otherName;
    return "WAITING // " + r.otherName;
}

ControlList accessControls(const ListScreensState& s) {
    return pagedDialog(UiScreen::SafeRoomAccess, s.requests, s.requestPage, SAFE_ROOM_REQUESTS_PER_PAGE,
                       [](int slot, int index, const OnlineSafeRoomRequest& r) {
                           return listRow(slot, accessRowLabel(r), ControlAction::answerAccessRow, index,
                                          safeRoomRequestEnabled(r));
                       });
}

ControlList partyControls(const ListScreensState& s) {
    const auto enabled = [&s](PartyScreenAction a) { return partyScreenActionEnabled(a, s.partyId); };
    // Invites past the limit get no row. The capped count, not the full one, also places LEAVE and
    // CLOSE below, so the buttons follow the rows really shown.
    const int invites = std::min(static_cast<int>(s.partyInvites.size()), PARTY_SCREEN_INVITES);
    ControlList out;
    out.push_back(makeControl(ControlKind::toggle, PARTY_SCREEN_READY_BUTTON, partyReadyLabel(s.selfReady),
                          ControlAction::toggleReady, 0, enabled(PartyScreenAction::toggleReady)));
    for (int i = 0; i < invites; ++i) {
        const OnlineInviteInfo& invite = s.partyInvites[static_cast<std::size_t>(i)];
        out.push_back(makeControl(ControlKind::listRow, PARTY_SCREEN_INVITE_ROWS.box(i),
                              "ACCEPT INVITE FROM " + invite.inviter,
                              ControlAction::acceptPartyInvite, i, enabled(PartyScreenAction::acceptInvite)));
    }
    out.push_back(makeControl(ControlKind::button, PARTY_SCREEN_VISIT_LEADER_BUTTON, "VISIT LEADER",
                          ControlAction::visitPartyLeader, 0, enabled(PartyScreenAction::joinLeader) && !s.inMission));
    out.push_back(makeControl(ControlKind::button, partyScreenLeaveButton(invites), "LEAVE", ControlAction::leaveParty, 0,
                          enabled(PartyScreenAction::leave)));
    out.push_back(makeControl(ControlKind::button, partyScreenCloseButton(invites), "CLOSE", ControlAction::close, 0,
                          enabled(PartyScreenAction::back)));
    return out;
}

}  // namespace

// Keep these cases in step with the switch in listScreenControls: a screen named only here would
// count as a list screen but get no controls.
bool isListScreen(UiScreen screen) {
    switch (screen) {
        case UiScreen::Channels:
        case UiScreen::Players:
        case UiScreen::Friends:
        case UiScreen::SafeRoomAccess:
        case UiScreen::Party: return true;
        default: return false;
    }
}

// The player's own channel stays joinable when full: at 20 of 20 it passes only if it is the
// current one, while 19 of 20 passes for anyone.
bool channelJoinable(const OnlineChannelInfo& channel, std::int32_t currentChannel) {
    return channel.players < channel.capacity || channel.channel == currentChannel;
}

ControlList listScreenControls(UiScreen screen, const ListScreensState& state, int selection) {
    ControlList out;
    switch (screen) {
        case UiScreen::Channels: out = channelControls(state); break;
        case UiScreen::Players: out = playerControls(state); break;
        case UiScreen::Friends: out = friendControls(state); break;
        case UiScreen::SafeRoomAccess: out = accessControls(state); break;
        case UiScreen::Party: out = partyControls(state); break;
        default: return out;
    }
    // The index counts the footer too: on a channels page with 3 rows, 0 to 2 are rows, 3 is PREV,
    // 4 NEXT and 5 CLOSE.
    selectControl(out, selection);
    return out;
}

}  // namespace vn
