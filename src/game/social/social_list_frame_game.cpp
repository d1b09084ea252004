// The friends, player card, friend card, safe-room access and party screens when no online fill
// claimed them: lists and cards from the online client's last answers (the cards' buttons are
// their declared controls, filled with the menu screens').
#include <string>

#include "core/social_screen_layout.h"
#include "game/social/list_screens_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/online/online_status.h"
#include "game/rules/online/social_button_rules.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/screens/utf8_text.h"
#include "game/social/social_list_frame_game.h"

namespace vn {
namespace {

// Sets the three flags to a plain, usable row, so the caller changes only what differs.
PanelLine3DGL listRow() {
    PanelLine3DGL row;
    row.selected = false;
    row.enabled = true;
    row.maxed = false;
    return row;
}

}  // namespace

// Picks one branch by screen number and writes only that screen's fields; a number that matches
// none gets just the screen and the status line. The cards read their row through a cursor kept in
// online, while the lists hand selection on to listScreenControls.
void fillSocialListFrame(Ui3DGLFrame& frame, int screen, int selection, const OnlineClient& onlineClient,
                         const OnlineRuntimeState& online, const OnlineWaits& waits) {
    frame.screen = static_cast<std::uint8_t>(screen);
    // Clipping comes last, so ONLINE_STATUS_MAX holds for the words left after the waits have been
    // taken into account.
    frame.onlineStatus = clipText(drawnOnlineStatus(waits, onlineStatusAt(online, screen)), ONLINE_STATUS_MAX);

    if (screen == static_cast<int>(UiScreen::PlayerCard)) {
        frame.listTitle = "ONLINE / PLAYER";
        const int cursor = online.playersCursor;
        // The cursor may point past a list that has since become shorter, or be negative; either
        // way cardName is left as it was. The sign is tested before the cast, where -1 would
        // become a huge index.
        if (cursor >= 0 && cursor < static_cast<int>(onlineClient.players.size())) {
            const OnlinePlayerInfo& p = onlineClient.players[static_cast<std::size_t>(cursor)];
            frame.cardName = p.name + " // LV" + std::to_string(p.level) + " // CH#" + std::to_string(p.channel);
        }
    } else if (screen == static_cast<int>(UiScreen::Friends)) {
        frame.listTitle = "ONLINE / FRIENDS";
        frame.listSubtitle = "FRIENDS STAY CONNECTED ACROSS EVERY CHANNEL";
        frame.controls = listScreenControls(UiScreen::Friends, listScreensStateOf(onlineClient, online), selection);
    } else if (screen == static_cast<int>(UiScreen::FriendCard)) {
        frame.listTitle = "ONLINE / FRIEND";
        const int cursor = online.friendsCursor;
        if (cursor >= 0 && cursor < static_cast<int>(onlineClient.friends.size())) {
            const OnlineFriendInfo& f = onlineClient.friends[static_cast<std::size_t>(cursor)];
            // A friend at level 12 on channel 3 reads "NAME // LV12 // CH#3"; offline, the channel
            // gives way to "OFFLINE".
            frame.cardName = f.name + " // LV" + std::to_string(f.level) +
                             (f.online ? " // CH#" + std::to_string(f.channel) : std::string(" // OFFLINE"));
        }
    } else if (screen == static_cast<int>(UiScreen::SafeRoomAccess)) {
        frame.listTitle = "ONLINE / SAFE ROOM ACCESS";
        frame.listSubtitle = "PARTY VISITS DIRECT // FRIENDS CAN INVITE OR KNOCK";
        frame.controls =
            listScreenControls(UiScreen::SafeRoomAccess, listScreensStateOf(onlineClient, online), selection);
    } else if (screen == static_cast<int>(UiScreen::Party)) {
        frame.listTitle = "ONLINE / PARTY";
        frame.partyNumber = static_cast<std::int32_t>(onlineClient.partyId);
        // Counts the whole party, members who are offline included, so the ready count can stay
        // below it even when everyone online is ready.
        frame.partySize = static_cast<std::int32_t>(onlineClient.partyMembers.size());
        int ready = 0;
        for (std::size_t i = 0; i < onlineClient.partyMembers.size(); ++i) {
            const OnlinePartyMember& m = onlineClient.partyMembers[i];
            // A ready flag counts only while the member is online. Of four members, two online and
            // ready, one online and waiting and one offline with the flag still set, partyReady
            // comes to 2 of 4.
            const bool isReady = m.online && m.ready;
            if (isReady) ++ready;
            PanelLine3DGL row = listRow();
            row.text = (m.id == onlineClient.partyLeaderId ? "LEADER // " : "") + m.name;
            row.value = "LV" + std::to_string(m.level);
            // A maximum below 1 means there is no health to show, so the value stops at the level.
            if (m.maxHp >= 1) row.value += " // HP " + std::to_string(m.hp) + "/" + std::to_string(m.maxHp);
            // Being offline is tested first, so it hides a ready flag that is still set and agrees
            // with isReady above.
            row.detail = !m.online ? "OFFLINE" : (m.ready ? "READY" : "WAIT");
            row.maxed = isReady;
            frame.partyRows.push_back(row);
        }
        frame.partyReady = ready;
        frame.controls = listScreenControls(UiScreen::Party, listScreensStateOf(onlineClient, online), selection);
    }
}

}  // namespace vn
