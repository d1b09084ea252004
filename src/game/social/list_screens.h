// The list screens' controls for a frame: the channels, players, friends and safe-room access
// lists (the list dialog: a page of rows one under the other, then PREV | NEXT | CLOSE, the
// friends list with BASE INVITES between) and the party screen (READY, the invite rows, VISIT
// LEADER, LEAVE, CLOSE). The list's order is the keys' order; a control's index is the selection.
#pragma once

#include <cstdint>
#include <span>

#include "core/online_records.h"
#include "core/ui_control.h"
#include "core/ui_screen.h"

namespace vn {

// What the list screens show, read from the online client and the screens' pages.
struct ListScreensState {
    std::span<const OnlineChannelInfo> channels;
    std::int32_t currentChannel = 0;
    std::span<const OnlinePlayerInfo> players;
    std::span<const OnlineFriendInfo> friends;
    std::span<const OnlineSafeRoomRequest> requests;
    std::span<const OnlineInviteInfo> partyInvites;
    std::int64_t partyId = 0;
    bool selfReady = false;
    // A co-op mission is under way: a trip to the leader's room would leave it without the leave's
    // question, so VISIT LEADER waits for the way home.
    bool inMission = false;
    int channelPage = 0;
    int playerPage = 0;
    int friendsPage = 0;
    int requestPage = 0;
};

// The screens whose controls are built here.
bool isListScreen(UiScreen screen);
// A channel one may switch to: one with room, or the one the player is in.
bool channelJoinable(const OnlineChannelInfo& channel, std::int32_t currentChannel);
// The screen's controls in the keys' order, control `selection` holding the focus; empty for a
// screen that is not a list screen.
ControlList listScreenControls(UiScreen screen, const ListScreensState& state, int selection);

}  // namespace vn
