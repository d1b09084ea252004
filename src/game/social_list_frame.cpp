// The friends, player card, friend card, safe-room access and party screens when no online fill
// claimed them: lists and cards from the online client's last answers.
#include <algorithm>
#include <string>

#include "core/social_screen_layout.h"
#include "game/rules/online_social_rules.h"
#include "game/rules/online_status.h"
#include "game/rules/social_button_rules.h"
#include "game/rules/ui_rules.h"
#include "game/rules/utf8_text.h"
#include "game/social_list_frame.h"

namespace vn {
namespace {

// Names are cut by characters, never inside a multi-byte one.
std::string cut(const std::string& text, std::size_t length) { return text.substr(0, utf8PrefixBytes(text, length)); }

// The three flags start as a plain, usable row; each screen then changes only those its own state
// decides.
PanelLine3DGL listRow() {
    PanelLine3DGL row;
    row.selected = false;
    row.enabled = true;
    row.maxed = false;
    return row;
}

}  // namespace

// One branch runs for the screen number given, and a number that matches none sets only the screen
// and the status line. Rows are appended and not cleared first, so a frame that already holds some
// keeps them ahead of the new ones. For the lists, selection is a row index within the page shown,
// not within the whole list.
void fillSocialListFrame(Ui3DGLFrame& frame, int screen, int selection, const OnlineClient& onlineClient,
                         const OnlineRuntimeState& online) {
    frame.screen = static_cast<std::uint8_t>(screen);
    frame.onlineStatus = clipText(onlineStatusAt(online, screen), ONLINE_STATUS_MAX);

    if (screen == static_cast<int>(UiScreen::PlayerCard)) {
        frame.listTitle = "ONLINE / PLAYER";
        const int cursor = online.playersCursor;
        // Stays at noEntry when the cursor names no player, so the card's buttons are still
        // decided below, from a standing that stands for nobody.
        Standing standing = Standing::noEntry;
        // The lower bound is tested before the cast to an unsigned index, and the upper one
        // against the list as it is now, which may be shorter than when the cursor was set.
        if (cursor >= 0 && cursor < static_cast<int>(onlineClient.players.size())) {
            const OnlinePlayerInfo& p = onlineClient.players[static_cast<std::size_t>(cursor)];
            frame.cardName = p.name + " // LV" + std::to_string(p.level) + " // CH#" + std::to_string(p.channel);
            // The standing comes from looking the player's id up in the friends list, since a
            // player record is not itself a friend entry.
            standing = standingWith(onlineClient.friends, p.id);
            // The friend entry's word rides in the first row.
            const PlayerCardFriendEntry befriend = playerCardFriendEntry(onlineClient.friends, p.id);
            PanelLine3DGL row = listRow();
            row.text = befriend.label;
            row.enabled = befriend.offered;
            frame.listRows.push_back(row);
        }
        // Runs whether or not a player was found, so every button's flag is written for this
        // frame.
        for (std::size_t i = 0; i < PLAYER_CARD_ROWS.size(); ++i) {
            frame.cardButtonEnabled[i] = playerCardButtonEnabled(PLAYER_CARD_ROWS[i].action, standing);
        }
    } else if (screen == static_cast<int>(UiScreen::Friends)) {
        frame.listTitle = "ONLINE / FRIENDS";
        frame.listSubtitle = "FRIENDS STAY CONNECTED ACROSS EVERY CHANNEL";
        const auto& friends = onlineClient.friends;
        frame.listPage = online.friendsPage;
        frame.listPages = pageCount(static_cast<int>(friends.size()), FRIENDS_PER_PAGE);
        // Index of the page's first friend: if a page held 5 rows, page 2 would start at friend
        // 10.
        const int first = online.friendsPage * FRIENDS_PER_PAGE;
        // A negative page gives a negative first and so no rows at all; the last page stops where
        // the friends run out.
        for (int i = 0; i < FRIENDS_PER_PAGE && first >= 0 && first + i < static_cast<int>(friends.size()); ++i) {
            const OnlineFriendInfo& f = friends[static_cast<std::size_t>(first + i)];
            PanelLine3DGL row = listRow();
            // Keeps at most 25 characters of the name, whole ones even where they take several
            // bytes.
            row.text = cut(f.name, 25);
            row.value = "LV" + std::to_string(f.level);
            // Tested before the online state, so an unanswered request shows its own label in
            // place of a channel or OFFLINE.
            if (f.status == "pending") {
                row.detail = friendRequestLabel(f);
            } else if (!f.online) {
                row.detail = "OFFLINE";
            } else {
                row.detail = "CH#" + std::to_string(f.channel);
            }
            // Follows the online flag alone, so a pending friend who is online is marked too.
            row.maxed = f.online;
            row.selected = i == selection;
            frame.listRows.push_back(row);
        }
    } else if (screen == static_cast<int>(UiScreen::FriendCard)) {
        frame.listTitle = "ONLINE / FRIEND";
        const int cursor = online.friendsCursor;
        Standing standing = Standing::noEntry;
        if (cursor >= 0 && cursor < static_cast<int>(onlineClient.friends.size())) {
            const OnlineFriendInfo& f = onlineClient.friends[static_cast<std::size_t>(cursor)];
            frame.cardName = f.name + " // LV" + std::to_string(f.level) +
                             (f.online ? " // CH#" + std::to_string(f.channel) : std::string(" // OFFLINE"));
            // The row is a friend entry already, so its standing is read straight from it with no
            // lookup by id.
            standing = friendStanding(f);
        }
        for (std::size_t i = 0; i < FRIEND_CARD_ROWS.size(); ++i) {
            frame.cardButtonEnabled[i] = friendCardButtonEnabled(FRIEND_CARD_ROWS[i].action, standing);
        }
    } else if (screen == static_cast<int>(UiScreen::SafeRoomAccess)) {
        frame.listTitle = "ONLINE / SAFE ROOM ACCESS";
        frame.listSubtitle = "PARTY VISITS DIRECT // FRIENDS CAN INVITE OR KNOCK";
        const auto& requests = onlineClient.safeRoomRequests;
        frame.listPages = pageCount(static_cast<int>(requests.size()), SAFE_ROOM_REQUESTS_PER_PAGE);
        // The page the keys and clicks act on.
        const int page = std::max(online.requestPage, 0);
        // The clamped page is the one shown: a requestPage of -1 gives page 0, and first below
        // can't be negative.
        frame.listPage = page;
        const int first = page * SAFE_ROOM_REQUESTS_PER_PAGE;
        for (int i = 0; i < SAFE_ROOM_REQUESTS_PER_PAGE && first + i < static_cast<int>(requests.size()); ++i) {
            const OnlineSafeRoomRequest& r = requests[static_cast<std::size_t>(first + i)];
            const bool pending = r.status == "pending";
            PanelLine3DGL row = listRow();
            // The order of the tests matters: a room that can be visited reads ENTER whatever its
            // status or kind. Next come the player's own answers, a knock to allow or an invite to
            // accept, and whatever is left is shown as WAITING.
            if (r.canVisit) {
                row.text = "ENTER " + r.otherName + " SAFE ROOM";
            } else if (pending && r.incoming && r.kind == "knock") {
                // A knock asks to come into this player's room, while the next case, any other
                // incoming request, is an invite into the other's.
                row.text = "ALLOW " + r.otherName + " INTO MY SAFE ROOM";
            } else if (pending && r.incoming) {
                row.text = "ACCEPT BASE INVITE FROM " + r.otherName;
            } else {
                row.text = "WAITING // " + r.otherName;
            }
            // Marks the rows the player can act on: a room open to visit, or an incoming request
            // still pending. One the player sent stays unmarked until it can be visited.
            row.maxed = r.canVisit || (pending && r.incoming);
            row.enabled = safeRoomRequestEnabled(r);
            row.selected = i == selection;
            frame.listRows.push_back(row);
        }
    } else if (screen == static_cast<int>(UiScreen::Party)) {
        frame.listTitle = "ONLINE / PARTY";
        frame.partyNumber = static_cast<std::int32_t>(onlineClient.partyId);
        frame.partySize = static_cast<std::int32_t>(onlineClient.partyMembers.size());
        int ready = 0;
        for (std::size_t i = 0; i < onlineClient.partyMembers.size(); ++i) {
            const OnlinePartyMember& m = onlineClient.partyMembers[i];
            // Ready needs the member online as well, so a flag left set by someone offline adds
            // nothing to the count.
            const bool isReady = m.online && m.ready;
            if (isReady) ++ready;
            // Written only when the player's own id is among the members; otherwise selfReady
            // keeps the value the frame came with.
            if (m.id == onlineClient.characterId) frame.selfReady = isReady;
            PanelLine3DGL row = listRow();
            row.text = (m.id == onlineClient.partyLeaderId ? "LEADER // " : "") + m.name;
            row.value = "LV" + std::to_string(m.level);
            // Shown only with a maximum of at least 1: level 9 with 40 of 50 health reads "LV9 //
            // HP 40/50", and without a maximum just "LV9".
            if (m.maxHp >= 1) row.value += " // HP " + std::to_string(m.hp) + "/" + std::to_string(m.maxHp);
            row.detail = !m.online ? "OFFLINE" : (m.ready ? "READY" : "WAIT");
            row.maxed = isReady;
            row.selected = static_cast<int>(i) == selection;
            frame.partyRows.push_back(row);
        }
        // Stored after the loop, once each member has been looked at; partySize above also counts
        // those offline.
        frame.partyReady = ready;
        const auto invites = static_cast<std::size_t>(PARTY_SCREEN_INVITES);
        // Stops at whichever ends first, the invites or PARTY_SCREEN_INVITES; later invites get no
        // row here. These go to listRows, apart from the members in partyRows.
        for (std::size_t i = 0; i < onlineClient.partyInvites.size() && i < invites; ++i) {
            PanelLine3DGL row = listRow();
            row.text = "ACCEPT INVITE FROM " + cut(onlineClient.partyInvites[i].inviter, 24);
            // The inviter's name is cut to 24 characters, leaving the words before it whole.
            row.selected = static_cast<int>(i) == selection;
            frame.listRows.push_back(row);
        }
    }
}

}  // namespace vn
