/*
 * Decides which social buttons accept a press, by first reducing a friends-list entry to a single
 * Standing and then switching on the action. A lookup by character id goes through standingWith to
 * friendStanding, and the result is handed to the rule for the card or overlay tab in question.
 * The functions keep no state, so the same inputs give the same answer for drawing and for the
 * press.
 */
#include "game/rules/online/social_button_rules.h"

#include <algorithm>

#include "core/panel_codes.h"
#include "game/rules/safe_room/achievement_claim.h"
#include "game/rules/online/online_social_rules.h"

namespace vn {

namespace {

// The friend card's entry that does what an overlay button does.
FriendCardAction friendCardActionOf(SocialButtonAction action) {
    switch (action) {
        case SocialButtonAction::acceptFriend: return FriendCardAction::acceptRequest;
        case SocialButtonAction::partyInvite: return FriendCardAction::partyInvite;
        case SocialButtonAction::whisper: return FriendCardAction::whisper;
        case SocialButtonAction::visit: return FriendCardAction::visit;
        case SocialButtonAction::addFriend: break;
    }
    // addFriend has no counterpart on the friend card and ends here as back, which that card
    // enables for every standing, so the caller has to rule addFriend out itself.
    return FriendCardAction::back;
}

}  // namespace

Standing friendStanding(const OnlineFriendInfo& entry) {
    // Requests are sorted out before presence: an operative who is online in channel 3 but whose
    // entry is still "pending" becomes requestOut, not friendReachable.
    if (friendRequestIncoming(entry)) return Standing::requestIn;
    if (entry.status == "pending") return Standing::requestOut;
    if (!entry.online) return Standing::friendOffline;
    // Channels are numbered from 1: an online friend the service places in none cannot be joined.
    return entry.channel >= 1 ? Standing::friendReachable : Standing::friendAway;
}

Standing standingWith(std::span<const OnlineFriendInfo> friends, std::int64_t characterId) {
    const auto found = std::find_if(friends.begin(), friends.end(),
                                    [characterId](const OnlineFriendInfo& f) { return f.id == characterId; });
    return found == friends.end() ? Standing::stranger : friendStanding(*found);
}

bool isFriend(Standing standing) {
    return standing == Standing::friendOffline || standing == Standing::friendAway ||
           standing == Standing::friendReachable;
}

bool invitableToParty(Standing standing) {
    // Strangers and open requests pass, because their standing says nothing about being online;
    // only a friend known to be offline, or no entry, is refused.
    return standing != Standing::noEntry && standing != Standing::friendOffline;
}

bool friendCardButtonEnabled(FriendCardAction action, Standing standing) {
    switch (action) {
        case FriendCardAction::acceptRequest: return standing == Standing::requestIn;
        // Together the two tests leave friendAway and friendReachable: the first drops strangers
        // and open requests, the second drops offline friends.
        case FriendCardAction::partyInvite: return isFriend(standing) && invitableToParty(standing);
        case FriendCardAction::whisper:
        case FriendCardAction::baseInvite: return isFriend(standing);
        case FriendCardAction::joinChannel:
        case FriendCardAction::visit: return standing == Standing::friendReachable;
        case FriendCardAction::back: return true;
    }
    return false;
}

bool playerCardButtonEnabled(PlayerCardAction action, Standing standing) {
    switch (action) {
        case PlayerCardAction::addFriend: return standing == Standing::stranger;
        case PlayerCardAction::partyInvite: return invitableToParty(standing);
        case PlayerCardAction::whisper:
        case PlayerCardAction::joinChannel:
        // Looser than the friend card, which wants friendReachable for a visit or a channel join:
        // here a stranger will do.
        case PlayerCardAction::visit: return standing != Standing::noEntry;
        case PlayerCardAction::back: return true;
    }
    return false;
}

bool socialOverlayButtonEnabled(int tab, SocialButtonAction action, Standing standing) {
    if (standing == Standing::noEntry) return false;
    if (tab == SOCIAL_TAB_PLAYERS) {
        switch (action) {
            case SocialButtonAction::addFriend: return standing == Standing::stranger;
            case SocialButtonAction::partyInvite: return invitableToParty(standing);
            case SocialButtonAction::whisper: return true;
            case SocialButtonAction::acceptFriend:
            case SocialButtonAction::visit: return false;  // not on this tab
        }
        return false;
    }
    // Any tab other than the players tab lands here. Without the addFriend test, that action would
    // be enabled through its mapping to back.
    return action != SocialButtonAction::addFriend && friendCardButtonEnabled(friendCardActionOf(action), standing);
}

bool claimRewardEnabled(const OnlineAchievement* chosen) { return chosen != nullptr && achievementClaimable(*chosen); }

bool safeRoomRequestEnabled(const OnlineSafeRoomRequest& request) {
    // A pending request from the other player counts even while canVisit is false, since it can
    // still be answered.
    return request.canVisit || (request.status == "pending" && request.incoming);
}

}  // namespace vn
