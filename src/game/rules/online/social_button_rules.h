// Whether a button of the player card, the friend card, the social overlay, the records' claim
// or a row of the safe-room access list takes a press, read from how this player stands with the
// other operative, the achievement chosen and the request. The frame writers put the answer in
// the frame for the drawing, and each press asks the same function before it sends anything: a
// button drawn disabled does nothing (a paged list's PREV and NEXT: screens/controls.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/online_records.h"
#include "core/social_card_buttons.h"
#include "core/social_overlay_buttons.h"

namespace vn {

// How this player stands with another operative, as the friends list says.
enum class Standing {
    noEntry,           // nobody under the cursor
    stranger,          // not on the friends list
    requestIn,         // asked to be this player's friend, waiting for the answer
    requestOut,        // this player asked, waiting for theirs
    friendOffline,
    friendAway,        // online, but in no channel one could join them in
    friendReachable,   // online in a channel: its channel and safe room can be reached
};

Standing friendStanding(const OnlineFriendInfo& entry);
// stranger when the operative is not on the list.
Standing standingWith(std::span<const OnlineFriendInfo> friends, std::int64_t characterId);
bool isFriend(Standing standing);
// Someone online: an offline member could never mark ready, and the whole party would wait on
// them until they came back.
bool invitableToParty(Standing standing);

bool friendCardButtonEnabled(FriendCardAction action, Standing standing);
bool playerCardButtonEnabled(PlayerCardAction action, Standing standing);
// tab: SOCIAL_TAB_* of core/panel_codes.h. The friends tab follows the friend card's rule for the
// same action; the players tab offers a friend request only to a stranger.
bool socialOverlayButtonEnabled(int tab, SocialButtonAction action, Standing standing);

// CLAIM REWARD on the chosen achievement (nullptr: none chosen): only a completed, unclaimed one.
bool claimRewardEnabled(const OnlineAchievement* chosen);

// A row of the safe-room access list: a room one may enter, or a request waiting for this
// player's answer. A request waiting for the other player has nothing to press.
bool safeRoomRequestEnabled(const OnlineSafeRoomRequest& request);

}  // namespace vn
